/*
 * Checks the decision to spend blood at three levels and the bonuses for playing other cards. The
 * price range is tested as a pure function with exact numbers, then ConsiderBloodAbilities is run
 * many times under fixed seeds to compare the share of accepted draws, and Think is run to see
 * that the chosen ability and its target reach the final move. The bonus test is a table: each
 * case sets up a fresh board, runs the preanalysis and compares three sums.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/opponent/ai_analysis_fixture.h"
#include "battle/opponent/ai_blood_price.h"
#include "battle/rules/state/castable_cards.h"
#include "core/user/user_champion.h"
#include "engine/random.h"

namespace qm {
namespace {

using fixture::AnalysisBattle;
using fixture::bloodAbility;

TEST(AIBloodPrice, RangeFollowsTheBloodLeftAndTheOtherAbilities) {
    struct Case {
        const char* label;
        std::int32_t blood, cost, mostExpensive, count;
        bool lowHealth, bloodRite;
        std::int32_t low, high;
    };
    // The first three rows differ in one flag each. Low health takes 5 off the lower price per
    // blood, 12 to 7, so low goes from 24 to 14; Blood Rite takes 10 off the upper one, 24 to 14,
    // so high goes from 48 to 28. For the only ability, lower is 13 - 5 - 4 = 4 and upper 26 - 4 =
    // 22, times 3 blood. In the last row both prices hit their floors of 1 and 2, and the minimum
    // of 10 sets the high end.
    const Case cases[] = {
        {"2 blood, abilities of 2 and 3, using the 2", 2, 2, 3, 2, false, false, 24, 48},
        {"the same below 15 percent health", 2, 2, 3, 2, true, false, 14, 48},
        {"the same fed by Blood Rite", 2, 2, 3, 2, false, true, 24, 28},
        {"a free ability", 2, 0, 3, 2, false, false, 0, 10},
        {"the only ability, not affordable twice", 3, 3, 3, 1, false, false, 12, 66},
        {"blood left for the dearest but one", 3, 1, 3, 2, false, false, 1, 24},
        {"plenty of blood left", 7, 2, 2, 2, false, false, 2, 32},
        {"a flood of blood", 10, 2, 2, 1, false, false, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const BloodPriceRange r =
            bloodPriceRange(c.blood, c.cost, c.mostExpensive, c.count, c.lowHealth, c.bloodRite);
        EXPECT_EQ(r.low, c.low);
        EXPECT_EQ(r.high, c.high);
    }
}

// Side a's champion: 2 blood, "Ancestral Revenge" for 2 (its net score is 0 beside another
// usable ability) and a second ability for 3; every level unlocks three blood abilities.
struct BloodUse : AnalysisBattle {
    BloodUse() : AnalysisBattle(Json{{"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}}) {
        auto& hero = champion("a");
        fixture::addContentList(
            "ChampionAscension",
            Json::array({{{"idString", "asc"}, {"level", hero.level}, {"equipments", 3}}}).dump());
        // Called after the content is added and again on destruction, so the static state is
        // renewed for this fixture and not left set for later tests.
        ChampionAscension::reset();
        hero.skillCurrent = 2;
        // The order matters to the tests, which expect the affordable ability at index 0. The
        // second one, at 3, is beyond the 2 blood but still raises the dearest price.
        hero.equipmentInstances = {bloodAbility(*this, "Ancestral Revenge", 2),
                                   bloodAbility(*this, "Tower Shield", 3)};
    }
    ~BloodUse() { ChampionAscension::reset(); }
};

// Counts how often the same choice is accepted. The range is the one of the first two rows of the
// price table, so only the draw varies between rounds.
TEST(AIBloodAbilitiesUse, ThePriceTestAcceptsByTheDrawnNumber) {
    struct Case {
        const char* label;
        std::int32_t healthCurrent;    // of 30
        int acceptedMin, acceptedMax;  // of 480 draws
    };
    // Accepted when 0 + 26 reaches the draw: 3 in 24 numbers from [24, 48), 13 in 34 from
    // [14, 48) below 15 percent health.
    const Case cases[] = {
        {"healthy", 30, 30, 90},
        {"below 15 percent health", 4, 150, 215},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BloodUse t;
        // 4 of 30 is a ratio of about 0.133, just under the limit of 0.15.
        t.champion("a").healthCurrent = c.healthCurrent;
        t.champion("a").maxHealth = 30;
        // A fixed seed makes the accepted count repeatable.
        engine::Random::seed(17);
        int accepted = 0;
        for (int i = 0; i < 480; ++i) {
            const auto r = t.ai.ConsiderBloodAbilities(false);
            if (!r)
                continue;
            ++accepted;
            // An accepted result is the affordable ability, with its net score of 0 and not the 26
            // used in the comparison.
            EXPECT_EQ(r->equipmentToPlay, t.champion("a").equipmentInstances[0]);
            EXPECT_EQ(r->score, 0);
            EXPECT_TRUE(r->hasTarget());
        }
        // Both abilities are counted although one is out of reach; with a count of 1, "Ancestral
        // Revenge" would not net 0 and the odds above would not hold.
        EXPECT_EQ(t.ai.equipmentCount, 2);
        EXPECT_EQ(t.ai.mostExpensiveEquipment, 3);
        EXPECT_GE(accepted, c.acceptedMin);
        EXPECT_LE(accepted, c.acceptedMax);
        // The price draw, like the target pick, leaves the battle's own generator untouched.
        EXPECT_EQ(t.controller.rng->getIntsCount(), 0);
    }
}

TEST(AIBloodAbilitiesUse, NothingToUseInTheOtherPassOrWithoutAffordableAbilities) {
    BloodUse t;
    // There is blood to spend, but neither ability belongs to the deferred pass.
    EXPECT_FALSE(t.ai.ConsiderBloodAbilities(true));
    // With 1 blood, both prices, 2 and 3, are out of reach.
    t.champion("a").skillCurrent = 1;
    EXPECT_FALSE(t.ai.ConsiderBloodAbilities(false));
}

TEST(AIBloodAbilitiesUse, TheChosenAbilityKeepsItsOwnTargetInTheMove) {
    // "Trigger" nets 1000 at the first legal slot; "Ancestral Revenge" nets 0 at a random one.
    // Whichever comes first, the move is "Trigger" aimed where its valuation aimed it.
    for (const bool triggerFirst : {true, false}) {
        SCOPED_TRACE(triggerFirst ? "Trigger first" : "Trigger second");
        BloodUse t;
        // Both cost 1, so 2 blood pays for either. The price range then ends at 24, and a net 1000
        // plus 13 passes every draw, which is why a result can be asserted for each seed.
        auto trigger = bloodAbility(t, "Trigger", 1);
        auto revenge = bloodAbility(t, "Ancestral Revenge", 1);
        auto& abilities = t.champion("a").equipmentInstances;
        abilities = triggerFirst ? std::vector<EquipmentPtr>{trigger, revenge}
                                 : std::vector<EquipmentPtr>{revenge, trigger};
        // The preanalysis and the evaluation of "Trigger" have to come first, since the legal
        // targets depend on the card being valued.
        t.ai.DoPreanalysis();
        t.ai.StartEvaluationFresh(trigger);
        const CardSlotPtr aimed = t.ai.GetAnyValidTarget();
        ASSERT_NE(aimed, nullptr);
        std::set<const CardSlot*> revengeSlots;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            engine::Random::seed(seed);
            const auto r = t.ai.ConsiderBloodAbilities(false);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->equipmentToPlay, trigger);
            EXPECT_EQ(r->targetSlot, aimed);
            // Records where the losing ability would aim. Its slot has to vary over the seeds, or
            // a mixed-up target could go unnoticed.
            revengeSlots.insert(t.ai.ScoreEquipment(revenge, false).targetSlot.get());
            // Seeded again because the calls above have used random numbers; Think then starts
            // from the same state as the direct call did.
            engine::Random::seed(seed);
            const GameMessagePtr move = t.ai.Think(nullptr);
            ASSERT_NE(move, nullptr);
            EXPECT_EQ(move->messageType, GameMessageType::BLOOD_ABILITY);
            EXPECT_EQ(move->cardInstance, trigger);
            EXPECT_EQ(move->slot, aimed);
        }
        // The other ability's slot would have shown.
        EXPECT_GT(revengeSlots.size(), 1u);
    }
}

// One row of the bonus table: spec is the board as JSON, setup changes it before the analysis, and
// the last three numbers are the expected sums.
struct BonusCase {
    const char* label;
    const char* spec;
    std::function<void(AnalysisBattle&)> setup;
    std::int32_t card, sorcery, minion;
};

TEST(AIPlaySpellBonus, BloodAbilitiesHandsAndReactionsOfTheField) {
    const auto reaction = [](const char* templateName, const char* time,
                             const char* name = "Reaction") {
        // Captured by value, because the returned function is called after the arguments of the
        // helper are gone.
        return [=](AnalysisBattle& t) { t.give("aF1", name, templateName, time); };
    };
    const auto withBlood = [](const char* side, const char* name) {
        return [=](AnalysisBattle& t) { fixture::grantBloodAbility(*t.board.side(side), name); };
    };
    // Puts the reaction on the own side and sets the champion's health out of 10, to reach the
    // three outcomes: full, reduced and nearly dead.
    const auto smiteAt = [](std::int32_t health) {
        return [=](AnalysisBattle& t) {
            t.give("aF1", "Channel-Smite", "DAMAGE", "SPELL_PLAYED_ENEMY");
            t.champion("a").maxHealth = 10;
            t.champion("a").healthCurrent = health;
        };
    };
    const char* one = R"({"a": {"field": {"1": {}}}})";
    // Side b: a 3-health ally facing nothing (it lives and is useful) and a 0-strength one.
    const char* enemies =
        R"({"a": {"field": {"1": {}}}, "b": {"field": {"3": {"set": {"healthCurrent": 3}},
                                                   "4": {"set": {"strengthCurrent": 0}}}}})";
    // Setups that capture by reference use the helpers above, which live until the test ends. Most
    // rows change one thing on the board, so a failing label points at one branch.
    const BonusCase cases[] = {
        {"nothing", one, [](AnalysisBattle&) {}, 0, 0, 0},
        {"Apollo's Quiver comes first", one,
         [&](AnalysisBattle& t) {
             // Both sides get an ability that counts by itself. A sorcery sum of 0 shows that the
             // chain stopped at the first one.
             withBlood("a", "Apollo's Quiver")(t);
             withBlood("b", "Mana Burn")(t);
         },
         1, 0, 0},
        {"an enemy Defile", one, withBlood("b", "Defile"), 0, -1, 0},
        {"Runic Charge", one, withBlood("a", "Runic Charge"), 0, 1, 0},
        {"Golden Bridle", one, withBlood("a", "Golden Bridle"), 0, 0, 1},
        {"an enemy Annihilate against one ally", one, withBlood("b", "Annihilate"), 0, 0, 2},
        {"an enemy Siren against two allies", R"({"a": {"field": {"1": {}, "2": {}}},
                                                  "b": {"field": {"4": {}}}})",
         [](AnalysisBattle& t) { fixture::renameCard(*t.board.slot("bF4")->card, "Siren"); }, 0, 0,
         1},
        {"an enemy Annihilate against no ally", R"({})", withBlood("b", "Annihilate"), 0, 0, -1},
        {"a hand ally reacting to own sorceries", R"({"a": {"hand": {"0": {}, "1": {}}}})",
         [](AnalysisBattle& t) { t.give("aH1", "Echo", "DRAW", "SPELL_PLAYED_FRIENDLY"); }, 0, -1,
         0},
        {"a sorcery reaction that damages the enemy allies", enemies,
         reaction("DAMAGE", "SPELL_PLAYED_FRIENDLY"), 0, 2, 0},
        {"the same counting only strong allies", enemies,
         [&](AnalysisBattle& t) {
             reaction("DAMAGE", "SPELL_PLAYED_FRIENDLY")(t);
             // The flag goes on the ability attached last, so the reaction has to be given first.
             // It drops the enemy at 0 strength from the count, 2 to 1.
             t.board.slot("aF1")->card->attachedAbilities.back()->ability->calculatedEveryTime =
                 true;
         },
         0, 1, 0},
        {"Meteor Storm: killed and hit enemies less own hit allies", enemies,
         reaction("DAMAGE", "SPELL_PLAYED_FRIENDLY", "Meteor Storm"), 0, 2 - 1, 0},
        {"Meteor Storm with no enemy", one,
         reaction("DAMAGE", "SPELL_PLAYED_FRIENDLY", "Meteor Storm"), 0, -1, 0},
        {"a sorcery reaction that heals hurt allies", R"({"a": {"field": {"1": {}, "2": {"set":
            {"healthCurrent": 1}}}}})",
         reaction("HEAL", "SPELL_PLAYED_FRIENDLY"), 0, 1, 0},
        {"Spellblade", one,
         [&](AnalysisBattle& t) {
             // The branch looks at the card's name, so the card is renamed while the ability keeps
             // the name "Reaction".
             fixture::renameCard(*t.board.slot("aF1")->card, "Spellblade");
             reaction("GAIN_STRENGTH", "SPELL_PLAYED_FRIENDLY")(t);
         },
         0, 1, 0},
        {"conjuring with 8 mana", one,
         [&](AnalysisBattle& t) {
             reaction("CONJURE", "SPELL_PLAYED_FRIENDLY")(t);
             // Exactly at the limit: 1 for conjuring and 1 more for the mana, with room in the
             // hand.
             t.champion("a").manaCurrent = 8;
         },
         0, 2, 0},
        {"conjuring with 7 mana", one,
         [&](AnalysisBattle& t) {
             reaction("CONJURE", "SPELL_PLAYED_FRIENDLY")(t);
             // One below the limit, so the second point is missing.
             t.champion("a").manaCurrent = 7;
         },
         0, 1, 0},
        {"a blood drain on own sorceries while the enemy has blood", one,
         [&](AnalysisBattle& t) {
             reaction("LOSE_BLOOD", "SPELL_PLAYED_FRIENDLY")(t);
             // A single blood is enough, as the condition is more than 0; the next row takes it
             // away.
             t.champion("b").skillCurrent = 1;
         },
         0, 1, 0},
        {"a blood drain on own sorceries against no blood", one,
         [&](AnalysisBattle& t) {
             reaction("LOSE_BLOOD", "SPELL_PLAYED_FRIENDLY")(t);
             t.champion("b").skillCurrent = 0;
         },
         0, 0, 0},
        {"a health loss on own sorceries facing a useful enemy",
         R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {}}}})",
         reaction("LOSE_HEALTH", "SPELL_PLAYED_FRIENDLY"), 0, 1, 0},
        {"a health loss on own sorceries facing nothing", one,
         reaction("LOSE_HEALTH", "SPELL_PLAYED_FRIENDLY"), 0, 0, 0},
        {"Apollo's health loss on own sorceries", one,
         [&](AnalysisBattle& t) {
             // Slot 1 of side b is empty, so the point comes from the name alone; the row above
             // gets 0 on the same board.
             fixture::renameCard(*t.board.slot("aF1")->card, "Apollo");
             reaction("LOSE_HEALTH", "SPELL_PLAYED_FRIENDLY")(t);
         },
         0, 1, 0},
        {"mana on own sorceries; no evasion for a card that evades (its model reads the ability)",
         R"({"a": {"field": {"1": {}, "2": {}}}})",
         [](AnalysisBattle& t) {
             // The point comes from "Spark" alone. "Blur" adds nothing, since its card already
             // counts as evading.
             t.give("aF1", "Spark", "GAIN_MANA", "SPELL_PLAYED_FRIENDLY");
             t.give("aF2", "Blur", "EVADE", "SPELL_PLAYED_FRIENDLY");
         },
         0, 1, 0},
        {"a draw on each own ally played", one, reaction("DRAW", "ALLY_PLAYED_FRIENDLY"), 0, 0, 1},
        {"a health loss on each own ally played", one,
         reaction("LOSE_HEALTH", "ALLY_PLAYED_FRIENDLY"), 0, 0, -1},
        {"an own Channel-Smite on every card played", one,
         reaction("DAMAGE", "CARD_PLAYED_FRIENDLY", "Channel-Smite"), 1, 0, 0},
        {"a blood loss on every enemy card", one,
         [&](AnalysisBattle& t) {
             reaction("LOSE_BLOOD", "CARD_PLAYED_ENEMY")(t);
             // The loss counts only while the own champion has blood to lose.
             t.champion("a").skillCurrent = 1;
         },
         -1, 0, 0},
        {"Channel-Smite at full health", one, smiteAt(10), 0, -1, 0},
        {"Channel-Smite at half health", one, smiteAt(5), 0, -5, 0},
        {"Channel-Smite at 2 health", R"({"a": {"field": {"1": {}}, "hand": {"0": {}}}})",
         [&](AnalysisBattle& t) {
             // The ally in hand takes 1 off before the field is read. The expected -10, not -11,
             // shows that the low health case sets the sum instead of lowering it.
             smiteAt(2)(t);
             t.give("aH0", "Echo", "DRAW", "SPELL_PLAYED_FRIENDLY");
         },
         0, -10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalysisBattle t(Json::parse(c.spec));
        // Has to run before the preanalysis, whose models read abilities and health from the
        // cards; a later change would not reach them.
        c.setup(t);
        t.ai.DoPreanalysis();
        // Side a is the side whose turn the AI plays here, so its own field and hand are the ones
        // that earn the bonuses.
        const PlaySpellBonus b = t.ai.CalculatePlaySpellBonus(t.board.a);
        EXPECT_EQ(b.cardBonus, c.card);
        EXPECT_EQ(b.sorceryBonus, c.sorcery);
        EXPECT_EQ(b.minionBonus, c.minion);
    }
}

}  // namespace
}  // namespace qm
