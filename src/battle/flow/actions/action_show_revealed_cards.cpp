/*
 * Lets the side set through Init choose among its revealed cards. The action finishes without
 * waiting for the choice; ActionSelectRevealedCard later stops the timer and hides the selector.
 */
#include "battle/flow/actions/action_show_revealed_cards.h"

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

ActionShowRevealedCards::ActionShowRevealedCards(BattleFlowContext* controller)
    : PlayableAction(controller) {}

void ActionShowRevealedCards::Execute() {
    constexpr const char* kPrefix = "ActionShowRevealedCards";
    if (!player)
        Logger::warn(kPrefix, "{0}", "The user is null.");
    else if (!player->hasRevealedCards())
        Logger::warn(kPrefix, "{0}", "failed because there are no revealed cards");
    else {
        const GameInstance* instance = battleController ? battleController->flowGameInstance()
                                                        : nullptr;
        // The conjure timer starts only when the chooser is not the side whose turn it is, and it
        // does so even without a view.
        if (battleController && instance && instance->GetUserOfTurn() != player)
            battleController->startConjureTimer(player->userId());
        if (battleView)
            battleView->selectFromRevealedCards(*player);
    }
    ActionFinished();
}

}  // namespace qm
