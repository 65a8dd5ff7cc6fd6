/*
 * Ends the choice among revealed cards in two stages. The battle state comes first: the pick is
 * logged, the conjure timer stopped and the revealed cards cleared. The view follows, with the
 * selector hidden once the selection has been shown and the action finished once the selector is
 * hidden.
 */
#include "battle/flow/actions/action_select_revealed_card.h"

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

ActionSelectRevealedCard::ActionSelectRevealedCard(BattleFlowContext* controller, GameUser* side,
                                                   CardInstancePtr card, std::string ownerId)
    : PlayableAction(controller),
      gameUser(side),
      cardInstance(std::move(card)),
      effectOwnerId(std::move(ownerId)) {}

void ActionSelectRevealedCard::Execute() {
    if (!gameUser || !cardInstance) {
        Logger::warn("ActionSelectRevealedCard", "{0}",
                     "The user is null, action ActionSelectRevealedCard.");
        ActionFinished();
        return;
    }
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (auto* rules = dynamic_cast<BattleContext*>(battleController);
        rules && instance && !effectOwnerId.empty())
        instance->log.addSelectedCard(*rules, effectOwnerId, cardInstance);
    if (battleController)
        battleController->stopConjureTimer();
    gameUser->stopRevealingCards();
    // By now the state is settled, so a battle without a view can finish at once.
    if (!battleView) {
        ActionFinished();
        return;
    }
    const bool local = instance && instance->GetPlayer() == gameUser;
    // Both callbacks capture this, so the action has to stay alive until the inner one has called
    // ActionFinished.
    battleView->selectRevealedCard(*cardInstance, local, [this] {
        battleView->hideCardSelector([this] { ActionFinished(); }, true);
    });
}

}  // namespace qm
