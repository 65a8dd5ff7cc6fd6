/*
 * Hands the equipment and its slot to GameService for whoever has the turn when the command
 * executes, not when it was built.
 */
#include "battle/flow/commands/summon_equipment_command.h"

#include "battle/flow/commands/rules_context.h"
#include "battle/flow/game_service.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

SummonEquipmentCommand::SummonEquipmentCommand(BattleFlowContext& controller,
                                               std::shared_ptr<EquipmentInstance> item,
                                               CardSlotPtr target)
    : BattleCommand(controller), equipment(std::move(item)), targetSlot(std::move(target)) {}

void SummonEquipmentCommand::Execute() {
    // Lacking a controller or game instance, the command does nothing but still finishes, so the
    // queue can move on.
    if (BattleController* controller = battleControllerOf(battleController);
        controller && gameInstance)
        GameService::ExecuteEquipment(*controller, equipment, targetSlot,
                                      gameInstance->GetUserOfTurn());
    Finish();
}

}  // namespace qm
