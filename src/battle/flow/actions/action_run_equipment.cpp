/*
 * Carries out one use of an equipment card through the hooks that ActionEquipmentUseBase asks for:
 * who plays, which card, which target, and whether the parameters suffice. The use itself logs the
 * move, queues the blood payment, stamps the turn and then appends the ability runs.
 */
#include "battle/flow/actions/action_run_equipment.h"

#include "battle/flow/actions/action_skill_drain.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

ActionRunEquipment::ActionRunEquipment(BattleFlowContext* controller,
                                       std::shared_ptr<EquipmentInstance> equipment,
                                       CardSlotPtr target, GameUser* gameUserCaster)
    : ActionEquipmentUseBase(controller, "ActionRunEquipment",
                             "Insufficient parameters to run the equipment.", false),
      gameUser(gameUserCaster),
      equipInstance(std::move(equipment)),
      targetSlot(std::move(target)) {}

CastableInstance* ActionRunEquipment::usedCard() const {
    return equipInstance.get();
}

bool ActionRunEquipment::hasParameters() const {
    return gameUser && targetSlot && equipInstance && equipInstance->equipment;
}

std::string ActionRunEquipment::ToString() const {
    return "ActionRunEquipment(" + (equipInstance ? equipInstance->id : std::string()) + ")";
}

// Relies on the conditions in hasParameters, since the equipment and the slot are dereferenced
// here without another test. Without a battle nothing is paid or stamped; without a rules context
// only the log entry is left out.
void ActionRunEquipment::runUse() {
    GameInstance* instance = battle();
    auto* rules = dynamic_cast<BattleContext*>(battleController);
    if (!instance)
        return;
    if (rules)
        instance->log.addMove(*rules, *equipInstance, *targetSlot, userIsLocal());
    // The payment is an action of its own, added ahead of the abilities; a cost of 0 adds none.
    if (equipInstance->bloodCost > 0)
        instance->AddAction(std::make_shared<ActionSkillDrain>(battleController, gameUser,
                                                               equipInstance->bloodCost));
    equipInstance->lastTurnActivated = instance->actualTurn;
    appendAbilityRuns(*equipInstance, targetSlot);
}

}  // namespace qm
