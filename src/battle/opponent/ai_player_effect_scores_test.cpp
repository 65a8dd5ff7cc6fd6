/*
 * Runs the computer player's score methods on small boards built from JSON and compares the
 * results with worked numbers or with other scores of the same player. Side a is the one to move.
 * Slots are named by side, zone and number, so "aF1" is lane 1 of side a, "bH0" a hand card of
 * side b, and F0 a champion. The tests set fields on the models they get from model() as well as
 * on the cards themselves, because the scores read both. Tests that let the player choose a target
 * use PickerBattle, which starts an evaluation with a sorcery first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/record_json.h"
#include "core/content/spell.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Reads the weight from the same table as the scores, so the expectations follow when a weight is
// tuned.
std::int32_t weight(BonusEnum e) {
    return AIConfig::summonBonus[e];
}

TEST(AIEffectScores, SinkingManaCountsWhatTheEnemyReallyLoses) {
    AIBattle b(Json::parse("{}"));
    auto champion = b.board.b->champion();
    const struct {
        // Each row is current mana, mana to lose and score. Losing 3 of 1 mana pays for 1 only, 8
        // points, and a negative loss pays nothing.
        std::int32_t mana, lose, expected;
    } cases[] = {{5, 3, 24}, {1, 3, 8}, {0, 3, 0}, {5, -2, 0}, {5, 5, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lose << " of " << c.mana);
        champion->manaCurrent = c.mana;
        EXPECT_EQ(b.ai.SinkScore(c.lose), c.expected);
    }
    // SinkAllScore must stop at the 7 mana present: 8 x 7 = 56.
    champion->manaCurrent = 7;
    EXPECT_EQ(b.ai.SinkAllScore(), 56);
    b.board.a->champion()->manaCurrent = 0;  // the own mana does not count
    EXPECT_EQ(b.ai.SinkScore(2), 16);
}

// Hand and field of one side for the discard scores.
struct DiscardCase {
    const char* label;
    // us picks the side that discards and so the sign; playingRune takes one card off the hand
    // count.
    bool us, playingRune;
    // Must describe the same side that us selects, or the score reads a hand the case did not set.
    Json board;
    std::int32_t expected;
};

// Builds a board on which one side holds the given number of default cards, keyed "0", "1" and so
// on. Zero cards give an empty hand object.
Json handOf(int cards, const char* side) {
    Json hand = Json::object();
    for (int i = 0; i < cards; ++i)
        hand[std::to_string(i)] = Json::object();
    return {{side, {{"hand", hand}}}};
}

TEST(AIEffectScores, DiscardScoreByHandAndFreeLanes) {
    // Eight cards fill the hand, which switches to the flat score of 1 instead of the formula.
    Json fullEnemy = handOf(8, "b");
    Json crowdedOwn = handOf(3, "a");
    // With 2 free lanes the own loss is 3 x (2 - 3 + 6) = 15, against 21 on an empty field, so
    // crowded lanes make a discard cheaper.
    for (const char* i : {"1", "2", "3", "4"})  // 2 lanes left free
        crowdedOwn["a"]["field"][i] = Json::object();
    const std::vector<DiscardCase> cases = {
        {"a full enemy hand", false, false, fullEnemy, 1},
        // 6 free lanes count as 4: 3 x (4 - 3 + 6).
        {"three enemy cards", false, false, handOf(3, "b"), 21},
        {"seven enemy cards", false, false, handOf(7, "b"), 15},
        {"own cards are a loss", true, false, handOf(3, "a"), -21},
        {"own cards with crowded lanes", true, false, crowdedOwn, -15},
        {"the card being played leaves the hand", true, true, handOf(1, "a"), 0},
        {"an empty hand", false, false, Json::object(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new battle for each row, since the hand and field come from its board.
        AIBattle b(c.board);
        EXPECT_EQ(b.ai.DiscardCardScore(c.us, c.playingRune), c.expected);
    }
}

TEST(AIEffectScores, DiscardScoreOfPoltergeistsAndAVoidQueen) {
    AIBattle b(handOf(4, "b"));
    // Renames through the slot's card to the record that holds the name, which is where the score
    // looks for it.
    const auto name = [&](const std::string& slotId, const char* n) {
        b.board.slot(slotId)->card->card->name = n;
    };
    // Taken before any renaming, as the base for the additions: 4 cards and an empty field give 3
    // x (4 - 4 + 6) = 18.
    const std::int32_t plain = b.ai.DiscardCardScore(false, false);
    name("bH0", "Poltergeist");
    name("bH1", "Poltergeist");
    EXPECT_EQ(b.ai.DiscardCardScore(false, false), plain + 20 * (4 / 2));

    // The queen takes one lane and leaves 5 free. Lanes count only up to 4, so the base stays
    // equal to plain and the difference is due to the queen alone.
    b.board.battle->AddCardToSlot(fixture::makeCard(Json::object(), "queen"),
                                  b.board.battle->getSlotSlotType(b.board.b), 2);
    name("bF2", "Void Queen");
    // 40 is the share of the two Poltergeists, 20 x (4 / 2), which stays in the score beside the
    // queen's.
    EXPECT_EQ(b.ai.DiscardCardScore(false, false),
              plain + 40 + b.ai.DrawCardScore(false, 1, 0, false, 1));
}

TEST(AIEffectScores, DiscardingFromTheVoid) {
    const struct {
        const char* label;
        bool us;
        // discards may exceed voidCards: in the second row 3 are asked for, 2 are there, and
        // taking those 2 with an empty pile already decides the game. A hand of 8 is full and
        // leads to the ordinary formula instead.
        int discards, pile, voidCards, hand;
        std::int32_t expected;
    } cases[] = {
        {"the own last cards", true, 2, 0, 2, 0, -100000},
        {"the enemy's last cards", false, 3, 0, 2, 0, 100000},
        {"the last cards, hand full", false, 2, 0, 2, 8, 45},  // (3 - 2 x 2 / 24) x 8 x 2
        // (3 - 2 x 12 / 24) x 8 x 2 = 32, a loss for the own side.
        {"some of many", true, 2, 10, 2, 0, -32},
        // (3 - 2 x 7 / 24) x 8 = 19.33.
        {"one card", false, 1, 5, 2, 0, 19},
        {"an empty void", false, 2, 5, 0, 0, 0},
        {"no discards", false, 0, 5, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const char* side = c.us ? "a" : "b";
        Json board = handOf(c.hand, side);
        // Both lists are written even when they stay empty, so the board states each size itself.
        board[side]["pile"] = Json::array();
        board[side]["void"] = Json::array();
        for (int i = 0; i < c.pile; ++i)
            board[side]["pile"].push_back(Json::object());
        for (int i = 0; i < c.voidCards; ++i)
            board[side]["void"].push_back(Json::object());
        AIBattle b(board);
        EXPECT_EQ(b.ai.DiscardFromVoidScore(c.discards, c.us), c.expected);
    }
}

// The rows vary mana around the cost. Only a card that was too dear before and is payable
// afterwards earns the extra 10 points.
TEST(AIEffectScores, ReducedCostPaysMoreWhenItMakesTheCardAffordable) {
    const struct {
        const char* label;
        const char* card;
        // A reduction of 6 on a cost of 4 saves 4 mana, so those rows start from 40 points; a
        // reduction of 2 starts from 20.
        std::int32_t cost, reduction, mana;
        // Fills all six lanes. That removes the bonus for an ally, which would have nowhere to go.
        bool fullField;
        std::int32_t expected;
    } cases[] = {
        {"affordable anyway", "spell_bolt", 4, 6, 4, false, 40},
        {"made affordable", "spell_bolt", 4, 6, 0, false, 50},
        {"made affordable with 3 mana", "spell_bolt", 4, 6, 3, false, 50},
        {"an ally with a free lane", "ally_imp", 4, 6, 2, false, 50},
        {"an ally without a free lane", "ally_imp", 4, 6, 2, true, 40},
        {"still too dear", "spell_bolt", 4, 2, 1, false, 20},
        {"just affordable", "spell_bolt", 4, 2, 2, false, 30},
        {"free already", "spell_bolt", 0, 2, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Json board = {{"a",
                       {{"champion", {{"set", {{"manaCurrent", c.mana}}}}},
                        {"hand", {{"0", {{"card", c.card}, {"set", {{"manaCost", c.cost}}}}}}}}}};
        // The lanes are filled before the battle is built, so the player starts out without a free
        // one.
        if (c.fullField)
            for (const char* i : {"1", "2", "3", "4", "5", "6"})
                board["a"]["field"][i] = Json::object();
        AIBattle b(board);
        EXPECT_EQ(b.ai.ReduceManaCostScore(b.board.slot("aH0")->card, c.reduction), c.expected);
    }
}

struct ModelCase {
    const char* label;
    // Runs after the common preparation in runOnModel, so a case can replace the value of 30 set
    // there.
    std::function<void(AIAttacker&)> setup;
    std::int32_t expected;
};

// Gives each case a battle and a model of its own, so flags set by one case cannot reach the next.
// The score is passed in as a function, which lets several measures share the loop.
void runOnModel(const std::vector<ModelCase>& cases,
                const std::function<std::int32_t(AIPlayer&, const AIAttacker&)>& score) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AIBattle b(Json::parse(R"({"a": {"field": {"1": {}}}})"));
        AIAttacker& m = b.model("aF1");
        // A value that divides evenly by 3 and by 15, so the expected results are free of
        // rounding: 10 for a third, 30 / 15 + 1 = 3 for a regrowing card.
        m.valueCurrent = 30;
        c.setup(m);
        EXPECT_EQ(score(b.ai, m), c.expected);
    }
}

TEST(AIEffectScores, VeilAndEvade) {
    using A = AIAttacker;
    runOnModel({{"veil", [](A&) {}, 3},
                {"veiled already", [](A& m) { m.veil = true; }, 0},
                {"stealthy", [](A& m) { m.stealth = true; }, 0}},
               [](AIPlayer& ai, const A& m) { return ai.GainVeilScore(m); });
    runOnModel(
        {
            {"not useful", [](A&) {}, 0},
            {"not threatened", [](A& m) { m.useful = true; }, 10},
            {"threatened",
             [](A& m) {
                 // Damage is expected but 3 health remain, so the value counts once: 30.
                 m.useful = true;
                 m.willBeDamaged = 2;
                 m.scratchHealth = 3;
             },
             30},
            {"about to die",
             [](A& m) {
                 m.useful = true;
                 // scratchHealth keeps its starting value, which counts as dead here, so the value
                 // is tripled to 90.
                 m.willBeDamaged = 2;
             },
             90},
            {"a dying guard",
             [](A& m) {
                 // Both factors apply, one for the guard and one for its death: 30 x 3 x 3 = 270.
                 m.useful = m.guard = true;
                 m.willBeDamaged = 4;
                 m.scratchHealth = -1;
             },
             270},
            {"evades already", [](A& m) { m.useful = m.evade = true; }, 0},
            {"behind a barrier", [](A& m) { m.useful = m.protect = true; }, 0},
        },
        [](AIPlayer& ai, const A& m) { return ai.GainEvadeScore(m); });
}

// The results are rounded down: (10 + 3) / 2 = 6 and (10 + 3 + 0) / 3 = 4.
TEST(AIEffectScores, RandomTargetScoreAveragesTheMeasure) {
    AIBattle b(Json::parse(R"({"b": {"field": {"1": {}, "2": {}, "4": {}}}})"));
    b.model("bF1").valueCurrent = 10;
    b.model("bF2").valueCurrent = 3;
    // A target worth 0 adds nothing to the sum but still enlarges the divisor.
    b.model("bF4").valueCurrent = 0;
    const AllyMeasure value = [](const AIAttacker& m) { return m.valueCurrent; };
    EXPECT_EQ(b.ai.CalculateRandomTargetScore({b.board.slot("bF1"), b.board.slot("bF2")}, value),
              6);
    EXPECT_EQ(b.ai.CalculateRandomTargetScore(
                  {b.board.slot("bF1"), b.board.slot("bF2"), b.board.slot("bF4")}, value),
              4);
    EXPECT_EQ(b.ai.CalculateRandomTargetScore({}, value), 0);
}

TEST(AIEffectScores, CorruptTargetsOnEitherSide) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {}, "2": {}, "3": {}}},
                               "b": {"field": {"1": {}, "2": {}, "3": {}}}})"));
    for (const char* id : {"aF1", "aF2", "aF3", "bF2"})
        b.model(id);
    AIAttacker& corruptOwn = b.model("aF2");
    std::vector<std::string> got;
    // The own card gets both neighbours without any health being set, as its list has no survival
    // condition, and it is never in the list itself.
    for (const auto& s : b.ai.GetCorruptTargets(corruptOwn))
        got.push_back(*s->id);
    EXPECT_EQ(got, (std::vector<std::string>{"aF1", "aF3"}));

    // An enemy card strikes its fellows that live on, and its own target in any case.
    AIAttacker& e1 = b.model("bF1");
    AIAttacker& e3 = b.model("bF3");
    AIAttacker& corrupt = b.model("bF2");
    // bF1 keeps 2 health and stays a target; bF3 has none left and drops out until it becomes the
    // card's own target.
    e1.scratchHealth = 2;
    e3.scratchHealth = 0;
    got.clear();
    for (const auto& s : b.ai.GetCorruptTargets(corrupt))
        got.push_back(*s->id);
    EXPECT_EQ(got, (std::vector<std::string>{"bF1"}));
    // Only the target changes here. bF3 still has no health left, so its return to the list comes
    // from the address comparison alone.
    corrupt.target = &e3;
    got.clear();
    for (const auto& s : b.ai.GetCorruptTargets(corrupt))
        got.push_back(*s->id);
    EXPECT_EQ(got, (std::vector<std::string>{"bF1", "bF3"}));
}

TEST(AIEffectScores, EnhancementsWithoutAModelScoreNothing) {
    AIBattle b(Json::parse(R"({"b": {"field": {"1": {}}}})"));
    EXPECT_EQ(b.ai.ScoreFeastEnhancement(nullptr), 0);
    EXPECT_EQ(b.ai.ScoreFamineEnhancement(nullptr), 0);
    AIAttacker& m = b.model("bF1");
    m.useful = true;
    m.scratchHealth = 5;
    // The last argument must be true: the 5 points count as health loss, not as ordinary damage.
    EXPECT_EQ(b.ai.ScoreFamineEnhancement(&m), b.ai.DamageMinionScore(m, 5, true));
    EXPECT_EQ(b.ai.ScoreFeastEnhancement(&m), b.ai.GainHealthScore(m.cardInstance, 5));
}

TEST(AIEffectScores, AcidSprayMeasures) {
    using A = AIAttacker;
    runOnModel(
        {
            {"not useful now", [](A&) {}, 0},
            {"worthless",
             [](A& m) {
                 // A value of 0 gives 0 / 15 + 1 = 1, so the card stays a possible target.
                 m.usefulNow = true;
                 m.scratchHealth = 1;
                 m.valueCurrent = 0;
             },
             1},
            {"regrows",
             [](A& m) {
                 // Regrowing needs both regenRally and at least 3 current health. The default card
                 // has 5, so the low score applies and not the destruction value.
                 m.usefulNow = true;
                 m.scratchHealth = 5;
                 m.regenRally = 1;
             },
             30 / 15 + 1},
            {"doomed",
             [](A& m) {
                 // The other conditions are met, so the 0 comes from doomed alone.
                 m.usefulNow = m.doomed = true;
                 m.scratchHealth = 5;
             },
             0},
        },
        [](AIPlayer& ai, const A& m) { return ai.BestForAcidSpray(m); });
    // Imp of 5 health: 4 x ((5 - 1) / 2) + 10 x the sacrifice rating.
    runOnModel(
        {
            {"cheap", [](A& m) { m.usefulness = 1; }, 8 + 10},
            {"worthless", [](A& m) { m.usefulness = 0; }, 8},
            {"dear", [](A& m) { m.usefulness = 3; }, 1000},
        },
        [](AIPlayer& ai, const A& m) { return ai.BestForAcidSpraySacrifice(m); });
}

TEST(AIEffectScores, SpeedScoreAgainstAnAllyTarget) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {}}}})"));
    b.model("aF0");
    b.model("bF0");
    AIAttacker& m = b.model("aF1");
    AIAttacker& t = b.model("bF1");
    m.usefulAttacker = true;
    m.strengthCurrent = 2;
    m.target = &t;
    t.useful = true;
    // Equal to the attacker's strength, so the blow finishes the target and the kill bonus can
    // apply.
    t.scratchHealth = 2;
    const std::int32_t hit = b.ai.DamageMinionScore(t, 2, false);
    // The blow would kill, yet only the damage counts: the bonuses are multiplied by wishes that
    // are still 0.
    EXPECT_EQ(b.ai.GainSpeedScore(m), hit);
    // This wish counts twice, once for hitting an ally and once, with the weight of
    // X_WANTS_TO_HIT, for the kill. That is why this weight appears both singly and doubled in the
    // expected sum.
    m.wantsToHitAlly = 1;
    m.wantsToHit = 2;
    t.wantsToBeHit = 1;
    EXPECT_EQ(b.ai.GainSpeedScore(m),
              hit + weight(BonusEnum::X_WANTS_TO_HIT_ALLY) + weight(BonusEnum::X_WANTS_TO_HIT) +
                  2 * weight(BonusEnum::X_WANTS_TO_HIT) - weight(BonusEnum::X_WANTS_TO_BE_HIT));
    b.board.card<CardInstanceAttack>("aF1").strengthRate = 2;  // attacks twice already
    EXPECT_EQ(b.ai.GainSpeedScore(m), 0);
}

TEST(AIEffectScores, StealthBlowsThatKillTheChampion) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {}}},
                               "b": {"field": {"1": {}}, "champion": {"set": {"healthCurrent": 3}}}})"));
    b.model("aF0");
    AIAttacker& champion = b.model("bF0");
    AIAttacker& m = b.model("aF1");  // an Imp of 2 strength
    AIAttacker& blocker = b.model("bF1");
    m.attacker = true;
    m.target = &blocker;
    // scratchHealth is the health after the turn's planned attacks, while healthCurrent on the
    // card is the present one. Both are 3 at first, so the win is immediate.
    champion.scratchHealth = 3;
    // 2 + 2 reaches the champion's 3 health, both now and after this turn's attacks.
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), AIPlayer::WIN_SCORE + 4);
    // Now 4 damage is deadly only against the 3 points of scratchHealth, not against 9 current
    // health, which costs 100 points.
    b.board.b->champion()->healthCurrent = 9;
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), AIPlayer::WIN_SCORE - 100 + 4);
    // No extra power is given, so doubling must supply it: 2 x 2 = 4, the same blow as before.
    m.dangerous = true;  // doubled against the champion
    EXPECT_EQ(b.ai.GainStealthScore(m, 0), AIPlayer::WIN_SCORE - 100 + 4);

    // A guard with sentry stops the stealthy blow, unless the striker is lethal.
    blocker.guard = blocker.sentry = true;
    blocker.useful = true;
    blocker.scratchHealth = 5;
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), b.ai.DamageMinionScore(blocker, 4, false));
    m.lethal = true;
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), 0);
    m.lethal = false;

    champion.evade = true;
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), 0);
    champion.evade = false;
    // The champion can be hit again, so the 0 is due to the striker already having stealth.
    m.stealth = true;
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), 0);
}

TEST(AIEffectScores, ShieldAndHealthScoresFollowTheHealthScore) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {"set": {"healthCurrent": 2}}}}})"));
    b.model("aF1").useful = true;
    b.model("aF0").useful = true;
    // The scores take a shared pointer to an attack card, so the card from the slot has to be cast
    // first.
    auto ally = std::dynamic_pointer_cast<CardInstanceAttack>(b.board.slot("aF1")->card);
    auto champion = std::static_pointer_cast<CardInstanceAttack>(b.board.a->championShared());
    EXPECT_EQ(b.ai.GainShieldScore(ally, 2), b.ai.GainHealthScore(ally, 2));
    // The champion's extra point is the only difference from the plain health score.
    EXPECT_EQ(b.ai.GainShieldScore(champion, 2), b.ai.GainHealthScore(champion, 2) + 1);
    // The card has 2 of 5 health, so a full heal means 3 points.
    EXPECT_EQ(b.ai.GainFullHealthScore(ally), b.ai.GainHealthScore(ally, 3));
    EXPECT_EQ(b.ai.GainFullHealthScore(nullptr), 0);
}

TEST(AIEffectScores, ChampionShieldScoreFromStrengthAndHealth) {
    AIBattle b(Json::parse(R"({"a": {"champion": {"set": {"strengthCurrent": 2}}}})"));
    EXPECT_EQ(b.ai.ChampionShieldScore(0.4), 0);  // 0.8 of a point of strength
    EXPECT_EQ(b.ai.ChampionShieldScore(-1.0), 0);
    const double health = b.ai.ChampionHealthRatio(b.board.a);
    // 2 strength at 1.5 gives 3 points of shield. The health ratio is taken from the player, so
    // the expected value follows the same formula whatever the champion's health.
    EXPECT_EQ(b.ai.ChampionShieldScore(1.5), static_cast<std::int32_t>((1.3 - health) * 8 * 3));
}

TEST(AIEffectScores, CorruptedStrikesByName) {
    // A corrupted Imp of side b with 2 strength and two attack rates, and two fellows.
    const struct {
        const char* name;
        // Damage the name adds on top of the estimated hit; the stun of the "Banshee" is kept
        // apart because it depends on the target surviving.
        std::int32_t extraDamage;
        bool stuns;
    } cases[] = {{"Imp", 0, false},
                 {"Puff Adder", 1, false},
                 {"Cave Spider", 2, false},
                 {"Canopy Sniper", 3, false},
                 {"Banshee", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle b(Json::parse(R"({"b": {"field": {"1": {}, "2": {}, "3": {}}}})"));
        AIAttacker& corrupt = b.model("bF2");
        AIAttacker& f1 = b.model("bF1");
        AIAttacker& f3 = b.model("bF3");
        corrupt.attacker = true;
        corrupt.strengthCurrent = 2;
        b.board.card("bF2").card->name = c.name;
        b.board.card<CardInstanceAttack>("bF2").strengthRate = 2;
        f1.useful = f3.useful = true;
        // The two fellows differ on purpose: a hit of 2 kills the first, which leaves nothing to
        // stun, while the second survives with 6 health and earns the stun score.
        f1.scratchHealth = 1;
        f3.scratchHealth = 6;
        f3.usefulAttacker = true;
        f3.damagesTarget = 2;
        std::int64_t sum = 0;
        for (const AIAttacker* d : {&f1, &f3}) {
            const std::int32_t hit = corrupt.QuickEstimateOfOneTurnDamage(d, false, false);
            // The extra damage goes into the damage score itself, so overkill and kills are judged
            // with it and not added afterwards.
            sum += b.ai.DamageMinionScore(*d, hit + c.extraDamage, false);
            if (c.stuns)
                sum += (b.ai.WillKillAlly(*d, hit) ? 0 : b.ai.ScoreStunOneTurn(*d)) +
                       weight(BonusEnum::CORRUPT_STUN_STRIKER);
        }
        // The division comes first and the strength rate second, so an odd sum loses a point
        // before doubling: 15 / 2 x 2 = 14.
        EXPECT_EQ(
            b.ai.CalculateCorruptAttackScore(corrupt, {b.board.slot("bF1"), b.board.slot("bF3")}),
            sum / 2 * 2);
    }
}

TEST(AIEffectScores, CorruptedStrikeWithoutTargetsHitsItsOwnChampion) {
    AIBattle b(Json::parse(R"({"b": {"field": {"2": {}}}})"));
    AIAttacker& champion = b.model("bF0");
    AIAttacker& corrupt = b.model("bF2");
    corrupt.attacker = true;
    corrupt.strengthCurrent = 3;
    champion.isChampion = true;
    // One of the 3 points of strength is absorbed, which leaves the 2 points of damage expected
    // below.
    b.board.b->champion()->absorbCurrent = 1;
    EXPECT_EQ(b.ai.CalculateCorruptAttackScore(corrupt, {}),
              b.ai.DamageChampionScore(b.board.b, 2, false));
}

TEST(AIEffectScores, DestroyingTheSelectedAllies) {
    AIBattle b(Json::parse(R"({"b": {"field": {"1": {}, "2": {"card": "ally_ogre"},
                                               "4": {"card": "ally_ogre"}}}})"));
    std::int64_t ogres = 0;
    // The champion gets a model and a value too, so its absence from the sum cannot come from a
    // missing model.
    for (const char* id : {"bF0", "bF1", "bF2", "bF4"}) {
        AIAttacker& m = b.model(id);
        m.useful = true;
        m.valueCurrent = 30;
        if (std::string(id) == "bF2" || std::string(id) == "bF4")
            ogres += b.ai.ValueOfDestroyingMinion(m, false, false);
    }
    // Only lanes 2 and 4 match. The ally in lane 1 is just as valuable and would show up in the
    // sum if select were ignored.
    const CardFilter isOgre = [](const CardInstanceAttack* c) { return c->card->name == "Ogre"; };
    EXPECT_EQ(b.ai.DestroyMinions(isOgre, false), ogres);
    EXPECT_EQ(b.ai.DestroyMinions(isOgre, true), 0);
    // An empty function object must give 0; calling it would throw.
    EXPECT_EQ(b.ai.DestroyMinions({}, false), 0);
    // The champion is no ally.
    EXPECT_EQ(
        b.ai.DestroyMinions([](const CardInstanceAttack* c) { return c->isChampion(); }, false), 0);
}

TEST(AIEffectScores, RandomDamageCountsAShieldedChampionAsATarget) {
    AIBattle b(Json::parse(R"({"b": {"field": {"1": {}, "3": {}}}})"));
    for (const char* id : {"bF0", "bF1", "bF3"}) {
        AIAttacker& m = b.model(id);
        m.useful = true;
        m.scratchHealth = 5;
    }
    const AIAttacker& a1 = *b.ai.ModelOf(b.board.slot("bF1")->card.get());
    const AIAttacker& a3 = *b.ai.ModelOf(b.board.slot("bF3")->card.get());
    const std::int32_t allies =
        b.ai.DamageMinionScore(a1, 3, false) + b.ai.DamageMinionScore(a3, 3, false);
    const std::int32_t champion = b.ai.DamageChampionScore(b.board.b, 3, false);

    // Without the champion only the two allies share the chance, so the divisor is 2.
    EXPECT_EQ(b.ai.DamageRandomEnemy(3, false, false, {}, nullptr), allies / 2);
    EXPECT_EQ(b.ai.DamageRandomEnemy(3, true, false, {}, nullptr), (allies + champion) / 3);
    b.board.b->champion()->protect = true;
    // The shielded champion adds nothing but remains the third possible target, which lowers the
    // average.
    EXPECT_EQ(b.ai.DamageRandomEnemy(3, true, false, {}, nullptr), allies / 3);
    // A filter that takes the champion and one ally.
    const AllyFilter first = [&](const AIAttacker& m) { return &m != &a3; };
    // The champion still has its shield here, but health loss passes it. The filter takes the
    // second ally out of sum and divisor, which leaves two targets.
    EXPECT_EQ(
        b.ai.DamageRandomEnemy(3, true, true, first, b.board.b),
        (b.ai.DamageChampionScore(b.board.b, 3, true) + b.ai.DamageMinionScore(a1, 3, true)) / 2);
    EXPECT_EQ(b.ai.DamageRandomEnemy(0, true, true, {}, nullptr), 0);
}

TEST(AIEffectScores, ReachDamageHitsTheNeighboursOnTheField) {
    AIBattle b(Json::parse(R"({"b": {"field": {"1": {}, "2": {}, "3": {}, "5": {}}}})"));
    for (const char* id : {"bF1", "bF2", "bF3", "bF5"}) {
        AIAttacker& m = b.model(id);
        m.useful = true;
        m.scratchHealth = 5;
    }
    const auto model = [&](const char* id) -> AIAttacker& {
        return *b.ai.ModelOf(b.board.slot(id)->card.get());
    };
    // Rates a single hit with the player's own damage score, so the test checks which cards are
    // hit and how hard, not what a hit is worth.
    const auto hit = [&](const char* id, std::int32_t d) {
        return b.ai.DamageMinionScore(model(id), d, false);
    };
    EXPECT_EQ(b.ai.ScoreReachDamage(model("bF2"), 3, 1),
              hit("bF2", 3) + hit("bF1", 1) + hit("bF3", 1));
    // Lane 4 is empty and lane 5 is two steps away, so only lane 2 takes the splash.
    EXPECT_EQ(b.ai.ScoreReachDamage(model("bF3"), 3, 2), hit("bF3", 3) + hit("bF2", 2));
    // No splash damage means the neighbour in lane 2 is left out entirely.
    EXPECT_EQ(b.ai.ScoreReachDamage(model("bF1"), 3, 0), hit("bF1", 3));
}

// Side a plays "Acid Spray"-like sorceries that may aim at any ally; both sides field Ogres.
struct PickerBattle : AIBattle {
    explicit PickerBattle(const Json& spec) : AIBattle(spec) {
        auto spell = std::dynamic_pointer_cast<Spell>(JsonCardsManager::getCard("spell_bolt"));
        // The round trip through JSON gives this battle a spell of its own, so the new name and
        // target rules are not written to the one the manager returned.
        auto copy = std::make_shared<Spell>(fromJson<Spell>(toJson(*spell)));
        copy->name = "Acid Spray";
        copy->abilities.front()->target->affiliation = Affiliation::ANY;
        copy->abilities.front()->target->objects = {AffiliationObject::ALLY};
        // Comes last, so the evaluation starts with the changed target rules.
        ai.StartEvaluationFresh(CardInstanceSpell::BuildNew("spray", *copy));
    }
};

TEST(AIEffectScores, AcidSprayAimsAtEnemiesWhileALaneIsFree) {
    PickerBattle b(Json::parse(R"({"a": {"field": {"1": {"card": "ally_ogre"}}},
                                   "b": {"field": {"2": {"card": "ally_ogre"}}}})"));
    AIAttacker& own = b.model("aF1");
    AIAttacker& enemy = b.model("bF2");
    // With this rating the ally would be worth 50 - 12 = 38 on a full field; here free lanes keep
    // it out of the choice.
    own.usefulness = 0;  // the cheapest sacrifice there is
    enemy.usefulNow = true;
    enemy.scratchHealth = 8;
    // The measure gives 0 / 15 + 1 = 1. The expected score is not that 1 but the 3 handed to
    // BestTarget plus the cost of the sorcery.
    enemy.valueCurrent = 0;
    const AIResult r = b.ai.AcidSpray();
    EXPECT_EQ(r.targetSlot, b.board.slot("bF2"));
    EXPECT_EQ(r.score, 3 + b.ai.data->cost);
    // The enemy now rates 0 and the own ally is still not considered, so no target remains.
    enemy.usefulNow = false;
    EXPECT_EQ(b.ai.AcidSpray().targetSlot, nullptr);
}

TEST(AIEffectScores, AcidSprayMakesRoomOnAFullField) {
    Json spec = Json::parse(R"({"b": {"field": {"2": {"card": "ally_ogre"}}}})");
    for (const char* i : {"1", "2", "3", "4", "5", "6"})
        spec["a"]["field"][i] = {{"card", "ally_ogre"}};
    PickerBattle b(spec);
    b.model("aF0");
    // A usefulness of 3 makes an ally too dear: its 1000 turns into a score of 0, which leaves
    // lane 4 as the one worthwhile sacrifice.
    for (const char* id : {"aF1", "aF2", "aF3", "aF4", "aF5", "aF6"})
        b.model(id).usefulness = 3;
    b.model("aF4").usefulness = 1;  // 4 x 3 + 10 = 22: worth 30 - 22
    // usefulNow stays unset, so the enemy rates 0 and cannot compete with the sacrifice.
    b.model("bF2");
    AIResult r = b.ai.AcidSpray();
    EXPECT_EQ(r.targetSlot, b.board.slot("aF4"));
    EXPECT_EQ(r.score, 8);
    b.model("aF4").usefulness = 0;  // 12: worth 50 - 12
    r = b.ai.AcidSpray();
    EXPECT_EQ(r.score, 38);
}

TEST(AIEffectScores, DestroyingTheBestEnemy) {
    PickerBattle b(Json::parse(R"({"a": {"field": {"1": {"card": "ally_ogre"}}},
                                   "b": {"field": {"2": {"card": "ally_ogre"},
                                                   "3": {"card": "ally_ogre"}}}})"));
    AIAttacker& own = b.model("aF1");
    AIAttacker& e2 = b.model("bF2");
    AIAttacker& e3 = b.model("bF3");
    own.useful = e2.useful = e3.useful = true;
    // The own ally has the highest value on the board, which would win if the choice mixed up the
    // sides.
    own.valueCurrent = 90;
    e2.valueCurrent = 20;
    e3.valueCurrent = 50;
    const std::int32_t worth = b.ai.ValueOfDestroyingMinion(e3, false, false);
    const AIResult r = b.ai.DestroyMinion(false, {});
    // Holds for either sign of worth: the method reports a target only for a positive score.
    EXPECT_EQ(r.targetSlot, worth > 0 ? b.board.slot("bF3") : nullptr);
    // The score is the value of destroying the card, not the figure that ranked it first.
    EXPECT_EQ(r.score, std::max(worth, 0));
    // Destroying an own ally is never worth it on its own.
    EXPECT_EQ(b.ai.DestroyMinion(true, {}).targetSlot, nullptr);
    // The own side yields nothing, so the better of the two results is the enemy one.
    EXPECT_EQ(b.ai.DestroyFriendlyOrEnemyMinion({}).targetSlot, r.targetSlot);
}

TEST(AIEffectScores, StealthThatCostsTheFirstBlowLosesTheLaneDuel) {
    // The own Imp (4 strength, 5 health) and the enemy Ogre (4 strength, 8 health) face each
    // other. Striking first, the Imp wins in half-turn 3; passing the Ogre by stealth in
    // half-turn 1, it falls in half-turn 4.
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {"set": {"strengthCurrent": 4}}}},
                               "b": {"field": {"1": {"card": "ally_ogre"}}}})"));
    b.model("aF0");
    AIAttacker& champion = b.model("bF0");
    AIAttacker& m = b.model("aF1");
    AIAttacker& o = b.model("bF1");
    // High enough that a blow of 5 does not kill, since a win would return before the duel is
    // looked at.
    champion.scratchHealth = 30;
    m.attacker = o.attacker = true;
    m.strengthCurrent = o.strengthCurrent = 4;
    m.useful = true;
    m.valueCurrent = 30;
    m.scratchHealth = 5;
    // Both must aim at each other, or the score skips the duel.
    m.target = &o;
    o.target = &m;
    // 4 strength and 1 added power make the blow of 5.
    const std::int32_t blow = b.ai.DamageChampionScore(b.board.b, 5, false);
    // Without the duel (no opposing card known) only the blow counts.
    EXPECT_EQ(b.ai.GainStealthScore(m, 1), blow);
    m.opposingMinion = o.cardInstance;
    const std::int32_t lost = b.ai.ValueOfDestroyingMinion(m, false, false);
    // With stealth the Imp drops from 5 to 1 in half-turn 2, brings the Ogre from 8 to 3 in
    // half-turn 3 and falls in half-turn 4. Its value is therefore divided by 4 - 1 = 3.
    EXPECT_EQ(b.ai.GainStealthScore(m, 1),
              blow - lost / 3 - weight(BonusEnum::X_STEALTH_FIGHT_RESULT_CHANGE_BONUS));
    // A lethal striker gets nothing from stealth.
    m.lethal = true;
    EXPECT_EQ(b.ai.GainStealthScore(m, 1), 0);
}

}  // namespace
}  // namespace qm
