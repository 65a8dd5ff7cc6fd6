/*
 * Pins the scores for sorceries cast on a single ally, both the measures taken per ally and the
 * final choices built on them. Boards hold only ogres, and the tests set the model fields by hand,
 * so each row isolates one condition. valueSorcery supplies the cost and the legal targets, at ten
 * points of cost per mana; tests that read only a measure without cost can do without it. Several
 * tests change one model step by step, so the order of their statements matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/record_json.h"
#include "core/content/spell.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Values a copy of the sample bolt (it spares "Loyal" imps, so the boards use ogres) printed at
// `mana` and aimed at the given side, ally-only when `allyOnly`.
void valueSorcery(AIBattle& battle, Affiliation affiliation, int mana, bool allyOnly = false) {
    auto spell = std::dynamic_pointer_cast<Spell>(JsonCardsManager::getCard("spell_bolt"));
    // The round trip through JSON gives a separate spell, so changing its mana and target below
    // leaves the card held by the manager as it was.
    auto copy = std::make_shared<Spell>(fromJson<Spell>(toJson(*spell)));
    copy->mana = mana;
    auto& target = *copy->abilities.front()->target;
    target.affiliation = affiliation;
    if (allyOnly)
        target.objects = {AffiliationObject::ALLY};
    // Scores built on the cost, and the check for valid targets, depend on this call, so it comes
    // before the sorcery is valued.
    battle.ai.StartEvaluationFresh(CardInstanceSpell::BuildNew("cast", *copy));
}

// An id such as "aF1" is split into the side "a" and the field slot "1"; the letter between them
// is skipped.
Json ogresAt(const std::vector<std::string>& slots) {
    Json spec = Json::object();
    for (const auto& id : slots)
        spec[id.substr(0, 1)]["field"][id.substr(2)] = {{"card", "ally_ogre"}};
    return spec;
}

// Walks one board through a winning blow, a blow one point short, an ally already strengthened and
// a protected one. Each step builds on the state left by the one before.
TEST(OneAllySorceries, BerzerkWinsWhenTheBlowKillsTheChampionAndSkipsBadCandidates) {
    AIBattle battle(ogresAt({"aF1", "aF2"}));
    valueSorcery(battle, Affiliation::FRIENDLY, 3);
    AIAttacker& champion = battle.model("bF0");
    champion.scratchHealth = 4;
    champion.scratchShield = 1;
    AIAttacker& killer = battle.model("aF2");
    killer.usefulAttacker = true;
    killer.reachesChampion = true;
    killer.target = &champion;
    AIAttacker& plain = battle.model("aF1");
    ASSERT_EQ(battle.ai.BestForBerzerk(plain), 3);  // not attacking: nothing to sacrifice + 3

    // Exactly the champion's 4 health plus 1 shield, the smallest damage that wins.
    killer.damagesTarget = 5;
    EXPECT_EQ(battle.ai.Berzerk().score, AIPlayer::WIN_SCORE);
    EXPECT_EQ(battle.ai.Berzerk().targetSlot, battle.board.slot("aF2"));

    // One point short: the attacker's measure is its sacrifice worth, the lower one wins.
    killer.damagesTarget = 4;
    const AIResult short_ = battle.ai.Berzerk();
    // Cost 30, less 8 for each point of the plain ogre's measure of 3, plus 16: 22.
    EXPECT_EQ(short_.score, 30 - 24 + 16);
    EXPECT_EQ(short_.targetSlot, battle.board.slot("aF1"));
    ASSERT_EQ(battle.ai.BestForBerzerk(killer), 0);  // zero is never a lowest-search value

    // A strength already doubled is worth nothing more; protected allies are passed over.
    battle.board.card<CardInstanceAttack>("aF1").strengthRate = 2;
    EXPECT_EQ(battle.ai.BestForBerzerk(plain), 99);
    // Neither ogre is left: one measures 99, above the limit of 3, and the other measures zero,
    // which the search does not take.
    EXPECT_FALSE(battle.ai.Berzerk().hasTarget());
    // Put back to 1 so that the protection set next is the only reason for passing the ogre over.
    battle.board.card<CardInstanceAttack>("aF1").strengthRate = 1;
    plain.protect = true;
    EXPECT_FALSE(battle.ai.Berzerk().hasTarget());

    AIBattle empty(Json::object());
    valueSorcery(empty, Affiliation::FRIENDLY, 3);
    EXPECT_EQ(empty.ai.Berzerk().score, 0);
    EXPECT_FALSE(empty.ai.Berzerk().hasTarget());
}

// Each row changes the champion's health, whether it may be targeted, or the state of the one
// ally, and expects the next choice in the order of urgency.
TEST(OneAllySorceries, ForceShieldWeighsTheChampionsHealthAgainstEndangeredAllies) {
    struct Case {
        const char* label;
        int health, maxHealth;
        bool allyOnly;
        int allyScratchHealth;  // the ogre in slot 1, useful, worth 50
        bool allyUseful;
        int score;
        const char* slot;  // "" for not cast
    };
    // An endangered ally gives 50 / 2 + 20 = 45, which comes ahead of the champion's 42 at a
    // quarter of its health. A useful ally gives only the cost, 20 at two mana.
    const Case cases[] = {
        {"a tenth of its health: the champion at once", 3, 30, false, -2, true, 47, "aF0"},
        {"a quarter: the endangered ally first", 10, 40, false, -2, true, 45, "aF1"},
        {"a quarter, nobody endangered", 10, 40, false, 3, true, 42, "aF0"},
        {"full health: a useful ally at cost", 30, 30, false, 3, true, 20, "aF1"},
        {"full health, nobody useful", 30, 30, false, 3, false, 12, "aF0"},
        {"champion not a target, nobody useful", 3, 30, true, 3, false, 0, ""},
        {"champion not a target, ally endangered", 3, 30, true, 0, true, 45, "aF1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AIBattle battle(ogresAt({"aF1"}));
        // With allyOnly set the champion is no valid target, so even a nearly dead one adds
        // nothing and the result rests on the ally.
        valueSorcery(battle, Affiliation::FRIENDLY, 2, c.allyOnly);
        auto champion = battle.board.a->champion();
        champion->healthCurrent = c.health;
        champion->maxHealth = c.maxHealth;
        AIAttacker& ally = battle.model("aF1");
        ally.useful = c.allyUseful;
        ally.valueCurrent = 50;
        ally.scratchHealth = c.allyScratchHealth;
        const AIResult r = battle.ai.ForceShield();
        EXPECT_EQ(r.score, c.score);
        // An empty slot name stands for a sorcery not cast, which must leave the target null.
        EXPECT_EQ(r.targetSlot, *c.slot ? battle.board.slot(c.slot) : nullptr);
    }
}

// Checks the measure directly and never starts a valuation, since the sorcery's cost has no part
// in it.
TEST(OneAllySorceries, AmbushMeasure) {
    struct Case {
        const char* label;
        bool sick, guard, reach, reachesChampion, lethal, doomed;
        int strength, targetHealth;
        int expected;
    };
    // The first row adds 6 + 22 + 12, the second 12 + 14 without the kill bonus because a doubled
    // 3 does not exceed 6. The fourth gives -8 + 22 = 14, and the fifth falls below zero and is
    // raised to it.
    const Case cases[] = {
        {"sick guard with reach, doubled blow kills", true, true, true, false, false, false, 3, 5,
         40},
        {"sick, blow too weak", true, false, false, false, false, false, 3, 6, 26},
        {"sick, reaches the champion and kills", true, false, false, true, false, false, 3, 2,
         12 + 6 + 999},
        {"ready, lane fight with reach", false, false, true, false, false, false, 3, 5, 14},
        {"ready and lethal", false, false, false, false, true, false, 3, 5, 0},
        {"ready but doomed", false, false, true, false, false, true, 3, 5, 0},
        {"no strength", true, false, true, false, false, false, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AIBattle battle(ogresAt({"aF1", "bF1"}));
        // Strength is read from the card and not from the model, so it is set on the board.
        battle.board.card<CardInstanceAttack>("aF1").strengthCurrent = c.strength;
        AIAttacker& enemy = battle.model("bF1");
        enemy.scratchHealth = c.targetHealth;
        AIAttacker& m = battle.model("aF1");
        m.summoningSickness = c.sick;
        m.guard = c.guard;
        m.reach = c.reach;
        m.reachesChampion = c.reachesChampion;
        m.lethal = c.lethal;
        m.doomed = c.doomed;
        // Enough predicted health for an ally that is ready, so the doomed row fails for its doom
        // alone.
        m.scratchHealth = 5;
        m.target = &enemy;
        EXPECT_EQ(battle.ai.BestForAmbush(m), c.expected);
    }
}

TEST(OneAllySorceries, RampagePrefersAnEnemyOnePointFromDeath) {
    AIBattle battle(ogresAt({"aF1", "bF2"}));
    // Both sides must be legal targets here, or one of the two searches would find nothing.
    valueSorcery(battle, Affiliation::ANY, 3);
    AIAttacker& own = battle.model("aF1");
    own.useful = true;
    own.scratchHealth = 6;
    // A hundred times the enemy's value, to show that the enemy is preferred by order and not by
    // worth.
    own.value = 500;
    own.reflect = true;  // so a permanent strength gain counts
    AIAttacker& enemy = battle.model("bF2");
    enemy.useful = true;
    enemy.scratchHealth = 1;
    enemy.value = 5;
    // Proves that the own ogre is a real candidate, so the first result is a choice between two.
    ASSERT_GT(battle.ai.BestForRampage(own), 0);
    AIResult r = battle.ai.Rampage();
    EXPECT_EQ(r.score, 35);
    EXPECT_EQ(r.targetSlot, battle.board.slot("bF2"));
    enemy.scratchShield = 1;  // two points: no longer a candidate
    r = battle.ai.Rampage();
    EXPECT_EQ(r.score, 32);
    EXPECT_EQ(r.targetSlot, battle.board.slot("aF1"));
    // The enemy still has its shield, and the own ogre would not survive losing a point, so nobody
    // is left.
    own.scratchHealth = 1;
    EXPECT_FALSE(battle.ai.Rampage().hasTarget());
}

// The two measures react differently to the same state: fading matters only to Sanctify, damage
// ahead only to Grave Bond. Four mana make a cost of 40.
TEST(OneAllySorceries, SanctifyAndGraveBondMeasures) {
    AIBattle battle(ogresAt({"aF1"}));
    valueSorcery(battle, Affiliation::FRIENDLY, 4);
    AIAttacker& m = battle.model("aF1");
    m.valueCurrent = 25;
    struct Case {
        const char* label;
        int scratchHealth, fade, willBeDamaged;
        bool doomed;
        int sanctify, graveBond;
    };
    const Case cases[] = {
        {"healthy, no fade", 3, 0, 0, false, 25, 40 - 3},
        {"healthy, fading", 3, 1, 0, false, 125, 40 - 3},
        {"healthy, about to be hit", 3, 0, 2, false, 25, 42},
        {"just dead", -2, 0, 0, false, 125, 60},
        {"far beyond saving", -5, 0, 0, false, 25, 60},
        {"doomed", 3, 0, 0, true, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One model serves all the rows, so every field that varies is set again each time.
        m.scratchHealth = c.scratchHealth;
        m.fade = c.fade;
        m.willBeDamaged = c.willBeDamaged;
        m.doomed = c.doomed;
        EXPECT_EQ(battle.ai.BestForSanctify(m), c.sanctify);
        EXPECT_EQ(battle.ai.BestForGraveBond(m), c.graveBond);
        const AIResult r = battle.ai.Sanctify();
        // The measure is divided by ten with the remainder dropped, so 125 adds 12 and 25 adds 2.
        EXPECT_EQ(r.score, c.sanctify > 0 ? 40 + c.sanctify / 10 : 0);
    }
    // An ally that already comes back gains nothing, although the last row left it doomed, which
    // would otherwise give 60.
    m.rebirth = true;
    EXPECT_EQ(battle.ai.BestForGraveBond(m), 0);
}

// Bulwark gives cost plus 3 for an ally about to die, Combat Training cost plus 10 plus a tenth of
// the ally's value. The rows show which conditions close one sorcery, the other or both.
TEST(OneAllySorceries, FixedScoresAboveCostOnceACandidateIsFound) {
    struct Case {
        const char* label;
        bool doomed, corrupted, protect, usefulNow;
        int scratchHealth;
        int bulwark, combatTraining;  // 0: not cast
    };
    // Cost 30; the ally is worth 57.
    const Case cases[] = {
        {"healthy", false, false, false, true, 3, 0, 30 + 5 + 10},
        {"predicted dead", false, false, false, true, -1, 33, 30 + 0 + 10},
        {"doomed but protected", true, false, true, true, 3, 0, 30 + 0 + 10},
        {"doomed and corrupted", true, true, false, true, 3, 0, 0},
        {"doomed, idle", true, false, false, false, 3, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AIBattle battle(ogresAt({"aF1"}));
        valueSorcery(battle, Affiliation::FRIENDLY, 3);
        AIAttacker& m = battle.model("aF1");
        m.valueCurrent = 57;
        m.doomed = c.doomed;
        m.corrupted = c.corrupted;
        m.protect = c.protect;
        m.usefulNow = c.usefulNow;
        m.scratchHealth = c.scratchHealth;
        const AIResult bulwark = battle.ai.Bulwark();
        EXPECT_EQ(bulwark.score, c.bulwark);
        EXPECT_EQ(bulwark.hasTarget(), c.bulwark > 0);
        const AIResult training = battle.ai.CombatTraining();
        EXPECT_EQ(training.score, c.combatTraining);
        EXPECT_EQ(training.targetSlot, c.combatTraining > 0 ? battle.board.slot("aF1") : nullptr);
    }
}

// The receiver gains as much strength as there are allies in play, here 3, while the other two
// lose a point for the turn.
TEST(OneAllySorceries, BorrowedDivinityWeighsTheTurnsLossOfEveryOtherAlly) {
    AIBattle battle(ogresAt({"aF1", "aF2", "bF3"}));
    valueSorcery(battle, Affiliation::FRIENDLY, 3);
    std::vector<AIAttacker*> models;
    for (const char* id : {"aF1", "aF2", "bF3"}) {
        AIAttacker& m = battle.model(id);
        m.useful = m.usefulNow = m.usefulAttacker = true;
        m.scratchHealth = 4;
        m.valueUtility = 60;
        models.push_back(&m);
    }
    // Our allies face the enemy ogre, which faces the first one.
    models[0]->target = models[1]->target = models[2];
    models[2]->target = models[0];
    AIPlayer& ai = battle.ai;
    const std::int32_t gain1 = ai.GainPowerScoreOneTurn(*models[0], 3);
    const std::int32_t gain2 = ai.GainPowerScoreOneTurn(*models[1], 3);
    // A tie: the first ally is chosen.
    ASSERT_GT(gain1, 0);
    // Equal gains make the choice depend on the search order alone, so the loss taken below must
    // be that of aF2.
    ASSERT_EQ(gain1, gain2);
    const std::int32_t ourLoss = ai.GainPowerScoreOneTurn(*models[1], -1);
    const std::int32_t theirLoss = ai.GainPowerScoreOneTurn(*models[2], -1);
    // With a loss of zero the check on the sum could not tell whether the enemy's part is counted.
    ASSERT_NE(theirLoss, 0);
    const AIResult r = ai.BorrowedDivinity();
    EXPECT_EQ(r.score, gain1 + ourLoss - theirLoss);
    EXPECT_EQ(r.targetSlot, battle.board.slot("aF1"));
}

TEST(OneAllySorceries, FeastOrFamineTakesTheBetterOption) {
    AIBattle battle(ogresAt({"aF1", "bF3"}));
    valueSorcery(battle, Affiliation::ANY, 3);
    AIAttacker& own = battle.model("aF1");
    own.useful = own.usefulNow = true;
    own.scratchHealth = 2;
    own.valueCurrent = own.value = 60;
    AIAttacker& enemy = battle.model("bF3");
    enemy.useful = enemy.usefulNow = true;
    enemy.valueCurrent = enemy.value = enemy.valueUtility = 80;
    enemy.scratchHealth = 40;
    AIPlayer& ai = battle.ai;
    // Same whole-number scaling as in FeastOrFamine, so rounding cannot cause a difference.
    const std::int32_t feast = ai.ScoreFeastEnhancement(&own) * 8 / 10;
    ASSERT_GT(feast, 0);
    // A blow the enemy shrugs off against an ally that needs health.
    enemy.invulnerable = true;
    AIResult r = ai.FeastOrFamine();
    EXPECT_EQ(r.score, feast);
    EXPECT_EQ(r.targetSlot, battle.board.slot("aF1"));
    // The enemy dies of the loss.
    enemy.invulnerable = false;
    // Vulnerable again and down to 5 health, the enemy now makes the famine worth more than the
    // scaled feast.
    enemy.scratchHealth = 5;
    // Measured after the change, because the score depends on the enemy's present health.
    const std::int32_t famine = ai.ScoreFamineEnhancement(&enemy);
    ASSERT_GT(famine, feast);
    r = ai.FeastOrFamine();
    EXPECT_EQ(r.score, famine);
    EXPECT_EQ(r.targetSlot, battle.board.slot("bF3"));
}

TEST(OneAllySorceries, MiracleNeedsMoreThanFourPoints) {
    AIBattle battle(ogresAt({"aF1"}));
    valueSorcery(battle, Affiliation::FRIENDLY, 3);
    fixture::renameCard(battle.board.card("aF1"), "Ogre");
    battle.board.card("aF1").card->mana = 1;  // worth 10 less the share of health it keeps
    AIAttacker& m = battle.model("aF1");
    struct Case {
        int scratchHealth;  // of 8
        int expected;
    };
    // With 4 of 8 health left, 10 less half is 5, the lowest score that is cast. With 5 of 8 the
    // rest is no longer above 4 and the result is zero.
    for (const Case c : {Case{5, 0}, Case{4, 5}, Case{0, 11}}) {
        SCOPED_TRACE(c.scratchHealth);
        m.scratchHealth = c.scratchHealth;
        const AIResult r = battle.ai.Miracle();
        EXPECT_EQ(r.score, c.expected);
        EXPECT_EQ(r.hasTarget(), c.expected > 0);
    }
    // The ogre still has the zero health that scored 11 in the last case, so only the protection
    // can rule it out.
    m.protect = true;
    EXPECT_FALSE(battle.ai.Miracle().hasTarget());
}

}  // namespace
}  // namespace qm
