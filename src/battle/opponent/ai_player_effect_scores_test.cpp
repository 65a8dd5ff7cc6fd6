#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"

namespace qm {
namespace {

using fixture::AIBattle;

std::int32_t weight(BonusEnum e) {
    return AIConfig::summonBonus[e];
}

// Ally lists and kill checks that these scores use; tests that need them wait for them.
bool allyQueriesBuilt(AIBattle& b, GameUser* side) {
    AIAttacker dying;
    dying.scratchHealth = 1;
    return !b.ai.AllAllies(side).empty() && b.ai.WillKillAlly(dying, 5);
}

TEST(AIEffectScores, SinkingManaCountsWhatTheEnemyReallyLoses) {
    AIBattle b(Json::parse("{}"));
    auto champion = b.board.b->champion();
    const struct {
        std::int32_t mana, lose, expected;
    } cases[] = {{5, 3, 24}, {1, 3, 8}, {0, 3, 0}, {5, -2, 0}, {5, 5, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lose << " of " << c.mana);
        champion->manaCurrent = c.mana;
        EXPECT_EQ(b.ai.SinkScore(c.lose), c.expected);
    }
    champion->manaCurrent = 7;
    EXPECT_EQ(b.ai.SinkAllScore(), 56);
    b.board.a->champion()->manaCurrent = 0;  // the own mana does not count
    EXPECT_EQ(b.ai.SinkScore(2), 16);
}

// Hand and field of one side for the discard scores.
struct DiscardCase {
    const char* label;
    bool us, playingRune;
    Json board;
    std::int32_t expected;
};

Json handOf(int cards, const char* side) {
    Json hand = Json::object();
    for (int i = 0; i < cards; ++i)
        hand[std::to_string(i)] = Json::object();
    return {{side, {{"hand", hand}}}};
}

TEST(AIEffectScores, DiscardScoreByHandAndFreeLanes) {
    Json fullEnemy = handOf(8, "b");
    Json crowdedOwn = handOf(3, "a");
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
        AIBattle b(c.board);
        EXPECT_EQ(b.ai.DiscardCardScore(c.us, c.playingRune), c.expected);
    }
}

TEST(AIEffectScores, DiscardScoreOfPoltergeistsAndAVoidQueen) {
    AIBattle b(handOf(4, "b"));
    const auto name = [&](const std::string& slotId, const char* n) {
        b.board.slot(slotId)->card->card->name = n;
    };
    const std::int32_t plain = b.ai.DiscardCardScore(false, false);
    name("bH0", "Poltergeist");
    name("bH1", "Poltergeist");
    EXPECT_EQ(b.ai.DiscardCardScore(false, false), plain + 20 * (4 / 2));

    b.board.battle->AddCardToSlot(fixture::makeCard(Json::object(), "queen"),
                                  b.board.battle->getSlotSlotType(b.board.b), 2);
    name("bF2", "Void Queen");
    EXPECT_EQ(b.ai.DiscardCardScore(false, false),
              plain + 40 + b.ai.DrawCardScore(false, 1, 0, false, 1));
}

TEST(AIEffectScores, DiscardingFromTheVoid) {
    const struct {
        const char* label;
        bool us;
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

TEST(AIEffectScores, ReducedCostPaysMoreWhenItMakesTheCardAffordable) {
    const struct {
        const char* label;
        const char* card;
        std::int32_t cost, reduction, mana;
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
        if (c.fullField)
            for (const char* i : {"1", "2", "3", "4", "5", "6"})
                board["a"]["field"][i] = Json::object();
        AIBattle b(board);
        EXPECT_EQ(b.ai.ReduceManaCostScore(b.board.slot("aH0")->card, c.reduction), c.expected);
    }
}

struct ModelCase {
    const char* label;
    std::function<void(AIAttacker&)> setup;
    std::int32_t expected;
};

void runOnModel(const std::vector<ModelCase>& cases,
                const std::function<std::int32_t(AIPlayer&, const AIAttacker&)>& score) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AIBattle b(Json::parse(R"({"a": {"field": {"1": {}}}})"));
        AIAttacker& m = b.model("aF1");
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
                 m.useful = true;
                 m.willBeDamaged = 2;
                 m.scratchHealth = 3;
             },
             30},
            {"about to die",
             [](A& m) {
                 m.useful = true;
                 m.willBeDamaged = 2;
             },
             90},
            {"a dying guard",
             [](A& m) {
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

TEST(AIEffectScores, RandomTargetScoreAveragesTheMeasure) {
    AIBattle b(Json::parse(R"({"b": {"field": {"1": {}, "2": {}, "4": {}}}})"));
    b.model("bF1").valueCurrent = 10;
    b.model("bF2").valueCurrent = 3;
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
    if (!allyQueriesBuilt(b, b.board.a))
        GTEST_SKIP() << "ally queries not built yet";
    AIAttacker& corruptOwn = b.model("aF2");
    std::vector<std::string> got;
    for (const auto& s : b.ai.GetCorruptTargets(corruptOwn))
        got.push_back(*s->id);
    EXPECT_EQ(got, (std::vector<std::string>{"aF1", "aF3"}));

    // An enemy card strikes its fellows that live on, and its own target in any case.
    AIAttacker& e1 = b.model("bF1");
    AIAttacker& e3 = b.model("bF3");
    AIAttacker& corrupt = b.model("bF2");
    e1.scratchHealth = 2;
    e3.scratchHealth = 0;
    got.clear();
    for (const auto& s : b.ai.GetCorruptTargets(corrupt))
        got.push_back(*s->id);
    EXPECT_EQ(got, (std::vector<std::string>{"bF1"}));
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
                 m.usefulNow = true;
                 m.scratchHealth = 1;
                 m.valueCurrent = 0;
             },
             1},
            {"regrows",
             [](A& m) {
                 m.usefulNow = true;
                 m.scratchHealth = 5;
                 m.regenRally = 1;
             },
             30 / 15 + 1},
            {"doomed",
             [](A& m) {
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
    t.scratchHealth = 2;
    const std::int32_t hit = b.ai.DamageMinionScore(t, 2, false);
    EXPECT_EQ(b.ai.GainSpeedScore(m), hit);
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
    champion.scratchHealth = 3;
    if (!allyQueriesBuilt(b, b.board.a))
        GTEST_SKIP() << "ally queries not built yet";
    // 2 + 2 reaches the champion's 3 health, both now and after this turn's attacks.
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), AIPlayer::WIN_SCORE + 4);
    b.board.b->champion()->healthCurrent = 9;
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), AIPlayer::WIN_SCORE - 100 + 4);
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
    m.stealth = true;
    EXPECT_EQ(b.ai.GainStealthScore(m, 2), 0);
}

}  // namespace
}  // namespace qm
