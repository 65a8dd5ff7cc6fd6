// The attack phase through the real queue and playback: its opening, its phase triggers and the
// order and set-up of the slot attacks.
#include <gtest/gtest.h>

#include "battle/flow/actions/action_add_slots_attacks.h"
#include "battle/flow/actions/action_start_attack.h"
#include "battle/flow/attack_fixture.h"
#include "battle/flow/commands/add_slot_attack_commands_command.h"

namespace qm::attacktest {
namespace {

using AttackPhase = AttackFixture;

// The slots of recorded triggers ("TIME slot").
std::vector<std::string> slotsOf(const std::vector<std::string>& triggers) {
    // The cut falls after the first space, so "BEFORE_ATTACK aF4" gives "aF4". An entry without a
    // space would come back whole, since npos + 1 wraps to 0.
    std::vector<std::string> slots;
    for (const auto& t : triggers)
        slots.push_back(t.substr(t.find(' ') + 1));
    return slots;
}

// Both actions are added before the first response is given. The state is then checked between
// that response and runQueue, when the start has taken effect but the phase triggers are not yet
// compared.
TEST_F(AttackPhase, OpeningMarksTheTurnAndRunsDefenceTriggersFirst) {
    load(Json::parse(R"({"a": {"field": {"2": {}}}, "b": {"field": {"1": {}}}})"));
    battle()->actualTurn = 5;
    // An older mark, so the 5 expected below has to come from this attack and not from the board's
    // set-up.
    board.a->lastTurnAttacked = 2;
    battle()->AddAction(std::make_shared<ActionStartAttack>(&controller));
    battle()->AddAction(std::make_shared<ActionBeforeAttackPhase>(&controller));
    // Nothing attacks in this phase, the turn is still marked.
    controller.serviceHandler.HandleExecuteActionResponse(battle());
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_ATTACK_PHASE_START);
    EXPECT_EQ(board.a->lastTurnAttacked, 5);
    EXPECT_EQ(board.b->lastTurnAttacked, 0);
    runQueue();

    // Triggers come for each slot, filled or not, although each side has a single card in its
    // field. The factor 2 relies on both sides having equally many slots.
    ASSERT_EQ(controller.triggers.size(), 2 * board.a->slots.size());
    for (std::size_t i = 0; i < controller.triggers.size(); ++i) {
        // The first half of the list belongs to the defending side b; after it the slot count
        // starts again at 0. With 6 slots a side, entry 2 would be bF2 and entry 8 would be aF2.
        const bool defence = i < board.b->slots.size();
        const std::string side = defence ? "b" : "a";
        const std::size_t slot = defence ? i : i - board.b->slots.size();
        EXPECT_EQ(controller.triggers[i],
                  std::string(defence ? "BEFORE_DEFENSE_PHASE " : "BEFORE_ATTACK_PHASE ") + side +
                      "F" + std::to_string(slot));
    }
}

// The attackers are read back from the BEFORE_ATTACK triggers, so one list proves both who
// attacked and in which order. Four attackers of strength 2 leave the enemy champion at 22, the
// lone attacker of the second case leaves it at 28.
TEST_F(AttackPhase, SlotsAttackFromTheHighestIndexWithTheChampionLast) {
    const Json cases = Json::parse(R"([
      {"name": "slots 1, 3, 4 then the champion",
       "a": {"field": {"1": {}, "3": {}, "4": {}}},
       "attackers": ["aF4", "aF3", "aF1", "aF0"]},
      {"name": "cards that cannot attack are passed over",
       "a": {"field": {"1": {"set": {"frozen": true}}, "2": {"set": {"summoningSickness": true}},
                       "3": {"set": {"still": true}}, "4": {"set": {"strengthRate": 0}},
                       "5": {}}, "champion": {"set": {"frozen": true}}},
       "attackers": ["aF5"]}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        load({{"a", c["a"]}});
        battle()->AddAction(std::make_shared<ActionAddSlotsAttacks>(&controller));
        runQueue();
        const std::vector<std::string> attackers = slotsOf(triggersOf("BEFORE_ATTACK"));
        EXPECT_EQ(attackers, c["attackers"].get<std::vector<std::string>>());
        EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_ATTACK);
        // Every attacker hit the empty lane's champion with strength 2.
        EXPECT_EQ(fighter("bF0").healthCurrent, 30 - 2 * static_cast<int>(attackers.size()));
    }
}

// The first case has lane 3 hit for 4 and kill the blocker of 3 health; the spare point is lost.
// Lane 1 and then the champion each hit bF0 for 2, so 30 becomes 26. In the second case lanes 3
// and 1 take the blocker from 5 to 3 to 1, and only the champion's attack reaches bF0, leaving 28.
TEST_F(AttackPhase, EachLaneChoosesItsDefenderWhenItsTurnComes) {
    // Lanes 3 and 1 face empty slots, so both go to the blocker in slot 2 while it stands.
    const Json cases = Json::parse(R"([
      {"name": "a blocker killed by an earlier lane lets the later lane through",
       "strength": 4, "blockerHealth": 3,
       "defenders": ["bF2", "bF0", "bF0"], "blockerAfter": null, "championAfter": 26},
      {"name": "a blocker that survives the earlier lane stops the later one too",
       "strength": 2, "blockerHealth": 5,
       "defenders": ["bF2", "bF2", "bF0"], "blockerAfter": 1, "championAfter": 28}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        Json layout = Json::parse(R"({"a": {"field": {"1": {}, "3": {}}},
                                      "b": {"field": {"2": {"set": {"blocker": true}}}}})");
        // Indexing creates the missing "set" object of lane 3. Lane 1 and the champion keep the
        // fixture's own strength, which the expected totals count as 2.
        layout["a"]["field"]["3"]["set"]["strengthCurrent"] = c["strength"];
        layout["b"]["field"]["2"]["set"]["healthCurrent"] = c["blockerHealth"];
        load(layout);
        battle()->AddAction(std::make_shared<ActionAddSlotsAttacks>(&controller));
        runQueue();
        // One entry for each attack, in playing order: lane 3, lane 1, then side a's champion.
        EXPECT_EQ(slotsOf(triggersOf("BEFORE_DEFENSE")),
                  c["defenders"].get<std::vector<std::string>>());
        // A dead blocker has left its slot.
        if (c["blockerAfter"].is_null())
            EXPECT_EQ(board.slot("bF2")->card, nullptr);
        else
            EXPECT_EQ(fighter("bF2").healthCurrent, c["blockerAfter"].get<int>());
        EXPECT_EQ(fighter("bF0").healthCurrent, c["championAfter"].get<int>());
    }
}

TEST_F(AttackPhase, SetUpPointsTheCardsAtEachOtherAndTheTriggersRunInOrder) {
    load(Json::parse(R"({"a": {"field": {"2": {"set": {"strengthCurrent": 4}}}},
                         "b": {"field": {"2": {"set": {"healthCurrent": 9, "maxHealth": 9}}}}})"));
    // The null defender leaves the choice to the rules, which are expected to pick the card facing
    // the attacker in slot 2.
    auto command = std::make_shared<AddSlotAttackCommandsCommand>(
        controller, battle(), board.slot("aF2"), nullptr, false);
    controller.serviceHandler.AddCommand(command, battle());
    runQueue();
    auto& attacker = fighter("aF2");
    EXPECT_EQ(attacker.lastAttackTarget, "bF2c");
    // An ASSERT, because the next line dereferences the pointer and must not run on null.
    ASSERT_TRUE(attacker.lastAttackSlot.get());
    EXPECT_EQ(*attacker.lastAttackSlot.get()->id, "bF2");
    ASSERT_TRUE(fighter("bF2").lastAttackerSlot.get());
    EXPECT_EQ(*fighter("bF2").lastAttackerSlot.get()->id, "aF2");
    // The full list fixes the order: the defender's BECOME_DAMAGED comes before the attacker's
    // ATTACK_DAMAGE, and the attacker's closing triggers come before the defender's.
    EXPECT_EQ(controller.triggers,
              (std::vector<std::string>{"BEFORE_ATTACK aF2", "BEFORE_DEFENSE bF2",
                                        "BECOME_DAMAGED bF2", "ATTACK_DAMAGE aF2",
                                        "AFTER_ATTACK aF2", "AFTER_ATTACK_OR_DAMAGE_TAKEN aF2",
                                        "AFTER_DEFENSE bF2", "AFTER_ATTACK_OR_DAMAGE_TAKEN bF2"}));
    // The blow takes 4 from 9, and none of it passes on to the champion behind.
    EXPECT_EQ(fighter("bF2").healthCurrent, 5);
    EXPECT_EQ(fighter("bF0").healthCurrent, 30);
}

// Both commands are given the slot and not the card in it, so what matters is what the slot holds
// when they run.
TEST_F(AttackPhase, AnEmptiedDefenderSlotResolvesToNothing) {
    load(Json::parse(R"({"a": {"field": {"2": {}}}, "b": {"field": {"2": {}}}})"));
    controller.serviceHandler.AddCommand(
        std::make_shared<SetupSlotAttackCommand>(controller, battle(), board.slot("aF2"),
                                                 board.slot("bF2")),
        battle());
    // The card goes after the set-up has been handed over and before the attack is. The attack
    // then meets an empty fixed slot and is dropped: it does not turn to the champion, who keeps
    // 30.
    board.slot("bF2")->card.reset();
    controller.serviceHandler.AddCommand(std::make_shared<RunSlotAttackCommand>(
                                             controller, battle(), 2, board.slot("bF2"), 0, false),
                                         battle());
    runQueue();
    EXPECT_EQ(fighter("bF0").healthCurrent, 30);
    EXPECT_TRUE(controller.triggers.empty());
}

}  // namespace
}  // namespace qm::attacktest
