/*
 * Checks how the opponent AI scores blood abilities that heal, shield, empower or strike with the
 * player's own side. A test builds an AIBattle from a small Json board, usually calls battle.model
 * for the slots the case needs, may then adjust fight results by hand, and lets valueBloodAbility
 * pick a slot and a net score. Expected nets are the raw measure less 13 for each point of the
 * price passed in. Where the raw measure depends on other scoring rules, the test asks battle.ai
 * or ai_scores for it instead of fixing a number. A result without a target means the ability is
 * no candidate, which differs from a move with a negative score.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/opponent/ai_blood_fixture.h"
#include "battle/opponent/ai_score_math.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {
namespace {

using fixture::AIBattle;
using fixture::valueBloodAbility;

// Side a's champion at 20 of 30 health; enemy ogres fill nothing unless a case adds them.
Json hurtChampion(Json side = Json::object()) {
    // Writes just this one key, so a field the caller passed in stays on the side next to the
    // wounded champion.
    side["champion"]["set"]["healthCurrent"] = 20;
    return side;
}

// Each row fixes the net at price 2, so 2 * 13 = 26 is already taken off. An empty net stands for
// no candidate, which is why the slot is null in those rows.
TEST(BloodStrengthenTest, ChampionAbilitiesAimAtTheChampionOrAnyLegalSlot) {
    struct Case {
        const char* name;
        int healthCurrent;
        std::optional<int> net;  // none: no candidate
        const char* slot;
    };
    const Case cases[] = {
        {"Hellfire Surge", 30, 500, "aF0"},
        {"Invoke the Djinn", 20, 3, "bF0"},  // any legal slot: the ability hits enemies only
        {"Invoke the Djinn", 30, std::nullopt, nullptr},
        // Nothing to heal: the bonus is 0 and the price makes the net negative, still a move.
        {"Divine Trumpet", 30, -2 * 13, "aF0"},
        {"Light's Blessing", 30, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at health " + std::to_string(c.healthCurrent));
        AIBattle battle(
            Json{{"a", {{"champion", {{"set", {{"healthCurrent", c.healthCurrent}}}}}}}});
        battle.model("aF0");
        // The champion's health is the only board difference between rows, so the two Invoke the
        // Djinn rows show that 20 of 30 gives a move and 30 of 30 gives none.
        const AIResult r = valueBloodAbility(battle, c.name, 2, false);
        fixture::expectNet(r, c.net, c.slot ? battle.board.slot(c.slot) : nullptr);
    }
}

// Health 15 of 30 gives (1.3 - 0.5) * 32 = 25.6, cut to 25. Full health gives 0.3 * 32 = 9.6, cut
// to 9, and health 3 gives 1.2 * 32 = 38.4, cut to 38.
TEST(BloodStrengthenTest, TowerShieldGrowsAsTheChampionWeakens) {
    struct Case {
        int healthCurrent;  // of 30
        int shieldValue;    // (1.3 - ratio) x 32, truncated
    };
    for (const Case c : {Case{15, 25}, Case{30, 9}, Case{3, 38}}) {
        SCOPED_TRACE(c.healthCurrent);
        AIBattle battle(
            Json{{"a", {{"champion", {{"set", {{"healthCurrent", c.healthCurrent}}}}}}}});
        // The ability's worth also includes a card draw, whose score comes from the AI itself so
        // that the test keeps holding when draw scoring changes.
        const std::int32_t draw = battle.ai.DrawCardScore(true, 1, 0, false, 0);
        const AIResult r = valueBloodAbility(battle, "Tower Shield", 1, false);
        // The candidate check looks at shield plus draw before the price is taken off, so a sum of
        // 5 would still be a move with a net of -8.
        if (c.shieldValue + draw <= 0) {
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        fixture::expectNet(r, c.shieldValue + draw - 13, battle.board.slot("aF0"));
    }
}

TEST(BloodStrengthenTest, HealingFromAllyHealthOrEnemyStrength) {
    // The ratio has to match the 20 of 30 health set by hurtChampion, or the expected bonuses
    // drift away from the board.
    const auto bonus = [](int heal) { return ai_scores::lowHealthBonus(20.0f / 30.0f, heal); };
    // Sage Staff heals by an own ally's health, above 2 only.
    {
        // Health 2 and health 1 both sit at or under the limit, so neither ally may be offered.
        AIBattle battle(Json{{"a", hurtChampion({{"field",
                                                  {{"1", {{"set", {{"healthCurrent", 2}}}}},
                                                   {"2", {{"set", {{"healthCurrent", 1}}}}}}}})}});
        battle.model("aF1");
        battle.model("aF2");
        EXPECT_FALSE(valueBloodAbility(battle, "Sage Staff", 1).hasTarget());
        // Lifting one ally to 4 on the live card is enough to make it the target, and the heal is
        // then 4.
        battle.board.card<CardInstanceAttack>("aF2").healthCurrent = 4;
        const AIResult r = valueBloodAbility(battle, "Sage Staff", 1);
        EXPECT_EQ(r.targetSlot, battle.board.slot("aF2"));
        EXPECT_EQ(r.score, bonus(4) - 13);
    }
    // Scavenge takes the strongest enemy that is not permanently protected.
    {
        AIBattle battle(Json{{"a", hurtChampion()},
                             {"b",
                              {{"field",
                                {{"1", {{"set", {{"strengthCurrent", 5}}}}},
                                 {"2", {{"set", {{"strengthCurrent", 3}}}}}}}}}});
        // Strength 5 would win without this flag. With it the choice falls to strength 3 in the
        // second slot, and the heal is 3.
        battle.model("bF1").protectPermanently = true;
        battle.model("bF2");
        const AIResult r = valueBloodAbility(battle, "Scavenge", 1);
        EXPECT_EQ(r.targetSlot, battle.board.slot("bF2"));
        EXPECT_EQ(r.score, bonus(3) - 13);
    }
}

// A measure of 4 nets 8 * 4 - 32 = 0, which is no candidate, and a measure of 5 nets 40 - 32 = 8.
// In the capped row the champion misses 30 - 28 = 2 health, and with the 2 for the extra strike
// the measure is 4 again.
TEST(BloodStrengthenTest, EmpowerWantsEightPointsPerHealAboveThirtyTwo) {
    struct Case {
        const char* what;
        int damagesTarget;
        bool drain;
        int healthCurrent;  // of the own champion
        std::int32_t measure;
        std::optional<int> net;  // at price 0
    };
    // The enemy ogre has 2 health left after the fight, so the extra strike counts 2.
    const Case cases[] = {
        {"value 4 gives 32 - 32", 0, false, 20, 4, std::nullopt},
        {"value 5 gives 8", 1, false, 20, 5, 8},
        {"heal capped by the missing health", 3, false, 28, 4, std::nullopt},
        {"drain", 3, true, 20, 0, std::nullopt},
        {"unhurt champion", 3, false, 30, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a",
                              {{"champion", {{"set", {{"healthCurrent", c.healthCurrent}}}}},
                               {"field", {{"1", Json::object()}}}}},
                             {"b", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}});
        AIAttacker& enemy = battle.model("bF1");
        // The fight outcome is set by hand here and on the ally below, so the case does not depend
        // on how a duel would have ended.
        enemy.scratchHealth = 2;
        AIAttacker& ally = battle.model("aF1");
        ally.target = &enemy;
        ally.damagesTarget = c.damagesTarget;
        ally.drain = c.drain;
        // The raw measure is checked apart from the net, which shows whether a failure lies in the
        // measure or in the step that turns it into a score.
        EXPECT_EQ(battle.ai.BestForEmpower(ally), c.measure);
        const AIResult r = valueBloodAbility(battle, "Empower", 0);
        if (c.net) {
            EXPECT_EQ(r.score, *c.net);
            EXPECT_EQ(r.targetSlot, battle.board.slot("aF1"));
        } else {
            EXPECT_FALSE(r.hasTarget());
        }
    }
}

TEST(BloodStrengthenTest, SerpentsCommandStrikesOnlyWithNewAllies) {
    // The expected score is a function because it can depend on the battle built for the row. The
    // lambdas capture nothing, which lets them convert to this plain function pointer.
    struct Case {
        const char* what;
        bool sick, still, reachesChampion, lethal, targetEvades;
        int targetHealth;
        std::int32_t (*expected)(AIPlayer&, AIAttacker&);
    };
    const auto zero = [](AIPlayer&, AIAttacker&) { return std::int32_t{0}; };
    const auto wound = [](AIPlayer& ai, AIAttacker& t) {
        return ai.DamageMinionScore(t, 2, false);
    };
    // The ally's strength is 2, so lethal makes the strike 4, exactly the target's health in that
    // row. The plain strike of 2 against 5 stays a wound.
    const auto kill = [](AIPlayer& ai, AIAttacker& t) {
        return ai.ValueOfDestroyingMinion(t, false, false);
    };
    const auto champion = [](AIPlayer&, AIAttacker&) { return std::int32_t{99999}; };
    const Case cases[] = {
        {"no summoning sickness", false, false, false, false, false, 5, zero},
        {"still", true, true, false, false, false, 5, zero},
        {"target evades", true, false, false, false, true, 5, zero},
        {"survives the strike", true, false, false, false, false, 5, wound},
        {"lethal doubles the strike into a kill", true, false, false, true, false, 4, kill},
        {"kills the champion", true, false, true, false, false, 2, champion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", {{"field", {{"1", {{"set", {{"strengthCurrent", 2}}}}}}}}},
                             {"b", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}});
        // An ally that reaches the champion must have the champion's model as its target, or the
        // flag and the pointer would contradict each other.
        AIAttacker& target = c.reachesChampion ? battle.model("bF0") : battle.model("bF1");
        target.scratchHealth = c.targetHealth;
        target.evade = c.targetEvades;
        AIAttacker& ally = battle.model("aF1");
        ally.target = &target;
        ally.summoningSickness = c.sick;
        ally.still = c.still;
        ally.reachesChampion = c.reachesChampion;
        ally.lethal = c.lethal;
        const std::int32_t expected = c.expected(battle.ai, target);
        EXPECT_EQ(battle.ai.BestForSerpentsCommand(ally), expected);
        const AIResult r = valueBloodAbility(battle, "Serpent's Command", 1);
        // Having a target hangs on the measure before the price, so a small positive measure stays
        // a move even if the 13 turns its net negative.
        EXPECT_EQ(r.hasTarget(), expected > 0);
        if (expected > 0) {
            EXPECT_EQ(r.score, expected - 13);
        }
    }
}

// The first ally misses 6 of 8 health, three quarters, and the second 1 of 5, one fifth. The first
// therefore wins, with 22 before the price.
TEST(BloodStrengthenTest, StrengthInLifeValuesTheShareOfHealthRestored) {
    AIBattle battle(Json{{"a",
                          {{"field",
                            {{"1", {{"set", {{"healthCurrent", 2}, {"maxHealth", 8}}}}},
                             {"2", {{"set", {{"healthCurrent", 4}, {"maxHealth", 5}}}}}}}}}});
    battle.model("aF1");
    battle.model("aF2");
    const AIResult r = valueBloodAbility(battle, "Strength in Life", 1);
    EXPECT_EQ(r.targetSlot, battle.board.slot("aF1"));
    EXPECT_EQ(r.score, 22 - 13);
}

// In the loop only the enemy has an ally, so abilities that work on the whole own side must not
// become candidates because of it.
TEST(BloodStrengthenTest, WholeSideAbilitiesNeedAllies) {
    for (const char* name : {"Lifeforce", "Tribal Wisdom", "Seismic Rage", "Sealed Orders"}) {
        SCOPED_TRACE(name);
        AIBattle battle(Json{{"b", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}});
        battle.model("bF1");
        EXPECT_FALSE(valueBloodAbility(battle, name, 1).hasTarget());
    }
    // Healing allies at full health is worth nothing, yet Lifeforce stays a move.
    AIBattle battle(Json{{"a", {{"field", {{"1", Json::object()}, {"3", Json::object()}}}}}});
    battle.model("aF1");
    battle.model("aF3");
    // One ally's score is enough, since both slots are filled from the same empty entry. The
    // expected total is that score twice.
    const auto healAll = battle.ai.GainHealthScore(
        std::dynamic_pointer_cast<CardInstanceAttack>(battle.board.slot("aF1")->card), 2);
    const AIResult r = valueBloodAbility(battle, "Lifeforce", 1, false);
    // An ability without a single chosen ally still needs some slot to be played on, and here that
    // is the enemy champion's.
    EXPECT_EQ(r.targetSlot, battle.board.slot("bF0"));
    EXPECT_EQ(r.score, 2 * healAll - 13);
}

}  // namespace
}  // namespace qm
