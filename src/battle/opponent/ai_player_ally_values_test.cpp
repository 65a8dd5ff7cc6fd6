/*
 * Pins the numbers that ValueOfPlacingAllyByName returns for named allies on small boards, mostly
 * as tables of board facts against an expected value. A board starts as JSON, with "a" as the side
 * placing the ally and "b" as the enemy. Values builds it and gives the field allies their models;
 * a case may then edit cards or models in place before it asks for the value. The second argument,
 * op, is tried as 0 and 1: it lowers some results and leaves others alone.
 */
#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"

namespace qm {
namespace {

using fixture::AIBattle;

// A board from JSON; every field ally gets a model, useful and alive until next turn unless a
// case changes it.
struct Values : AIBattle {
    // The base builds the board first, so the loop can look up slots by id, "aF1" to "aF6" and
    // "bF1" to "bF6". Models are set up before a test makes its edits, so changing a card's
    // healthCurrent later leaves the model's scratchHealth at 3.
    explicit Values(const Json& spec) : AIBattle(spec) {
        for (const char* side : {"a", "b"})
            for (int i = 1; i < 7; ++i) {
                const std::string id = std::string(side) + "F" + std::to_string(i);
                if (board.slot(id)->card) {
                    AIAttacker& m = model(id);
                    m.useful = true;
                    m.scratchHealth = 3;
                }
            }
    }
    // Nothing is checked on the way: the slot must hold an ally that has a model, which the
    // constructor sees to for field cards in the spec. The reference lets a test change one model,
    // such as its invulnerable flag, without touching the card.
    AIAttacker& entry(const std::string& slotId) {
        return *ai.ModelOf(board.slot(slotId)->card.get());
    }
    // Edits through this reference reach the card on the board. That is how a case sets one ally
    // apart after field() has given them all the same set.
    CardInstanceAttack& card(const std::string& slotId) {
        return board.card<CardInstanceAttack>(slotId);
    }
    // The slot must be occupied, since its card is dereferenced. Tests use this to supply the
    // partner that a rule looks for by name.
    void rename(const std::string& slotId, const std::string& name) {
        fixture::renameCard(*board.slot(slotId)->card, name);
    }
    std::int32_t value(const std::string& name, std::int32_t op) {
        return ai.ValueOfPlacingAllyByName(name, op);
    }
};

// `n` plain allies on a side's field from slot 1 on.
Json field(int n, const Json& set = Json::object()) {
    Json f = Json::object();
    for (int i = 1; i <= n; ++i)
        f[std::to_string(i)] = {{"set", set}};
    return f;
}

// Keys start at 0 here but at 1 in field(): hand(3) fills slots 0, 1 and 2, while field(3) fills
// 1, 2 and 3. With n = 0 the result is still an object, which the Circe case relies on.
Json hand(int n, const Json& set = Json::object()) {
    Json h = Json::object();
    for (int i = 0; i < n; ++i)
        h[std::to_string(i)] = {{"set", set}};
    return h;
}

// The loop varies the placed name beside a fixed partner; the last check varies the partner
// instead. A lookup that trimmed spaces or ignored case would turn one of the zeros into 2.
TEST(ValueOfPlacingAllyByNameTest, NamesMatchExactly) {
    Values v(Json{{"a", {{"field", field(1)}}}});
    v.rename("aF1", "Cleopatra");
    struct Case {
        std::string name;
        std::int32_t expected;
    };
    const Case cases[] = {{"Arrow", 2},  {"arrow", 0},  {"ARROW", 0},
                          {"Arrow ", 0}, {"Arrows", 0}, {"", 0}};
    for (const auto& c : cases) {
        // The quotes make the trailing space and the empty name visible in a failure message.
        SCOPED_TRACE("'" + c.name + "'");
        EXPECT_EQ(v.value(c.name, 1), c.expected);
    }
    // The partner must be named exactly too.
    v.rename("aF1", "cleopatra");
    EXPECT_EQ(v.value("Arrow", 1), 0);
}

// Griffon with 3 cards has 5 free slots and is worth 2 at op 0 and 1 at op 1; with a full hand it
// drops to 0 and -2. Void Mage also depends on the void: one card there lifts it from 0 to 1 with
// 3 cards in hand, yet it is still -2 when the hand is full.
TEST(ValueOfPlacingAllyByNameTest, HandFillersCountFreeHandSlots) {
    struct Case {
        std::string name;
        int cardsInHand;  // of 8 hand slots
        bool voidCard;
        std::int32_t op;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Griffon", 8, false, 1, -2},  {"Griffon", 8, false, 0, 0},
        {"Griffon", 3, false, 1, 1},   {"Griffon", 3, false, 0, 2},
        {"Circe", 0, false, 1, 3},     {"Pixie Queen", 7, false, 1, -1},
        {"Void Mage", 3, false, 1, 0}, {"Void Mage", 3, true, 1, 1},
        {"Void Mage", 8, true, 1, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " with " + std::to_string(c.cardsInHand) + " cards, op " +
                     std::to_string(c.op));
        Json a = {{"hand", hand(c.cardsInHand)}};
        if (c.voidCard)
            a["void"] = Json::array({Json::object()});
        Values v(Json{{"a", a}});
        EXPECT_EQ(v.value(c.name, c.op), c.expected);
    }
}

// The healths sit on both sides of each step: 30 gives 0 and 29 gives 1, 20 gives 1 and 19 gives
// 2, 11 gives 2 and 10 gives 99. A comparison that is off by one therefore fails a row.
TEST(ValueOfPlacingAllyByNameTest, RaWantsAWoundedEnemyChampion) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{31, 0}, {30, 0}, {29, 1},  {20, 1},
                                                           {19, 2}, {11, 2}, {10, 99}, {1, 99}};
    for (const auto& [health, expected] : cases) {
        SCOPED_TRACE(health);
        Values v(Json{{"b", {{"champion", {{"set", {{"healthCurrent", health}}}}}}}});
        EXPECT_EQ(v.value("Ra", 1), expected);
    }
}

// Four allies leave 2 free slots and three leave 3; at op 1 that one slot moves Brood Mother from
// -1 to 0. Diana has no beasts in hand here, so her -1 is just op taken off zero.
TEST(ValueOfPlacingAllyByNameTest, SummonersNeedRoom) {
    struct Case {
        std::string name;
        int allies;  // of 6 field slots
        std::int32_t op;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Brood Mother", 4, 1, -1}, {"Brood Mother", 4, 0, 3}, {"Brood Mother", 3, 1, 0},
        {"Tiamat", 5, 1, -2},       {"Tiamat", 4, 1, 0},       {"Summoner", 3, 1, 1},
        {"Commander", 2, 1, 2},     {"Diana", 2, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " beside " + std::to_string(c.allies));
        Values v(Json{{"a", {{"field", field(c.allies)}}}});
        // The per-move setup comes after the board is complete and before value(), so whatever it
        // derives from the field belongs to this case.
        v.ai.InitializePerMove();
        EXPECT_EQ(v.value(c.name, c.op), c.expected);
    }
}

// Two allies leave 4 empty slots, so s = 3: three beasts give 3 - 1 = 2, but a fourth is one too
// many and the value falls to min(0, 3) - 1 = -1. Six allies leave no slot, so s = -1 and the
// value is -1 - 1 = -2.
TEST(ValueOfPlacingAllyByNameTest, DianaCountsBeastsThatFit) {
    struct Case {
        int beasts, allies;
        std::int32_t expected;
    };
    // With s = empty slots - 1: c - o when c <= s, else min(0, s) - o.
    const Case cases[] = {{2, 2, 1}, {3, 2, 2}, {4, 2, -1}, {1, 6, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.beasts) + " beasts, " + std::to_string(c.allies) + " allies");
        Values v(Json{{"a",
                       {{"field", field(c.allies)},
                        {"hand", hand(c.beasts, {{"specification", "Beast"}, {"manaCost", 2}})}}}});
        v.ai.InitializePerMove();
        EXPECT_EQ(v.value("Diana", 1), c.expected);
    }
}

// There are no field allies, so the champions decide the result. Damage equal to health kills, as
// the rows at 4 show. When both die the two terms add up, -100 + 90 = -10, so losing my own
// champion outweighs killing the enemy's.
TEST(ValueOfPlacingAllyByNameTest, AreaDamageWeighsBothChampions) {
    struct Case {
        const char* what;
        std::int32_t myHealth;
        bool myGiant;
        std::int32_t enemyHealth;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"both safe", 30, false, 30, 0},
        {"mine dies", 4, false, 30, -100},
        {"mine giant with more than half", 3, true, 30, 0},
        {"mine giant with half", 2, true, 30, -100},
        {"the enemy's dies", 30, false, 4, 90},
        {"both die", 1, false, 1, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Values v(Json{
            {"a", {{"champion", {{"set", {{"healthCurrent", c.myHealth}, {"giant", c.myGiant}}}}}}},
            {"b", {{"champion", {{"set", {{"healthCurrent", c.enemyHealth}}}}}}}});
        EXPECT_EQ(v.value("Tartarus", 1), c.expected);
    }
    // Screaming Imp hits for 2: a protected champion of mine at 2 health is safe.
    Values v(Json{{"a", {{"champion", {{"set", {{"healthCurrent", 2}, {"protect", true}}}}}}}});
    EXPECT_EQ(v.value("Screaming Imp", 1), 0);
}

TEST(ValueOfPlacingAllyByNameTest, AreaDamageCountsAlliesOnBothSides) {
    // Enemy: two useful allies, one killed by 4 damage; mine: one useful ally that survives.
    Values v(Json{{"a", {{"field", field(1)}}}, {"b", {{"field", field(2)}}}});
    // Health equal to the damage kills bF1, while 9 lets the other two survive. The enemy side
    // then adds 3 and mine takes off 1, and op 0 keeps op out of the sum.
    v.card("bF1").healthCurrent = 4;
    v.card("bF2").healthCurrent = 9;
    v.card("aF1").healthCurrent = 9;
    EXPECT_EQ(v.value("Tartarus", 0), 3 - 1);
}

TEST(ValueOfPlacingAllyByNameTest, ExecutionerAndTrophyHunter) {
    Values v(Json{{"a", {{"field", field(1)}}}, {"b", {{"field", field(3)}}}});
    v.entry("bF3").invulnerable = true;
    // Three enemies less the invulnerable one leave 2. Op 1 takes off 2 and gives 0; op 0 leaves
    // the 2 as it is.
    EXPECT_EQ(v.value("Executioner", 1), (3 - 1) - 1 * 2);
    EXPECT_EQ(v.value("Executioner", 0), 2);

    struct Case {
        int myExpensive, enemyExpensive;
        std::int32_t expected;
    };
    // With an expensive ally of mine on the field the value stays at -4 against none, one or two
    // expensive enemies, and only three turn it to 2. Without one, a single expensive enemy is
    // enough for 4.
    const Case cases[] = {{0, 0, -1}, {1, 0, -4}, {0, 1, 4}, {1, 1, -4}, {1, 3, 2}, {1, 2, -4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.myExpensive) + " mine, " + std::to_string(c.enemyExpensive) +
                     " theirs");
        Values t(Json{{"a", {{"field", field(1)}}}, {"b", {{"field", field(3)}}}});
        // The counts must not exceed the allies placed, 1 on my side and 3 on theirs, because each
        // step edits the card in that slot.
        for (int i = 1; i <= c.myExpensive; ++i)
            t.card("aF" + std::to_string(i)).manaCost = 7;
        for (int i = 1; i <= c.enemyExpensive; ++i)
            t.card("bF" + std::to_string(i)).manaCost = 7;
        EXPECT_EQ(t.value("Trophy Hunter", 1), c.expected);
    }
}

TEST(ValueOfPlacingAllyByNameTest, CupidWeighsCorruptedDamage) {
    Values v(Json{{"a", {{"field", field(1)}}}, {"b", {{"field", field(2)}}}});
    // This baseline of 0 on the same board shows that the later -6 comes from the corrupted damage
    // alone, 3 + 3.
    EXPECT_EQ(v.value("Cupid", 1), 0);
    for (const char* id : {"bF1", "bF2"}) {
        v.card(id).corrupted = true;
        v.card(id).specification = "Wild";  // not Loyal, so the corruption is active
        v.entry(id).damagesTarget = 3;
    }
    v.entry("aF1").damagesTarget = 5;  // not corrupted: does not count
    EXPECT_EQ(v.value("Cupid", 1), -6);
}

// Each side adds at most one point: mine gives +1 below ten and -1 above, theirs the reverse, and
// exactly ten gives nothing. Healths 3 and 9 make totals 5 and 11, so 1 + 1 = 2; healths 8 and 9
// make 10 and 11, so 0 + 1 = 1.
TEST(ValueOfPlacingAllyByNameTest, MinervaIgnoresTotalsOfTen) {
    // Strength 2 in the sample; health makes the total.
    struct Case {
        std::int32_t mine, theirs;
    };
    const Case cases[] = {{8, 8}, {3, 8}, {8, 9}, {9, 3}, {3, 9}};
    // Paired with cases by index, so a new case needs its result at the same position.
    const std::int32_t expected[] = {0, 1, 1, -2, 2};  // op 0
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].mine) + " / " + std::to_string(cases[i].theirs));
        Values v(Json{{"a", {{"field", field(1, {{"healthCurrent", cases[i].mine}})}}},
                      {"b", {{"field", field(1, {{"healthCurrent", cases[i].theirs}})}}}});
        // The totals depend on this strength; if the sample card changes, this check fails too and
        // points to the cause.
        EXPECT_EQ(v.card("aF1").GetStrengthCurrent(), 2);
        EXPECT_EQ(v.value("Minerva", 0), expected[i]);
    }
}

// The slots are written out because field() would give all allies the same specification. "Beast
// Soldier" puts two words in one specification. Set's row is 3 x (1 enemy - 3 of mine) = -6.
TEST(ValueOfPlacingAllyByNameTest, CountsOfMatchingAllies) {
    struct Case {
        std::string name;
        std::int32_t op;
        std::int32_t expected;
    };
    // Mine: a Soldier, a Beast Soldier and a plain ally; theirs: a Beast.
    const Case cases[] = {
        {"Field Sergeant", 1, 1}, {"Spirit Tiger", 1, 0},      {"Imperator", 1, 2},
        {"Golem", 1, 1},          {"Colossal Roc", 1, 2},      {"Lionheart Knight", 1, 2},
        {"Silverback", 1, 1},     {"Tauric Warleader", 1, -1}, {"Molosser", 0, 1},
        {"Set", 1, 3 * (1 - 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Values v(Json{{"a",
                       {{"field",
                         {{"1", {{"set", {{"specification", "Soldier"}}}}},
                          {"2", {{"set", {{"specification", "Beast Soldier"}}}}},
                          {"3", Json::object()}}}}},
                      {"b", {{"field", {{"1", {{"set", {{"specification", "Beast"}}}}}}}}}});
        EXPECT_EQ(v.value(c.name, c.op), c.expected);
    }
}

// The blood values go into skillCurrent, and both champions get one even when it is 0, so no row
// leans on the sample's own value. Swapping the sides turns Hex Master's 2 into -2.
TEST(ValueOfPlacingAllyByNameTest, ChampionStateRows) {
    struct Case {
        std::string name;
        std::int32_t myBlood, enemyBlood;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Hired Steel", 0, 0, 1},      {"Hired Steel", 2, 0, -1}, {"Dread Pirate", 0, 0, -1},
        {"Dread Pirate", 0, 1, 1},     {"Hex Master", 0, 1, 2},   {"Hex Master", 1, 0, -2},
        {"Crazed Alchemist", 3, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.myBlood) + "/" + std::to_string(c.enemyBlood));
        Values v(Json{{"a", {{"champion", {{"set", {{"skillCurrent", c.myBlood}}}}}}},
                      {"b", {{"champion", {{"set", {{"skillCurrent", c.enemyBlood}}}}}}}});
        EXPECT_EQ(v.value(c.name, 1), c.expected);
    }
}

TEST(ValueOfPlacingAllyByNameTest, ShadowMagisterAndPrincessOfLight) {
    // Two enemy allies and one of mine outside Shadow, all surviving; no allies in hand:
    // 2 x (2 - 1) + 4 x 2 / 3 - 2 + 1 = 3.
    Values v(Json{{"a", {{"field", field(1)}}}, {"b", {{"field", field(2)}}}});
    // The division is on integers and comes after the product: 8 / 3 is 2, so 2 + 2 - 2 + 1 = 3.
    // Dividing 2 by 3 first would give 1 in all. The next check shows that op has no share in this
    // value.
    EXPECT_EQ(v.value("Shadow Magister", 1), 3);
    EXPECT_EQ(v.value("Shadow Magister", 0), 3);

    // Mine: a Soldier; no Shadow allies anywhere: -o + 1.
    Values p(Json{{"a", {{"field", field(1, {{"specification", "Soldier"}})}}}});
    // Here o is op, so op 1 gives -1 + 1 = 0 and op 0 gives 1.
    EXPECT_EQ(p.value("Princess of Light", 1), 0);
    EXPECT_EQ(p.value("Princess of Light", 0), 1);
}

}  // namespace
}  // namespace qm
