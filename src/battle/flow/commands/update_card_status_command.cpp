/*
 * Looks the card up by id when executed and, if the card asks for it, queues a status update
 * action together with the step that plays it.
 */
#include "battle/flow/commands/update_card_status_command.h"

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

UpdateCardStatusCommand::UpdateCardStatusCommand(BattleFlowContext& controller, std::string id)
    : BattleCommand(controller), target(std::move(id)) {}

std::string UpdateCardStatusCommand::ToString() const {
    return "UpdateCardStatusCommand " + target;
}

void UpdateCardStatusCommand::Execute() {
    BattleContext* controller = rulesContextOf(battleController);
    // A card that has left both play and hand by now yields null, and the update is skipped.
    const CardInstancePtr card = gameInstance ? gameInstance->GetCardInPlayOrHand(target) : nullptr;
    if (controller && card && card->ShouldUpdateStatusAfterAbility())
        if (auto update = controller->createAction(BattleActionKind::ActionUpdateStatus)) {
            update->card = card;
            gameInstance->AddAction(update);
            controller->insertExecuteBattleActions(gameInstance);
        }
    Finish();
}

}  // namespace qm
