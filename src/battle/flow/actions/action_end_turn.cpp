#include "battle/flow/actions/action_end_turn.h"

#include "battle/flow/battle_controller.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionEndTurn::ActionEndTurn(BattleFlowContext* battleController)
    : PlayableAction(battleController) {}

void ActionEndTurn::Execute() {
    auto* controller = dynamic_cast<BattleController*>(battleController);
    GameInstance* instance =
        gameInstance ? gameInstance : (controller ? controller->gameInstance.get() : nullptr);
    if (!controller || !instance) {
        Logger::warn("ActionEndTurn", "No battle to end the turn of.");
        ActionFinished();
        return;
    }
    controller->SetBattleState(BattleState::STATE_TURN_FINISHED);
    GameUser* ending = instance->GetUserOfTurn();
    GameUser* enemy = instance->GetEnemyOfTurn();
    // Both at the head: the hand's triggers land in front of the field's and run first.
    AbilityLifeCycleController::RunAbilitiesIn(*controller, ExecutionTime::END_TURN, *instance,
                                               ending, enemy, nullptr, true, nullptr);
    AbilityLifeCycleController::RunAbilitiesInHand(*controller, ExecutionTime::END_TURN_HAND,
                                                   *instance, ending, enemy, nullptr, true);
    // The queued triggers find their side through their slots, so they still act for the side
    // that ended its turn.
    instance->SwitchTurn();
    ActionFinished();
}

}  // namespace qm
