/*
 * Checks the actions that change a champion's mana and blood, a card's mana cost and an
 * equipment's blood cost. A test writes the starting value into the card, runs the action through
 * runs() and compares the card with what the headless screen shows, since both must agree. Blood
 * is kept in the champion's skillCurrent. Most actions are constructed directly; the last two
 * tests take the path of the ability templates, makeAbilityAction followed by Init with a target
 * slot.
 */
#include <gtest/gtest.h>

#include "battle/flow/actions/action_champion_gained_mana.h"
#include "battle/flow/actions/action_gain_skill.h"
#include "battle/flow/actions/action_mana_drain.h"
#include "battle/flow/actions/action_modify_blood_cost.h"
#include "battle/flow/actions/action_reduce_mana_cost.h"
#include "battle/flow/actions/action_set_mana.h"
#include "battle/flow/actions/action_skill_drain.h"
#include "battle/flow/actions/state_action_fixture.h"
#include "battle/flow/battle_turn_rules.h"
#include "battle/rules/abilities/ability_template.h"
#include "battle/rules/state/castable_cards.h"
#include "engine/log_capture.h"

namespace qm::statetest {
namespace {

class ManaBloodTest : public StateActionTest {
  protected:
    void SetUp() override { build(Json::object()); }
    CardInstanceChampion& champion(GameUser* side) { return *side->champion(); }
    // The screen stores its values under "is this the player", not under side a or b, so the index
    // is worked out from the battle.
    bool isPlayer(GameUser* side) { return battle().GetPlayer() == side; }
};

TEST_F(ManaBloodTest, GainedManaStopsAtTheFixedCapWhateverTheBattlesMaximum) {
    struct Case {
        int current;
        int gain;
        int expected;
    };
    // Turn-start gains (cumulative: 3 + 2, 9 + 1, an upkeep over the income 1 - 1) and ability
    // gains beyond the cap.
    const Case cases[] = {{3, 2, 5}, {9, 1, 10}, {1, -1, 0}, {90, 30, 100}, {100, 5, 100}};
    // One board serves all cases because each overwrites manaCurrent first. For example 90 + 30
    // would be 120 and stops at 100, while 1 - 1 ends at 0.
    for (const Case& c : cases) {
        GameUser* side = board.b;
        champion(side).manaCurrent = c.current;
        ActionChampionGainedMana gain(ctx.get(), side->championShared(), c.gain);
        EXPECT_TRUE(runs(gain));
        EXPECT_EQ(champion(side).manaCurrent, c.expected);
        EXPECT_EQ(screen.mana[isPlayer(side)], c.expected);
        // The effect is expected in every case, also when the net gain is negative or the champion
        // is already at the cap.
        EXPECT_EQ(screen.effectsPlayed.back(), "Generic/GainMana");
    }
}

TEST_F(ManaBloodTest, SetManaCapsAtTheBattlesMaximumShowsTheIncomeAndRefusesNegatives) {
    // Read from the rules, so the test holds for whatever maximum this battle has: asking for two
    // more must give exactly the maximum.
    const int maxMana = BattleTurnRules::GetMaxMana(battle());
    GameUser* side = board.a;
    champion(side).manaCurrent = 4;
    ActionSetMana over(ctx.get(), side, maxMana + 2, 7);
    EXPECT_TRUE(runs(over));
    EXPECT_EQ(champion(side).manaCurrent, maxMana);
    // The income is passed separately from the mana and is shown as given, even when the mana
    // itself was capped.
    EXPECT_EQ(screen.manaIncome[isPlayer(side)], 7);

    // Non-cumulative turn start whose upkeep exceeds the income: 0, showing the income.
    ActionSetMana spent(ctx.get(), side, 0, 5);
    EXPECT_TRUE(runs(spent));
    EXPECT_EQ(champion(side).manaCurrent, 0);
    EXPECT_EQ(screen.manaIncome[isPlayer(side)], 5);

    // Capturing starts after the valid runs, so the log holds lines of the two refused actions
    // alone.
    engine::LogCapture log;
    ActionSetMana negative(ctx.get(), side, -1, 3);
    ActionSetMana nobody(ctx.get(), nullptr, 2, 3);
    // A refused action still has to complete; one that did not would hold up the playback behind
    // it.
    EXPECT_TRUE(runs(negative));
    EXPECT_TRUE(runs(nobody));
    // Both refused actions carried an income of 3, so the 5 still on display proves that they left
    // before touching the screen.
    EXPECT_EQ(champion(side).manaCurrent, 0);
    EXPECT_EQ(screen.manaIncome[isPlayer(side)], 5);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("[ActionSetMana]: negative mana is invalid (-1)"), std::string::npos);
    EXPECT_NE(lines[1].find("[ActionSetMana]: gameUser is null"), std::string::npos);
}

TEST_F(ManaBloodTest, DrainsStopAtZeroAndFlashTheirSpending) {
    struct Case {
        bool mana;
        int current;
        int cost;
        int expected;
        bool flashed;
    };
    const Case cases[] = {
        {true, 5, 3, 2, true},  {true, 2, 9, 0, true},
        {true, 4, 0, 4, false}, {false, 5, 3, 2, true},
        {false, 2, 9, 0, true}, {false, 4, 0, 4, true}};  // blood flashes also for 0
    // A cost above the current value empties the pool: 2 - 9 gives 0, not -7. The `mana` flag
    // selects the action, and with it the field and the display that are compared.
    for (const Case& c : cases) {
        GameUser* side = board.a;
        // The effects are compared as a whole list, so those of the previous case must go first.
        screen.effectsPlayed.clear();
        if (c.mana) {
            champion(side).manaCurrent = c.current;
            // The mana drain takes the champion itself, while the blood drain below takes the side
            // and finds its champion.
            ActionManaDrain drain(ctx.get(), champion(side), c.cost);
            EXPECT_TRUE(runs(drain));
            EXPECT_EQ(champion(side).manaCurrent, c.expected);
            EXPECT_EQ(screen.mana[isPlayer(side)], c.expected);
        } else {
            champion(side).skillCurrent = c.current;
            ActionSkillDrain drain(ctx.get(), side, c.cost);
            EXPECT_TRUE(runs(drain));
            EXPECT_EQ(champion(side).skillCurrent, c.expected);
            EXPECT_EQ(screen.blood[isPlayer(side)], c.expected);
        }
        EXPECT_EQ(screen.effectsPlayed,
                  c.flashed ? std::vector<std::string>{c.mana ? "Generic/SpendMana"
                                                              : "Generic/SpendBlood"}
                            : std::vector<std::string>{});
    }
}

TEST_F(ManaBloodTest, BloodGainedWhileTheAbilitiesAreHiddenChangesTheDisplayWithoutAnEffect) {
    GameUser* side = board.b;
    champion(side).skillCurrent = 1;
    // The flag belongs to one side's display; the blood itself still rises, here 1 + 2 = 3.
    screen.bloodAbilitiesHidden[isPlayer(side)] = true;
    ActionGainSkill hidden(ctx.get(), side, 2);
    EXPECT_TRUE(runs(hidden));
    EXPECT_EQ(champion(side).skillCurrent, 3);
    EXPECT_EQ(screen.blood[isPlayer(side)], 3);
    EXPECT_TRUE(screen.effectsPlayed.empty());

    screen.bloodAbilitiesHidden[isPlayer(side)] = false;
    // A negative gain is a loss that stops at 0: 3 - 7 would be -4. With the abilities visible
    // again it plays the same effect as a gain.
    ActionGainSkill loss(ctx.get(), side, -7);
    EXPECT_TRUE(runs(loss));
    EXPECT_EQ(champion(side).skillCurrent, 0);
    EXPECT_EQ(screen.effectsPlayed, std::vector<std::string>{"Generic/GainBlood"});
}

TEST_F(ManaBloodTest, TemplateMadeManaAndBloodActionsFindTheirChampionFromTheTargetSlot) {
    const auto* gainMana =
        AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::GAIN_MANA);
    // The kind given to the factory decides what happens, not the template: both actions get the
    // GAIN_MANA template, yet one adds mana and the other takes blood.
    auto gain = makeAbilityAction(BattleActionKind::ActionChampionGainedMana, *ctx);
    auto drain = makeAbilityAction(BattleActionKind::ActionSkillDrain, *ctx);
    champion(board.b).manaCurrent = 1;
    champion(board.b).skillCurrent = 4;
    // The value 3 comes first and the slot names the target, so b's champion goes from 1 to 4 mana
    // and from 4 to 1 blood.
    gain->Init(3, gainMana, false, board.slot("bF0"), board.a, board.b, nullptr);
    drain->Init(3, gainMana, false, board.slot("bF0"), board.a, board.b, nullptr);
    // The factory hands out the AbilityAction side of the object. PlayableAction is a separate
    // base, so reaching it takes a dynamic_cast across the two.
    EXPECT_TRUE(runs(*dynamic_cast<PlayableAction*>(gain.get())));
    EXPECT_TRUE(runs(*dynamic_cast<PlayableAction*>(drain.get())));
    EXPECT_EQ(champion(board.b).manaCurrent, 4);
    EXPECT_EQ(champion(board.b).skillCurrent, 1);
}

TEST_F(ManaBloodTest, CostChangesHaveNoFloorAndBloodCostsNeedAnEquipment) {
    // Replaces the default board from SetUp, because this test needs a hand card of known cost and
    // an ally on the field.
    build({{"a",
            {{"hand", {{"0", {{"id", "h"}, {"set", {{"manaCost", 2}}}}}}},
             {"field", {{"1", {{"id", "ally"}}}}}}}});
    const auto* reduce =
        AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::REDUCE_MANA_COST);
    auto cheaper = makeAbilityAction(BattleActionKind::ActionReduceManaCost, *ctx);
    cheaper->Init(5, reduce, false, board.slot("aH0"), board.a, board.b, nullptr);
    EXPECT_TRUE(runs(*dynamic_cast<PlayableAction*>(cheaper.get())));
    // 2 - 5 = -3 is kept and shown as it is, with no stop at 0.
    EXPECT_EQ(card<CardInstance>("aH0").manaCost, -3);
    EXPECT_EQ(screen.shownManaCost["h"], -3);

    CardSlotPtr equipmentSlot = board.a->equipmentSlots.front();
    auto equipment = equipmentSlot->equipment();
    ASSERT_NE(equipment, nullptr);
    // The spec sets no blood cost, so the starting value is remembered and the results are
    // compared relative to it.
    const int cost = equipment->bloodCost;
    const auto* blood =
        AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::INCREASE_BLOOD_COST);
    // The order matters: the change must be applied before it is taken back. The restore is a new
    // action, so it needs the same value 2 to arrive at the old cost.
    for (bool restore : {false, true}) {
        auto change = makeAbilityAction(BattleActionKind::ActionModifyBloodCost, *ctx);
        change->Init(2, blood, restore, equipmentSlot, board.a, board.b, nullptr);
        EXPECT_TRUE(runs(*dynamic_cast<PlayableAction*>(change.get())));
        EXPECT_EQ(equipment->bloodCost, restore ? cost : cost + 2);
    }
    // One refresh for the change and one for the restore, both for the side that owns the
    // equipment.
    EXPECT_EQ(screen.bloodAbilityRefreshes,
              (std::vector<std::int64_t>{board.a->userId(), board.a->userId()}));
    EXPECT_EQ(screen.availableActionsRefreshes, 2);

    engine::LogCapture log;
    auto onAlly = makeAbilityAction(BattleActionKind::ActionModifyBloodCost, *ctx);
    // The slot holds an ordinary ally, so the action has no blood cost to change; it logs that and
    // completes.
    onAlly->Init(2, blood, false, board.slot("aF1"), board.a, board.b, nullptr);
    EXPECT_TRUE(runs(*dynamic_cast<PlayableAction*>(onAlly.get())));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("The target slot is not an equipment."), std::string::npos);
}

}  // namespace
}  // namespace qm::statetest
