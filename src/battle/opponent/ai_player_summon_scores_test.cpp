/*
 * Checks how the computer player rates the slots where an ally from its hand could be summoned,
 * and which slot it picks. Each test builds a small battle through Summon, changes cards or their
 * AI records, and then calls the scoring methods on the battle's ai member. Expected numbers are
 * isolated by subtraction or by Weights, which overrides entries of the global
 * AIConfig::summonBonus table while it is in scope. Because that table is shared, the order in
 * which scores are taken and overrides are created matters throughout. Slot ids read as side
 * letter, F for field or H for hand, then the index, and field index 0 is the champion.
 */
#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_summon_math.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Sets weights for one test and puts the defaults back afterwards.
struct Weights {
    // Pairs of bonus and the value it had before this object overrode it. Nested objects may
    // override the same bonus, since C++ destroys locals in reverse order and the outer value is
    // therefore put back last.
    std::vector<std::pair<BonusEnum, std::int32_t>> saved;
    // List a bonus only once per object. The destructor walks the list forwards, so a repeated
    // bonus would end at its first override instead of its earlier value.
    Weights(std::initializer_list<std::pair<BonusEnum, std::int32_t>> values) {
        for (const auto& [e, value] : values) {
            // The old value must be read before the next line replaces it.
            saved.emplace_back(e, AIConfig::summonBonus[e]);
            AIConfig::summonBonus[e] = value;
        }
    }
    ~Weights() {
        for (const auto& [e, value] : saved)
            AIConfig::summonBonus[e] = value;
    }
};

// Final score = slot score: no flat mana term, the whole slot score, a card of mana 1.
Weights plainFinal() {
    // The braces build the caller's object in place, so no temporary is destroyed that would
    // restore the defaults early. Callers must keep the result in a named variable, as its
    // lifetime is the duration of the override.
    return {{BonusEnum::X_MANA_WEIGHT, 0}, {BonusEnum::X_BONUS_SCORE_WEIGHT_PERCENTAGE, 100}};
}

Json ability(const std::string& name, const std::string& time) {
    return {{"name", name}, {"templateName", "DAMAGE"}, {"executionTime", time}, {"costFrom", 1}};
}

// The ally to summon stands in hand slot 0; every field card has a model.
struct Summon : AIBattle {
    // The same object as the card in aH0, so changes made here are seen by the scoring code that
    // works on the board.
    AllyPtr ally;

    // Renaming matters because many score terms are chosen by the card's name; "Imp" serves as the
    // plain ally with no such term in these tests. The spec passes through withHand first, so slot
    // aH0 is sure to hold a card when it is read below.
    explicit Summon(const Json& spec, const std::string& name = "Imp") : AIBattle(withHand(spec)) {
        ally = std::dynamic_pointer_cast<CardInstanceAlly>(board.slot("aH0")->card);
        fixture::renameCard(*ally, name);
        // The slot score is multiplied by the card's mana, so 1 leaves it unscaled. With the
        // weights of plainFinal a slot score of 12 then comes out as 12.
        ally->card->mana = 1;
        for (const char* side : {"a", "b"})
            for (int i = 0; i < 7; ++i) {
                // Index 0 is included, so the champions on both sides are marked useful as well as
                // the allies.
                const std::string id = std::string(side) + "F" + std::to_string(i);
                if (board.slot(id)->card)
                    model(id).useful = true;
            }
    }
    // Works on its own copy, so a caller such as nameTerm can build two battles from the same
    // unchanged spec. A hand given by the test is kept as it is; only a missing one is filled with
    // a single default card.
    static Json withHand(Json spec) {
        if (!spec["a"].contains("hand"))
            spec["a"]["hand"] = {{"0", Json::object()}};
        return spec;
    }
    // Dereferences both the card and its AI record without a check, so the slot must be occupied.
    AIAttacker& entry(const std::string& slotId) {
        return *ai.ModelOf(board.slot(slotId)->card.get());
    }
    CardSlotPtr slot(const std::string& id) const { return board.slot(id); }
    void giveConsume() { fixture::makeAbility(board, ability("Devour", "CONSUME"), "aH0"); }
    AIResult score() { return ai.ScoreSummonAlly(ally); }
    // Leaves emptySlots holding just this slot. A later score() on the same battle considers
    // nothing else until the list is assigned again.
    std::int32_t scoreIn(const std::string& slotId) {
        ai.emptySlots = {slot(slotId)};
        return score().score;
    }
};

TEST(SummonScoreTest, SlotBonusByPreferredSide) {
    struct Case {
        std::size_t fieldSlots;  // the champion's included
        std::int32_t index;
        std::int32_t left, right;
    };
    const Case cases[] = {
        {6, 1, 2, -8},  {6, 2, 1, -4}, {6, 3, 0, 0}, {6, 4, -1, 4},  {6, 5, -2, 8},
        {7, 1, 2, -10}, {7, 3, 0, -2}, {7, 4, 0, 2}, {7, 6, -2, 10},
    };
    const auto w = plainFinal();
    for (const auto& c : cases) {
        for (const bool right : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.fieldSlots << " slots, index " << c.index
                                            << (right ? " right" : " left"));
            // The name alone selects the preferred side: "Tauric Warleader" leans right and "Imp"
            // leans left.
            Summon s(Json::object(), right ? "Tauric Warleader" : "Imp");
            s.board.a->slots.resize(c.fieldSlots);
            const std::string id = "aF" + std::to_string(c.index);
            // This score has to be taken before flat exists, because flat switches off both side
            // weights until the end of the loop body. Subtracting the second score then cancels
            // everything except the side bonus.
            const std::int32_t withBonus = s.scoreIn(id);
            const Weights flat{{BonusEnum::X_SLOT_TO_THE_LEFT, 0},
                               {BonusEnum::X_SLOT_TO_THE_RIGHT, 0}};
            EXPECT_EQ(withBonus - s.scoreIn(id), right ? c.right : c.left);
        }
    }
}

// The expected values follow 10 per mana, plus 43 percent of the slot score per mana, plus the
// death term. For mana 3 and slot score 20 that is 30 + trunc(3 * 0.43 * 20) - 12 = 30 + 25 - 12 =
// 43. The last row has no slot score, which leaves 10 - 5 = 5.
TEST(SummonScoreTest, FinalScoreWeighsManaAndSlotScore) {
    struct Case {
        std::int32_t mana, slotScore, death, expected;
    };
    const Case cases[] = {
        {3, 20, -12, 43},  // 30 + trunc(25.8) - 12
        {0, 20, 0, 18},    // a free card counts as mana 1: 10 + trunc(8.6)
        {2, -7, 0, 14},    // 20 + trunc(-6.02): toward zero
        {1, 0, -5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mana << " " << c.slotScore << " " << c.death);
        EXPECT_EQ(summonFinalScore(c.mana, c.slotScore, c.death), c.expected);
    }
}

TEST(SummonScoreTest, EqualScoresKeepTheEarlierSlot) {
    const auto w = plainFinal();
    // Without this the imp's leaning to the left would separate the slots and there would be no
    // tie to test.
    const Weights flat{{BonusEnum::X_SLOT_TO_THE_LEFT, 0}};
    Summon s(Json::object());
    // The first entry is neither the lowest nor the highest index, so picking aF4 shows that list
    // order breaks the tie. A later slot has to score strictly more to replace the one already
    // kept.
    s.ai.emptySlots = {s.slot("aF4"), s.slot("aF2"), s.slot("aF5")};
    AIResult r = s.score();
    EXPECT_EQ(r.targetSlot, s.slot("aF4"));
    EXPECT_EQ(r.cardToPlay, s.ally);
    s.ai.emptySlots = {s.slot("aF2"), s.slot("aF4")};
    EXPECT_EQ(s.score().targetSlot, s.slot("aF2"));
    // With the left preference back the leftmost slot wins wherever it is listed.
    const Weights left{{BonusEnum::X_SLOT_TO_THE_LEFT, 1}};
    s.ai.emptySlots = {s.slot("aF4"), s.slot("aF2"), s.slot("aF5")};
    EXPECT_EQ(s.score().targetSlot, s.slot("aF2"));
}

TEST(SummonScoreTest, TheLaneDuelDecidesTheSlot) {
    // My imp (2 strength, 5 health, preferring the left) against an enemy that kills it first
    // in lane 2 and, in lane 4, one with 1 strength: the imp kills it when it can deal its health
    // before the fourth blow wears the imp down.
    struct Case {
        const char* what;
        // The imp deals 2 per blow, so health 2 takes one blow, 7 takes four and 9 takes five.
        // Five is also the number of blows the enemy's 1 strength needs against the imp's 5
        // health, so in the last row the imp gains no lead.
        std::int32_t lane4Health;
        const char* expected;
    };
    const Case cases[] = {
        {"the imp kills the enemy in lane 4", 2, "aF4"},
        {"the imp kills it late", 7, "aF4"},
        {"no duel is won: the leftmost empty lane", 9, "aF1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Summon s(Json{{"b",
                       {{"field",
                         {{"2", {{"set", {{"strengthCurrent", 6}}}}},
                          {"4",
                           {{"set",
                             {{"strengthCurrent", 1},
                              {"healthCurrent", c.lane4Health},
                              {"maxHealth", c.lane4Health}}}}}}}}}});
        for (const char* id : {"bF2", "bF4"}) {
            auto card = std::dynamic_pointer_cast<CardInstanceAttack>(s.slot(id)->card);
            // A new record built from the card replaces whatever the map held under that card's
            // raw pointer. It is stored before entry() is used below, so that the value is set on
            // the record the scoring will read.
            s.ai.A[card.get()] =
                std::make_shared<AIAttacker>(card, true, false, s.board.battle->challenged);
            // Both enemies are given the same value, so neither lane is favoured merely because
            // its card is worth more.
            s.entry(id).valueCurrent = 100;
        }
        const AIResult r = s.score();
        EXPECT_EQ(r.targetSlot, s.slot(c.expected));
        // The same lane alone scores what the whole search kept.
        EXPECT_EQ(s.scoreIn(c.expected), r.score);
    }
}

// With no slot to try, the search reports EMPTY_SCORE and leaves both pointers null. Code using
// the result must check for that before it follows either pointer.
TEST(SummonScoreTest, NoSlotGivesTheEmptyResult) {
    Summon s(Json::object());
    s.ai.emptySlots.clear();
    const AIResult r = s.score();
    EXPECT_EQ(r.score, AIResult::EMPTY_SCORE);
    EXPECT_EQ(r.cardToPlay, nullptr);
    EXPECT_EQ(r.targetSlot, nullptr);
}

TEST(SummonScoreTest, WhereAnAllyMayGo) {
    struct Case {
        const char* what;
        std::string slot;
        // Set to true in the rows for the champion, the veiled and the invulnerable ally, so that
        // their refusal comes from the slot or the flag and not from a missing ability.
        bool consume;
        Json set;  // of the card in aF2
        bool allowed;
    };
    const Case cases[] = {
        {"the champion's slot", "aF0", true, Json::object(), false},
        {"an empty slot", "aF3", false, Json::object(), true},
        {"an ally, without consume", "aF2", false, Json::object(), false},
        {"an ally, with consume", "aF2", true, Json::object(), true},
        {"a veiled ally", "aF2", true, {{"veiled", true}}, false},
        {"an invulnerable ally", "aF2", true, {{"invulnerable", true}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The card in aF2 is present in every row, including those that ask about another slot.
        Summon s(Json{{"a", {{"field", {{"2", {{"set", c.set}}}}}}}});
        if (c.consume)
            s.giveConsume();
        EXPECT_EQ(s.ai.CanPlayMinion(s.ally, s.slot(c.slot)), c.allowed);
    }
}

TEST(SummonScoreTest, PlayableSlots) {
    Summon s(
        Json{{"a", {{"field", {{"2", Json::object()}, {"4", {{"set", {{"veiled", true}}}}}}}}}});
    s.ai.InitializePerMove();
    const SlotList empty = {s.slot("aF1"), s.slot("aF3"), s.slot("aF5"), s.slot("aF6")};
    EXPECT_EQ(s.ai.getPlayableSlots(s.ally), empty);
    // InitializePerMove is not called again here: the slots are worked out from the abilities the
    // card has at the time of the call. The occupied aF2 now joins the list in field order, while
    // the veiled ally in aF4 stays excluded.
    s.giveConsume();
    EXPECT_EQ(s.ai.getPlayableSlots(s.ally), (SlotList{s.slot("aF1"), s.slot("aF2"), s.slot("aF3"),
                                                       s.slot("aF5"), s.slot("aF6")}));
}

// An empty slot offers nothing to consume, which costs 30. The field has only empty slots, so the
// penalty is the same in each and the left preference still decides for aF1.
TEST(SummonScoreTest, ConsumeOnAnEmptySlotIsWasted) {
    const auto w = plainFinal();
    Summon s(Json::object());
    s.giveConsume();
    const AIResult wasted = s.score();
    // The penalised score is taken first, since this override lasts to the end of the test.
    const Weights noWaste{{BonusEnum::CONSUME_WASTED, 0}};
    const AIResult free = s.score();
    EXPECT_EQ(free.score - wasted.score, 30);
    EXPECT_EQ(wasted.targetSlot, s.slot("aF1"));
}

TEST(SummonScoreTest, ValueOfPlacingAllyCountsTheFieldAndTheCard) {
    struct Case {
        const char* what;
        std::string name, specification;
        std::vector<std::string> allies;  // names of my field allies
        std::int32_t maxHealth;           // the sample ally's printed health is 5
        bool deadAbility;
        std::int32_t expected;
    };
    // Matching allies add one each: the recruit and the knight give a soldier 2, while the Imp
    // beside them adds nothing. Health counts only above the printed 5, so 6 adds 1. A "DEAD"
    // ability adds 1 beside Anubis and nothing without him.
    const Case cases[] = {
        {"plain", "Imp", "Loyal", {"Peasant Recruit"}, 5, false, 0},
        {"soldier beside recruits",
         "Imp",
         "Soldier",
         {"Peasant Recruit", "Lionheart Knight", "Imp"},
         5,
         false,
         2},
        {"dragon beside drakes",
         "Imp",
         "Dragon",
         {"Hatchling Drake", "Hatchling Drake"},
         5,
         false,
         2},
        {"beast beside a laird", "Imp", "Beast", {"Beastclan Laird", "Sobek"}, 5, false, 2},
        {"raised health", "Imp", "Loyal", {}, 6, false, 1},
        {"bury beside Anubis", "Imp", "Loyal", {"Anubis"}, 5, true, 1},
        {"bury without Anubis", "Imp", "Loyal", {"Imp"}, 5, true, 0},
        {"by name", "Imperator", "Loyal", {"Imp", "Imp"}, 5, false, 2 - 1},
        {"not asked by name", "Cupid", "Loyal", {}, 5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json field = Json::object();
        // Allies fill the field from slot 1 because slot 0 belongs to the champion. They are
        // created as default cards and get their names once the battle exists.
        for (std::size_t i = 0; i < c.allies.size(); ++i)
            field[std::to_string(i + 1)] = Json::object();
        Summon s(Json{{"a", {{"field", field}}}}, c.name);
        for (std::size_t i = 0; i < c.allies.size(); ++i)
            fixture::renameCard(*s.board.slot("aF" + std::to_string(i + 1))->card, c.allies[i]);
        s.ally->specification = c.specification;
        s.ally->maxHealth = c.maxHealth;
        if (c.deadAbility)
            fixture::makeAbility(s.board, ability("Last Word", "DEAD"), "aH0");
        // A record made by hand and not registered with the AI. Its only filled field is the card,
        // so the value comes from that card and the board around it.
        AIAttacker d;
        d.cardInstance = s.ally;
        EXPECT_EQ(s.ai.ValueOfPlacingAlly(d, true), c.expected);
    }
}

// Each copy costs 2 mana. Two copies need 4, so mana 4 gives 1 and mana 3 gives 0. A lone card
// gives -1 when include is set and 0 when it is not, however much mana there is.
TEST(SummonScoreTest, FuseWantsCopiesInHandAndMana) {
    struct Case {
        int copies;  // in hand, the evaluated card included
        std::int32_t mana;
        bool include;
        std::int32_t expected;
    };
    const Case cases[] = {{1, 9, true, -1}, {1, 9, false, 0}, {2, 4, true, 1}, {2, 3, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies, mana " << c.mana);
        Json hand = Json::object();
        for (int i = 0; i < c.copies; ++i)
            hand[std::to_string(i)] = {{"set", {{"manaCost", 2}}}};
        // The different name keeps this card from counting as a copy, so a test that merely
        // counted the hand would not pass.
        hand["5"] = Json::object();  // another card, renamed below
        Summon s(Json{{"a", {{"hand", hand}, {"champion", {{"set", {{"manaCurrent", c.mana}}}}}}}},
                 "Twin");
        fixture::renameCard(*s.board.slot("aH5")->card, "Other");
        // Starts at 1 because the Summon constructor has already renamed the card in slot 0.
        for (int i = 1; i < c.copies; ++i)
            fixture::renameCard(*s.board.slot("aH" + std::to_string(i))->card, "Twin");
        AIAttacker d;
        d.cardInstance = s.ally;
        d.fuse = true;
        EXPECT_EQ(s.ai.ValueOfPlacingAlly(d, c.include), c.expected);
    }
}

// Every matching neighbour adds 6, and the penalty of 6 applies once, only when no neighbour
// matches. With aF3 no longer useful the result is therefore 6 and not 6 - 6 = 0. The method
// returns the matching neighbours and changes the score through its reference argument.
TEST(SummonScoreTest, AdjacentAbilitiesCountNeighbours) {
    Summon s(Json{{"a", {{"field", {{"1", Json::object()}, {"3", Json::object()}}}}}});
    const auto useful = [](const AIAttacker& e) { return e.useful; };
    std::int32_t score = 0;
    EXPECT_EQ(s.ai.UpdateScoreBasedOnAdjacentMinionAbilities(
                  s.slot("aF2"), useful, score, BonusEnum::ENTER_CHARIOTEER_BY_USELESS_SLOT,
                  BonusEnum::ENTER_CHARIOTEER_BY_USEFUL_SLOT),
              (SlotList{s.slot("aF1"), s.slot("aF3")}));
    EXPECT_EQ(score, 2 * 6);
    s.entry("aF3").useful = false;
    // Reset before each call so the next result can be read on its own.
    score = 0;
    s.ai.UpdateScoreBasedOnAdjacentMinionAbilities(s.slot("aF2"), useful, score,
                                                   BonusEnum::ENTER_CHARIOTEER_BY_USELESS_SLOT,
                                                   BonusEnum::ENTER_CHARIOTEER_BY_USEFUL_SLOT);
    EXPECT_EQ(score, 6);
    score = 0;
    EXPECT_TRUE(s.ai.UpdateScoreBasedOnAdjacentMinionAbilities(
                        s.slot("aF5"), useful, score, BonusEnum::ENTER_CHARIOTEER_BY_USELESS_SLOT,
                        BonusEnum::ENTER_CHARIOTEER_BY_USEFUL_SLOT)
                    .empty());
    EXPECT_EQ(score, -6);
}

// The score of the named ally less that of a plain one on the same board and slot: its name's
// own terms.
std::int32_t nameTerm(const Json& spec, const std::string& name, const std::string& slotId,
                      const std::function<void(Summon&)>& prepare = {}) {
    // The placing value is switched off as well, since it also depends on the name and would mix
    // with the term being measured.
    const Weights w{{BonusEnum::X_MANA_WEIGHT, 0},
                    {BonusEnum::X_BONUS_SCORE_WEIGHT_PERCENTAGE, 100},
                    {BonusEnum::X_VALUE_OF_PLACING_ALLY, 0}};
    std::int32_t scores[2];
    for (int i = 0; i < 2; ++i) {
        Summon s(spec, i == 0 ? name : "Imp");
        // The default argument is an empty std::function, and calling one throws.
        if (prepare)
            prepare(s);
        scores[i] = s.scoreIn(slotId);
    }
    return scores[0] - scores[1];
}

TEST(SummonScoreTest, NeighbourTermsByName) {
    struct Case {
        std::string name;
        std::string slot;
        std::int32_t expected;
    };
    // Mine: useful allies in 2 and 3 (of no particular usefulness), and the champion.
    const Json spec = {{"a", {{"field", {{"2", Json::object()}, {"3", Json::object()}}}}}};
    // Sums are written out where two terms meet. Charioteer in aF5 has empty slots on both sides
    // and loses 6, while in aF4 it stands beside the useful ally in aF3 and gains 6.
    const Case cases[] = {
        {"Bone Dragon", "aF1", 10},
        {"Bone Dragon", "aF4", 10},
        {"Malice Fiend", "aF1", 10 - 5},
        {"Malice Fiend", "aF4", -5},
        {"Baldur", "aF1", -10 + 10},
        {"Baldur", "aF5", 0},
        {"Harbinger of Decree", "aF4", -8},
        {"Charioteer", "aF5", -6},
        {"Charioteer", "aF4", 6},
        {"Apophis", "aF5", 3 * 5},
        // Beside 3 (mine) and 5 (empty, facing nothing): -20 + 5.
        {"Cleopatra", "aF4", -15},
        // Beside 2, which would die this turn: +5 and +10.
        {"Lady of the Mist", "aF1", 15},
        // 3 is not useful now (+12), 5 is empty (-8).
        {"The Norns", "aF4", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " in " + c.slot);
        EXPECT_EQ(nameTerm(spec, c.name, c.slot), c.expected);
    }
}

TEST(SummonScoreTest, FuseWantsCopiesOrRoomBesideIt) {
    const Weights w{{BonusEnum::X_MANA_WEIGHT, 0},
                    {BonusEnum::X_BONUS_SCORE_WEIGHT_PERCENTAGE, 100},
                    {BonusEnum::X_VALUE_OF_PLACING_ALLY, 0}};
    // Copies of the ally in 1 and 3.
    const auto score = [](const std::string& slotId, bool fuse) {
        Summon s(Json{{"a", {{"field", {{"1", Json::object()}, {"3", Json::object()}}}}}}, "Twin");
        if (fuse)
            fixture::makeAbility(s.board, ability("Fuse", "CREATE"), "aH0");
        for (const char* id : {"aF1", "aF3"})
            fixture::renameCard(*s.board.slot(id)->card, "Twin");
        return s.scoreIn(slotId);
    };
    // Adding up both sides would give 60 in aF2. In aF4, going on to the empty slot on the right
    // after finding the copy would give 40 instead of 30.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"aF2", 30},       // copies on both sides: once
        {"aF4", 30},       // the copy on the left stops the walk
        {"aF5", 10 + 10},  // two empty neighbours
    };
    for (const auto& [slotId, expected] : cases) {
        SCOPED_TRACE(slotId);
        EXPECT_EQ(score(slotId, true) - score(slotId, false), expected);
    }
}

TEST(SummonScoreTest, OneOffNameTerms) {
    struct Case {
        const char* what;
        std::string name;
        std::string enemyRarity;  // the enemy ally's
        std::int32_t enemyMana;
        bool enemyFlight;
        // The ally costs 1, so a champion with 1 mana has nothing left after the summon and one
        // with 5 keeps 4. The Royal Alchemist row depends on this.
        std::int32_t myMana;
        std::int32_t expected;
        std::string secondary;
    };
    const Case cases[] = {
        {"Loki with a poor target", "Loki", "COMMON", 8, false, 5, -40, "bF1"},
        {"Loki with a rich target", "Loki", "RARE", 8, false, 5, 11 * 5, "bF1"},
        {"Dragon Slayer without flyers", "Dragon Slayer", "COMMON", 4, false, 5, -30, ""},
        {"Royal Alchemist with no mana left", "Royal Alchemist", "COMMON", 4, false, 1, -20, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json spec = {{"a", {{"champion", {{"set", {{"manaCurrent", c.myMana}}}}}}},
                           {"b", {{"field", {{"1", Json::object()}}}}}};
        // Runs on both battles inside nameTerm and once more on the one below, so the enemy's
        // rarity and mana affect the named ally and the plain one alike.
        const auto prepare = [&](Summon& s) {
            CardInstance& enemyCard = *s.board.slot("bF1")->card;
            fixture::renameCard(enemyCard, "Imp");
            Card& enemy = *enemyCard.card;
            enemy.rarity = c.enemyRarity;
            enemy.mana = c.enemyMana;
            s.entry("bF1").flight = c.enemyFlight;
            s.ally->manaCost = 1;
        };
        EXPECT_EQ(nameTerm(spec, c.name, "aF3", prepare), c.expected);
        // nameTerm returns only a number and its battles are gone, so another is built to read the
        // secondary target. Loki names bF1 even when the target is poor and the term is -40; the
        // other two names leave it null.
        Summon s(spec, c.name);
        prepare(s);
        const AIResult r = s.score();
        EXPECT_EQ(r.secondaryTargetSlot, c.secondary.empty() ? nullptr : s.slot(c.secondary));
    }
}

}  // namespace
}  // namespace qm
