#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Side a (the side played) with allies in field slots 1..`allies` and the hand given.
Json sideA(int allies, Json hand = Json::object(), int mana = 5) {
    Json field = Json::object();
    for (int i = 1; i <= allies; ++i)
        field[std::to_string(i)] = Json::object();
    return {{"field", field}, {"hand", hand}, {"champion", {{"set", {{"manaCurrent", mana}}}}}};
}

Json handCard(const std::string& card, int manaCost) {
    return {{"card", card}, {"set", {{"manaCost", manaCost}}}};
}

TEST(PlayMinionsFirstPenaltyTest, CountsAffordableAlliesWhileASlotIsFree) {
    struct Case {
        const char* what;
        int allies;
        Json hand;
        int mana;
        bool onlyCheap;  // the filter accepts cards of cost 1 only
        std::int32_t expected;
    };
    const Json two = {{"0", handCard("ally_imp", 1)}, {"1", handCard("ally_ogre", 4)}};
    const Case cases[] = {
        {"one empty slot, two affordable allies", 5, two, 5, false, -14},
        {"no empty slot", 6, two, 5, false, 0},
        {"cost equal to the mana counts", 5, two, 4, false, -14},
        {"one affordable", 5, two, 3, false, -11},
        {"none affordable", 5, two, 0, false, 0},
        {"the filter refuses one", 5, two, 5, true, -11},
        {"sorceries do not count", 0, {{"0", handCard("spell_bolt", 1)}}, 5, false, 0},
        {"empty hand", 0, Json::object(), 5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", sideA(c.allies, c.hand, c.mana)}});
        CardFilter filter;
        if (c.onlyCheap)
            filter = [](const CardInstanceAttack* card) { return card->manaCost == 1; };
        EXPECT_EQ(battle.ai.PlayMinionsFirstPenalty(filter), c.expected);
    }
}

TEST(DefaultBonusTest, TokenTraitsAgainstTheOpposingAlly) {
    struct Case {
        const char* what;
        // The opposing ally.
        bool attacker, flight, vast, stealth, dangerous, evade, protect;
        std::int32_t wantsToHitAlly;
        // The token.
        bool still, tFlight, tEvade, tVast, tStealth, tDangerous, tLethal, tWantsToHitAlly;
        std::int32_t multiplier;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, false, false, false, 0, false, false, false, false,
         false, false, false, false, 1, 0},
        {"dangerous attacker", true, false, false, false, true, false, false, 0, false, false,
         false, false, false, false, false, false, 1, 1},
        {"evading token against an attacker", true, false, false, false, false, false, false, 0,
         false, false, true, false, false, false, false, false, 3, 3},
        {"attacker that hits allies", true, false, false, false, false, false, false, 2, false,
         false, false, false, false, false, false, false, 1, -2},
        {"flying attacker passes a ground token", true, true, false, false, true, false, false, 0,
         false, false, true, false, false, false, false, false, 1, 0},
        {"vast token meets a flyer", true, true, false, false, true, false, false, 0, false, false,
         false, true, false, false, false, false, 1, 1},
        {"stealthy attacker", true, false, false, true, true, false, false, 0, false, false, true,
         false, false, false, false, false, 1, 0},
        {"flying dangerous token over a ground ally", true, false, false, false, false, false,
         false, 0, false, true, true, false, false, true, false, false, 2, 6},
        {"flying token over a ground ally", false, false, false, false, false, false, false, 0,
         false, true, false, false, false, false, false, false, 1, 1},
        {"still token without flight gains nothing more", true, false, false, false, true, false,
         false, 0, true, false, false, false, false, false, true, false, 1, 1},
        {"flying token against a vast ally", false, false, true, false, false, false, false, 0,
         false, true, false, false, false, true, true, false, 1, 0},
        {"lethal token", false, false, false, false, false, false, false, 0, false, false, false,
         false, false, false, true, false, 1, 1},
        {"dangerous token against an evading ally", false, false, false, false, false, true, false,
         0, false, false, false, false, false, true, false, false, 1, -2},
        {"token that hits allies against a barrier", false, false, false, false, false, false, true,
         0, false, false, false, false, false, false, false, true, 1, 0},
    };
    AIBattle battle(Json{{"b", {{"field", {{"1", Json::object()}}}}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIAttacker& a = battle.model("bF1");
        a.attacker = c.attacker;
        a.flight = c.flight;
        a.vast = c.vast;
        a.stealth = c.stealth;
        a.dangerous = c.dangerous;
        a.evade = c.evade;
        a.protect = c.protect;
        a.wantsToHitAlly = c.wantsToHitAlly;
        EXPECT_EQ(battle.ai.defaultBonus(a, c.still, c.tFlight, c.tEvade, c.tVast, c.tStealth,
                                         c.tDangerous, c.tLethal, c.tWantsToHitAlly, c.multiplier),
                  c.expected);
    }
}

TEST(GainPowerScoreOneTurnTest, NothingForAUnitThatCannotDamageItsTarget) {
    AIBattle battle(Json{{"a", sideA(1)}, {"b", {{"field", {{"1", Json::object()}}}}}});
    AIAttacker& target = battle.model("bF1");
    target.scratchHealth = 3;
    struct Case {
        const char* what;
        bool frozen, targetEvades, targetProtected, pierce, noTarget;
    };
    const Case cases[] = {
        {"frozen", true, false, false, false, false},
        {"target evades", false, true, false, false, false},
        {"target protected", false, false, true, false, false},
        {"target protected against pierce, but frozen", true, false, true, true, false},
        {"no target", false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIAttacker& a = battle.model("aF1");
        a.reachesChampion = true;  // would score at least 3 if it could hit
        a.frozen = c.frozen;
        a.pierce = c.pierce;
        a.target = c.noTarget ? nullptr : &target;
        target.evade = c.targetEvades;
        target.protect = c.targetProtected;
        EXPECT_EQ(battle.ai.GainPowerScoreOneTurn(a, 2), 0);
    }
}

TEST(GainPowerScoreOneTurnTest, TargetThatDiesAnywayNeedsSpeedOrTrample) {
    AIBattle battle(Json{{"a", sideA(1)}, {"b", {{"field", {{"1", Json::object()}}}}}});
    AIAttacker& target = battle.model("bF1");
    target.scratchHealth = 0;
    AIAttacker& a = battle.model("aF1");
    a.target = &target;
    a.damagesTarget = 2;
    EXPECT_EQ(battle.ai.GainPowerScoreOneTurn(a, 2), 0);
    // With speed or trample the extra power carries on to the champion: at least the 3 points of
    // reaching it.
    a.speed = true;
    EXPECT_GE(battle.ai.GainPowerScoreOneTurn(a, 2), 3);
    a.speed = false;
    a.trample = true;
    EXPECT_GE(battle.ai.GainPowerScoreOneTurn(a, 2), 3);
}

TEST(GainPowerScoreOneTurnTest, CorruptionAndLossFlipTheSign) {
    AIBattle battle(Json{{"a", sideA(1)}, {"b", {{"field", {{"1", Json::object()}}}}}});
    AIAttacker& champion = battle.model("bF0");
    AIAttacker& a = battle.model("aF1");
    a.target = &champion;
    a.reachesChampion = true;
    const std::int32_t gain = battle.ai.GainPowerScoreOneTurn(a, 2);
    ASSERT_GT(gain, 0);
    a.corrupted = true;
    EXPECT_EQ(battle.ai.GainPowerScoreOneTurn(a, 2), -gain);
    const std::int32_t corruptedLoss = battle.ai.GainPowerScoreOneTurn(a, -2);
    a.corrupted = false;
    EXPECT_EQ(corruptedLoss, -battle.ai.GainPowerScoreOneTurn(a, -2));
}

TEST(ValueOfRetreatTest, BattlecryPriceValueAndUsefulness) {
    struct Case {
        const char* what;
        std::string name;
        std::int32_t valueCurrent;
        bool useful, usefulNow, corrupted, corruptedActive;
        std::int32_t expected;
    };
    // An ogre (printed mana 4): 6 x battlecry - 20 - valueCurrent / 2, then by usefulness.
    const Case cases[] = {
        {"useful now", "Circe", 10, true, true, false, false, 36 - 20 - 5},
        {"useful later", "Circe", 10, true, false, false, false, 36 - 20 - 5 + 20},
        {"useless", "Circe", 10, false, false, false, false, 36 - 20 - 5 + 80},
        {"corrupted", "Circe", 10, false, false, true, false, 36 - 20 - 5 + 130},
        {"corrupted and attacking its side", "Circe", 10, false, false, true, true,
         36 - 20 - 5 + 180},
        {"halving truncates", "Circe", 7, true, true, false, false, 36 - 20 - 3},
        {"negative value halves toward zero", "Circe", -7, true, true, false, false, 36 - 20 + 3},
        {"no battlecry", "Ogre", 0, true, true, false, false, -20},
        {"harmful battlecry", "Hex Master", 0, true, true, false, false, -12 - 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}});
        battle.board.card("aF1").card->name = c.name;
        AIAttacker& ally = battle.model("aF1");
        ally.valueCurrent = c.valueCurrent;
        ally.useful = c.useful;
        ally.usefulNow = c.usefulNow;
        ally.corrupted = c.corrupted;
        ally.corruptedActive = c.corruptedActive;
        EXPECT_EQ(battle.ai.ValueOfRetreat(ally), c.expected);
    }
}

}  // namespace
}  // namespace qm
