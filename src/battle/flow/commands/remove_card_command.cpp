/*
 * Queues the removal of whatever card the target slot holds when the command runs, followed by the
 * actions that settle where the card goes. If the slot is empty by then, the command just
 * finishes.
 */
#include "battle/flow/commands/remove_card_command.h"

#include "battle/flow/actions/action_remove_card_from_slot.h"
#include "battle/flow/commands/rules_context.h"
#include "battle/flow/draw_service.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

RemoveCardCommand::RemoveCardCommand(BattleFlowContext& controller, CardSlotPtr target,
                                     AbilityInstancePtr ability)
    : BattleCommand(controller),
      abilityInstance(std::move(ability)),
      targetSlot(std::move(target)) {}

std::string RemoveCardCommand::ToString() const {
    return "RemoveCardCommand " + (targetSlot ? targetSlot->ToString() : std::string("-"));
}

void RemoveCardCommand::Execute() {
    BattleController* controller = battleControllerOf(battleController);
    if (controller && gameInstance && targetSlot && targetSlot->card) {
        // Held in its own pointer, so the draw service below gets this card whatever happens to
        // the slot's pointer.
        const CardInstancePtr card = targetSlot->card;
        auto removal =
            std::make_shared<ActionRemoveCardFromSlot>(battleController, card->id, false);
        removal->abilityInstance = abilityInstance;
        gameInstance->AddAction(removal);
        // Without an owner for the slot, the removal action is still added but no follow-up
        // actions are.
        if (GameUser* owner = gameInstance->GetOwnerOfSlot(*targetSlot)) {
            const auto actions =
                DrawService::resolveRemovedCard(*controller, targetSlot, card, *owner, false);
            gameInstance->AddActions(&actions);
        }
        // Comes after the actions are added, so they are already pending when their execution is
        // scheduled.
        controller->insertExecuteBattleActions(gameInstance);
    }
    Finish();
}

}  // namespace qm
