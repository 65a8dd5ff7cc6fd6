/*
 * Builds small boards, sets fields of the AI's unit models by hand and checks which target and
 * score the blood ability handlers return. The Blood fixture prepares the board, the models and
 * the ability being valued; a test then adjusts models through entry and calls a handler or its
 * measure. Because the models are shared with the AI, these adjustments must come before the call
 * they are meant to affect. Many expected scores are computed with the AI's own valuation methods,
 * so those tests check how the handlers combine values rather than the values themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ability.h"
#include "core/content/target.h"

namespace qm {
namespace {

// Side a plays; every card on the field gets a model. The blood ability being valued is the
// sample champion's strike (aimed at enemies that are not "Loyal") under `name`, price 2 blood.
struct Blood : fixture::AIBattle {
    // The handlers under test are called directly, so this matters as the ability whose targets
    // and price the evaluation uses.
    EquipmentPtr ability;

    // `eitherSide`: the ability may also be aimed at the own side.
    explicit Blood(const Json& layout, const std::string& name = "Harpy's Lash",
                   bool eitherSide = false)
        : AIBattle(layout) {
        // Slot 0 is the champion and 1 to 6 are the field. Empty slots get no model, so entry may
        // be used on occupied slots only.
        for (const char* side : {"a", "b"})
            for (int i = 0; i < 7; ++i) {
                const std::string id = std::string(side) + "F" + std::to_string(i);
                if (board.slot(id)->card)
                    model(id);
            }
        // Name and targets are changed on a clone, which keeps the sample champion's own equipment
        // as it was.
        const auto& sample = board.a->champion()->equipmentInstances.at(0)->equipment;
        auto definition = std::static_pointer_cast<Equipment>(sample->cloneForBattle());
        definition->name = name;
        if (eitherSide) {
            Ability& strike = *definition->abilities.at(0);
            // The target may sit on the ability, on its attachable or on both, so both are
            // widened; a missing one shows up as null and is skipped.
            for (const auto& target :
                 {strike.target, strike.attachable ? strike.attachable->target : nullptr})
                if (target)
                    target->affiliation = Affiliation::ANY;
        }
        ability = std::make_shared<EquipmentInstance>(*definition, "e-" + name);
        ability->bloodCost = 2;
        // Comes last, when the models exist and the ability has its final name, targets and price.
        ai.StartEvaluationFresh(ability);
    }
    // Returns the AI's own model by reference, so a test's assignments are seen by the next
    // handler call. The slot must hold a card.
    AIAttacker& entry(const std::string& slotId) {
        return *ai.ModelOf(board.slot(slotId)->card.get());
    }
    CardSlotPtr slot(const std::string& slotId) const { return board.slot(slotId); }
};

// The price of the fixture's ability in score points; it has to change together with the bloodCost
// of 2 set in Blood.
constexpr std::int32_t kCost = 2 * AIPlayer::BLOOD_VALUE;

// The enemy field is empty in each case, so Entangle finds nothing and the outcome rests on the
// champion alone: the win, the fixed 10 for a champion that hits, or no result. The protected case
// shows that protection blocks the win but not the 10.
TEST(AIBloodDamage, HarpysLashFinishesAnExposedChampionFirst) {
    struct Case {
        const char* what;
        int health;
        bool protect;
        const char* specification;  // "Loyal" makes the champion no valid target
        int damagesTarget;
        std::optional<int> score;  // none: NO_AIRESULT
    };
    const std::vector<Case> cases = {
        {"one health", 1, false, "", 0, AIPlayer::WIN_SCORE},
        {"one health, it hits", 1, false, "", 3, AIPlayer::WIN_SCORE},
        {"no health left", 0, false, "", 0, AIPlayer::WIN_SCORE},
        {"two health, it hits", 2, false, "", 1, 10},
        {"two health, idle", 2, false, "", 0, std::nullopt},
        {"one health, protected, it hits", 1, true, "", 1, 10},
        {"one health, not a target", 1, false, "Loyal", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Blood b(Json{
            {"b",
             {{"champion",
               {{"set", {{"healthCurrent", c.health}, {"specification", c.specification}}}}}}}});
        // Protection and damage are set on the model, while health and specification are set on
        // the card, because HarpysLash reads health from the card and the other two from the
        // model.
        AIAttacker& champion = b.entry("bF0");
        champion.protect = c.protect;
        champion.damagesTarget = c.damagesTarget;
        const AIResult r = b.ai.HarpysLash();
        // No result means both a score of 0 and no target; checking the score alone would miss a
        // target left behind.
        if (!c.score) {
            EXPECT_EQ(r.score, 0);
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        EXPECT_EQ(r.score, *c.score);
        EXPECT_EQ(r.targetSlot, b.slot("bF0"));
    }
}

TEST(AIBloodDamage, HarpysLashThroughTheTableNetsTheWinLessItsPrice) {
    Blood b(Json{{"b",
                  {{"champion", {{"set", {{"healthCurrent", 1}}}}},
                   {"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
    b.ai.equipmentCount = 1;
    const AIResult r = b.ai.ScoreEquipment(b.ability, false);
    // ScoreEquipment takes the price off what the handler returns, unlike the direct calls in the
    // other tests, which see the handler's own score.
    EXPECT_EQ(r.score, AIPlayer::WIN_SCORE - kCost);
    EXPECT_EQ(r.targetSlot, b.slot("bF0"));
}

TEST(AIBloodDamage, HarpysLashOtherwiseEntanglesAnAllyItKills) {
    // Five health keeps the champion out of reach of the win, so the choice falls to the allies.
    // Both are useful and have the same utility; what separates them is whether 1 damage kills.
    Blood b(Json{{"b",
                  {{"champion", {{"set", {{"healthCurrent", 5}}}}},
                   {"field", {{"2", {{"card", "ally_imp"}}}, {"4", {{"card", "ally_ogre"}}}}}}}});
    for (const char* id : {"bF2", "bF4"}) {
        b.entry(id).useful = true;
        b.entry(id).scratchHealth = 1;
        b.entry(id).valueUtility = 40;
    }
    b.entry("bF2").scratchHealth = 4;  // one point does not kill the imp
    b.entry("bF0").damagesTarget = 3;  // the entangled kill still comes first
    // The kill value is taken from the AI itself. It must be positive, or Entangle would turn to
    // its stun choice and the comparison below would test something else.
    const std::int32_t worth = b.ai.ValueOfDestroyingMinion(b.entry("bF4"), false, false);
    ASSERT_GT(worth, 0);
    const AIResult r = b.ai.HarpysLash();
    EXPECT_EQ(r.score, worth);
    EXPECT_EQ(r.targetSlot, b.slot("bF4"));
}

// A full own field and nothing worth hitting: the weakest own ally is struck to free its slot.
TEST(AIBloodDamage, SunSlashStrikesAWorthlessOwnAllyWhenTheFieldIsFull) {
    struct Case {
        const char* what;
        bool fullField;
        bool doomed;
        bool sacrificed;
    };
    const std::vector<Case> cases = {
        {"full field", true, false, true},
        {"doomed anyway", true, true, false},
        {"room left", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json field = Json::object();
        // Six ogres fill the own field and five leave one slot free. The enemy has no allies, so
        // the first search for a target to strike comes back empty.
        for (int i = 1; i <= (c.fullField ? 6 : 5); ++i)
            field[std::to_string(i)] = {{"card", "ally_ogre"}};
        Blood b(Json{{"a", {{"field", field}}}}, "Sun Slash", true);
        for (int i = 1; i <= (c.fullField ? 6 : 5); ++i) {
            AIAttacker& a = b.entry("aF" + std::to_string(i));
            // The ogre in slot 4 is made the least useful one, so that it is the ally to be given
            // up.
            a.usefulness = i == 4 ? 1 : 5;
            a.scratchHealth = 8;
        }
        AIAttacker& weakest = b.entry("aF4");
        weakest.doomed = c.doomed;
        const std::int32_t value = b.ai.BestForSacrificingWithoutReplacement(weakest);
        ASSERT_GT(value, 0);
        // Together with the check above this pins the value to exactly 1, the highest that
        // SunSlash still accepts for a sacrifice.
        ASSERT_LE(value, 1);
        const AIResult r = b.ai.SunSlash();
        if (!c.sacrificed) {
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        EXPECT_EQ(r.targetSlot, b.slot("aF4"));
        // The price is credited and ten times the ally's value taken off, here 10 points.
        EXPECT_EQ(r.score, kCost - 10 * value);
    }
}

// Three steps on one board: a dangerous attacker is ignored, too little damage gives no result,
// and an attacker aimed at another ally is not counted.
TEST(AIBloodDamage, CoverOfNightCountsOnlyQuietChampionAttackers) {
    Blood b(
        Json{{"a", {{"field", {{"1", {{"card", "ally_ogre"}}}, {"2", {{"card", "ally_ogre"}}}}}}},
             {"b",
              {{"champion", {{"set", {{"healthCurrent", 30}, {"maxHealth", 30}}}}},
               {"field", {{"1", {{"card", "ally_imp"}}}}}}}},
        "Cover of Night");
    AIAttacker& enemyChampion = b.entry("bF0");
    enemyChampion.scratchHealth = 30;
    AIAttacker& quiet = b.entry("aF1");
    AIAttacker& loud = b.entry("aF2");
    quiet.target = &enemyChampion;
    quiet.damagesTarget = 6;
    loud.target = &enemyChampion;
    loud.damagesTarget = 6;
    loud.dangerous = true;
    // Expects 6 damage although the two ogres deal 12 together, since the second one is dangerous.
    // The check that 6 and 12 score differently makes sure that counting both would be noticed.
    const std::int32_t expected = b.ai.DamageChampionScore(b.board.b, 6, false);
    ASSERT_GE(expected, 30);
    ASSERT_NE(expected, b.ai.DamageChampionScore(b.board.b, 12, false));
    AIResult r = b.ai.CoverOfNight();
    EXPECT_EQ(r.score, expected);
    EXPECT_EQ(r.targetSlot, b.ai.GetAnyValidTarget());
    // Too little to be worth it.
    quiet.damagesTarget = 4;
    // Confirms that 4 damage falls below the limit of 30, so the missing target comes from the
    // threshold.
    ASSERT_LT(b.ai.DamageChampionScore(b.board.b, 4, false), 30);
    EXPECT_FALSE(b.ai.CoverOfNight().hasTarget());
    // An ally that hits another ally adds nothing.
    quiet.damagesTarget = 6;
    // Damage goes back to 6, which was enough before, so the changed target is the one thing that
    // can remove the result.
    quiet.target = &b.entry("bF1");
    r = b.ai.CoverOfNight();
    EXPECT_FALSE(r.hasTarget());
}

TEST(AIBloodDamage, ShieldSlamNeedsAShield) {
    // An ogre stands on the enemy field, so the empty result is due to the champion's absorb of 0
    // and not to a lack of targets.
    Blood b(Json{{"a", {{"champion", {{"set", {{"absorbCurrent", 0}}}}}}},
                 {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
    const AIResult r = b.ai.ShieldSlam();
    EXPECT_EQ(r.score, 0);
    EXPECT_FALSE(r.hasTarget());
}

// Every enemy ally counts 20 unless it is nearly dead; the curse is played even for nothing.
TEST(AIBloodDamage, CurseOfApophisIsReturnedWhateverItsSum) {
    struct Case {
        std::vector<int> enemyHealth;  // scratch health of enemy allies in slots 1, 2, ...
        std::optional<int> score;
    };
    // The case with health 3 marks the boundary: 3 is not below 3, so that ogre still counts 20
    // and the sum is 40.
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{5}, 20},
        {{5, 3}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemyHealth.size());
        Json field = Json::object();
        for (std::size_t i = 0; i < c.enemyHealth.size(); ++i)
            field[std::to_string(i + 1)] = {{"card", "ally_ogre"}};
        Blood b(Json{{"b", {{"field", field}}}}, "Curse of Apophis");
        for (std::size_t i = 0; i < c.enemyHealth.size(); ++i)
            b.entry("bF" + std::to_string(i + 1)).scratchHealth = c.enemyHealth[i];
        const AIResult r = b.ai.CurseOfApophis();
        if (!c.score) {
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        EXPECT_EQ(r.score, *c.score);
        EXPECT_EQ(r.targetSlot, b.ai.GetAnyValidTarget());
        EXPECT_TRUE(r.hasTarget());
    }
    // Nothing worth taking: still a candidate, netting minus the price.
    Blood b(Json{{"b", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}}, "Curse of Apophis");
    AIAttacker& ogre = b.entry("bF1");
    // Health 1 is below the limit of 3, so the flat 20 gives way to the kill value.
    ogre.scratchHealth = 1;
    const std::int32_t worth = b.ai.ValueOfDestroyingMinion(ogre, false, false);
    const AIResult r = b.ai.CurseOfApophis();
    // No positive worth is asserted: the score must equal the kill value whatever it is, and the
    // target must be there too.
    EXPECT_EQ(r.score, worth);
    EXPECT_TRUE(r.hasTarget());
}

TEST(AIBloodDamage, SwallowTakesTheAverageKill) {
    Blood b(
        Json{{"b", {{"field", {{"1", {{"card", "ally_ogre"}}}, {"3", {{"card", "ally_imp"}}}}}}}},
        "Swallow");
    b.entry("bF1").scratchHealth = 5;
    // Different utilities give different kill values, checked below, so an average cannot be
    // mistaken for either one of them.
    b.entry("bF1").valueUtility = 41;
    b.entry("bF3").scratchHealth = 5;
    b.entry("bF3").valueUtility = 20;
    const std::int32_t first = b.ai.ValueOfDestroyingMinion(b.entry("bF1"), false, false);
    const std::int32_t second = b.ai.ValueOfDestroyingMinion(b.entry("bF3"), false, false);
    ASSERT_NE(first, second);
    AIResult r = b.ai.Swallow();
    // Both sides of the comparison divide whole numbers, so an odd sum is rounded the same way.
    EXPECT_EQ(r.score, (first + second) / 2);
    EXPECT_EQ(r.targetSlot, b.ai.GetAnyValidTarget());
    // Allies not worth killing make it not worth using.
    b.entry("bF1").valueUtility = 0;
    // With no utility left in either ally the average is no longer positive, and the handler
    // returns no target.
    b.entry("bF3").valueUtility = 0;
    r = b.ai.Swallow();
    EXPECT_FALSE(r.hasTarget());
}

TEST(AIBloodDamage, RitualSacrificeWeighsBothSidesValues) {
    struct Case {
        int own, enemy;
        std::optional<int> score;
    };
    // 25 - 10 gives 15. An even trade gives 0 and 5 - 30 gives -25, and both must come back as no
    // result.
    for (const Case& c :
         {Case{10, 25, 15}, Case{25, 25, std::nullopt}, Case{30, 5, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.own << " vs " << c.enemy);
        Blood b(Json{{"a", {{"field", {{"1", {{"card", "ally_imp"}}}}}}},
                     {"b", {{"field", {{"3", {{"card", "ally_ogre"}}}}}}}},
                "Ritual Sacrifice");
        b.entry("aF1").valueCurrent = c.own;
        b.entry("bF3").valueCurrent = c.enemy;
        const AIResult r = b.ai.RitualSacrifice();
        EXPECT_EQ(r.score, c.score.value_or(0));
        EXPECT_EQ(r.hasTarget(), c.score.has_value());
    }
}

TEST(AIBloodDamage, ReverseTimeSkipsAnchoredFrozenOrCorruptedAllies) {
    // Pointers to members let one loop body set each trait in turn. A new board for each pass
    // makes sure that one trait alone rules the ally out.
    for (bool AIAttacker::*trait :
         {&AIAttacker::anchor, &AIAttacker::frozen, &AIAttacker::corrupted}) {
        Blood b(Json{{"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}}, "Reverse Time");
        AIAttacker& ogre = b.entry("bF2");
        ogre.*trait = true;
        EXPECT_EQ(b.ai.BestForReverseTime(ogre), 0);
        // Checked through the handler as well, since a measure of 0 must also leave it without a
        // target.
        const AIResult r = b.ai.ReverseTime();
        EXPECT_EQ(r.score, 0);
        EXPECT_FALSE(r.hasTarget());
    }
}

TEST(AIBloodDamage, FalseHopeLeavesAlliesItCannotHurt) {
    struct Case {
        const char* what;
        void (*set)(AIAttacker&);
    };
    // Each entry spoils one condition of an otherwise suitable ogre. The last one sets two fields
    // because reflect matters only when the unit is also due to be damaged.
    const std::vector<Case> zero = {
        {"rebirth", [](AIAttacker& a) { a.rebirth = true; }},
        {"doomed", [](AIAttacker& a) { a.doomed = true; }},
        {"invulnerable", [](AIAttacker& a) { a.invulnerable = true; }},
        {"dead", [](AIAttacker& a) { a.scratchHealth = 0; }},
        {"useless", [](AIAttacker& a) { a.useful = false; }},
        {"burst power", [](AIAttacker& a) { a.burstPower = true; }},
        {"reflects a coming hit",
         [](AIAttacker& a) {
             a.reflect = true;
             a.willBeDamaged = 1;
         }},
    };
    for (const auto& c : zero) {
        SCOPED_TRACE(c.what);
        Blood b(Json{{"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}}, "False Hope");
        AIAttacker& ogre = b.entry("bF2");
        ogre.useful = true;
        ogre.scratchHealth = 8;
        // Applied after the defaults, so that the case can override useful and scratchHealth.
        c.set(ogre);
        EXPECT_EQ(b.ai.BestForFalseHope(ogre), 0);
    }
    // Without strength there is nothing to lose: its worth less 5.
    Blood b(
        Json{{"b",
              {{"field", {{"2", {{"card", "ally_ogre"}, {"set", {{"strengthCurrent", 0}}}}}}}}}},
        "False Hope");
    AIAttacker& ogre = b.entry("bF2");
    ogre.useful = true;
    ogre.scratchHealth = 8;
    // Confirms that the strength set on the board reaches the value the measure reads; otherwise
    // the test could pass through another branch.
    ASSERT_EQ(b.board.card<CardInstanceAttack>("bF2").GetStrengthCurrent(), 0);
    EXPECT_EQ(b.ai.BestForFalseHope(ogre), b.ai.ValueOfDestroyingMinion(ogre, false, false) - 5);
}

// The spores are worth their damage over time, never as much as killing the ally outright.
TEST(AIBloodDamage, SoulSporesStaysBelowTheKill) {
    struct Case {
        int scratchHealth, threat, regenRally, utility;
        bool capped;
    };
    // 2 health gives 10, 1 threat adds 5 and a regenRally of 50 adds 50, while 100 adds nothing.
    // In the last two cases the spores would score 40 and 60, above the kill value, so the result
    // is one less than the kill.
    const std::vector<Case> cases = {
        {2, 0, 0, 400, false},   {2, 1, 0, 400, false}, {2, 0, 50, 400, false},
        {2, 0, 100, 400, false}, {8, 0, 0, 20, true},   {2, 0, 50, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scratchHealth << "/" << c.threat << "/" << c.regenRally
                                        << "/" << c.utility);
        Blood b(Json{{"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}}, "Soul Spores");
        AIAttacker& ogre = b.entry("bF2");
        ogre.useful = true;
        ogre.scratchHealth = c.scratchHealth;
        ogre.highestThreatLevel = c.threat;
        ogre.regenRally = c.regenRally;
        ogre.valueUtility = c.utility;
        const std::int32_t kill = b.ai.ValueOfDestroyingMinion(ogre, false, false);
        const std::int32_t spores =
            5 * (c.scratchHealth + c.threat) + (c.regenRally > 0 && c.regenRally < 100 ? 50 : 0);
        EXPECT_EQ(b.ai.BestForSoulSpores(ogre), c.capped ? kill - 1 : spores);
        const AIResult r = b.ai.SoulSpores();
        // The score is the same in all six cases although the measure differs: it follows from the
        // 3 that SoulSpores passes to BestTarget plus the price, while the measure decides whether
        // there is a target.
        EXPECT_EQ(r.score, 3 + kCost);
        EXPECT_EQ(r.targetSlot, b.slot("bF2"));
        // A doomed ogre scores 0 in the measure, and the handler then has no target either.
        ogre.doomed = true;
        EXPECT_EQ(b.ai.BestForSoulSpores(ogre), 0);
        EXPECT_FALSE(b.ai.SoulSpores().hasTarget());
    }
}

// Killing a non-demon enemy comes first; otherwise the own demon is strengthened when that is
// worth most. Enemy demons are never hurt.
TEST(AIBloodDamage, DemonFlameKillsFirstAndSparesDemons) {
    struct Case {
        const char* what;
        const char* enemySpecification;  // of the enemy ally in slot 2, killable by 4
        bool enemyKilled;
    };
    // The two boards differ only in the enemy's specification. Greater Demon shows that the type
    // is recognised as one word among several.
    const std::vector<Case> cases = {
        {"enemy kill", "Vast", true},
        {"enemy demon", "Greater Demon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Blood b(Json{{"a",
                      {{"field",
                        {{"1", {{"card", "ally_ogre"}, {"set", {{"specification", "Demon"}}}}}}}}},
                     {"b",
                      {{"field",
                        {{"2",
                          {{"card", "ally_ogre"},
                           {"set", {{"specification", c.enemySpecification}}}}}}}}}},
                "Demon Flame", true);
        AIAttacker& demon = b.entry("aF1");
        demon.useful = true;
        // A positive value makes the own demon a candidate in both cases, so the first case shows
        // that a kill is taken ahead of it.
        demon.valueCurrent = 50;
        AIAttacker& enemy = b.entry("bF2");
        enemy.useful = true;
        // Two health would die to 4 damage, so in the second case it is the demon type alone that
        // spares the enemy.
        enemy.scratchHealth = 2;
        enemy.valueUtility = 40;
        const AIResult r = b.ai.DemonFlame();
        if (c.enemyKilled) {
            EXPECT_EQ(r.targetSlot, b.slot("bF2"));
            EXPECT_EQ(r.score, b.ai.ValueOfDestroyingMinion(enemy, false, false));
            continue;
        }
        const std::int32_t strengthened = b.ai.GainPowerHealthScore(demon.cardInstance, 4, 4);
        // Anything up to 9 would be dropped by DemonFlame's final threshold, and the target check
        // below would fail for that reason.
        ASSERT_GT(strengthened, 9);
        EXPECT_EQ(r.targetSlot, b.slot("aF1"));
        EXPECT_EQ(r.score, strengthened);
    }
}

TEST(AIBloodDamage, StillTheSpiritPrefersTheEnemyOnATie) {
    Blood b(Json{{"a", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}},
                 {"b", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}},
            "Still the Spirit", true);
    for (const char* id : {"aF1", "bF1"}) {
        AIAttacker& a = b.entry(id);
        a.scratchHealth = 1;  // no own term from its health
        // Half of the value counts as unbuffed, so 40 contributes 20 to the measure.
        a.buffRatio = 0.5f;
        a.valueCurrent = 40;
    }
    // The enemy's side of the measure is the own one negated.
    EXPECT_EQ(b.ai.BestForStillTheSpirit(b.entry("bF1"), false),
              -b.ai.BestForStillTheSpirit(b.entry("bF1"), true));
    b.entry("bF1").valueCurrent = -40;  // mirrors the own ally's term exactly
    const std::int32_t own = b.ai.BestForStillTheSpirit(b.entry("aF1"), true);
    // The own score must be positive because StillTheSpirit discards 0 and less; the next check
    // then establishes the exact tie.
    ASSERT_GT(own, 0);
    ASSERT_EQ(b.ai.BestForStillTheSpirit(b.entry("bF1"), false), own);
    const AIResult r = b.ai.StillTheSpirit();
    EXPECT_EQ(r.score, own);
    // On equal scores the target is what tells the two sides apart.
    EXPECT_EQ(r.targetSlot, b.slot("bF1"));
}

}  // namespace
}  // namespace qm
