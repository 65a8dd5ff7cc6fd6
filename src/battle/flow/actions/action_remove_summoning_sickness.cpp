/*
 * Lets a card in play act without its summoning sickness and queues a status update for it. The
 * card is found by id when the action plays; if it isn't in play, a warning is logged and nothing
 * else changes.
 */
#include "battle/flow/actions/action_remove_summoning_sickness.h"

#include <memory>

#include "battle/flow/actions/action_update_status.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionRemoveSummoningSickness::ActionRemoveSummoningSickness(BattleFlowContext* controller,
                                                             std::string targetId)
    : ActionSingleTarget(controller) {
    target = std::move(targetId);
}

void ActionRemoveSummoningSickness::Execute() {
    auto card = findTargetCard(
        CardZone::IN_PLAY, "ActionRemoveSummoningSickness",
        "The target card id is empty when executing ActionRemoveSummoningSickness.",
        "Card: '" + target + "' was not found when executing ActionRemoveSummoningSickness.");
    GameInstance* instance = gameInstanceOf(battleController);
    if (!card || !instance) {
        ActionFinished();
        return;
    }
    // The state changes before the update is inserted, so the update can't run against the old
    // status.
    card->removeSummoningSickness();
    // The update holds the card itself, so it needs no second lookup by id.
    instance->InsertAction(
        std::make_shared<ActionUpdateStatus>(battleController, nullptr, card, false));
    ActionFinished();
}

}  // namespace qm
