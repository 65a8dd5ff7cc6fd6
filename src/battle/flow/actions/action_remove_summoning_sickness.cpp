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
    if (target.empty()) {
        Logger::warn("ActionRemoveSummoningSickness", "{0}",
                     "The target card id is empty when executing ActionRemoveSummoningSickness.");
        ActionFinished();
        return;
    }
    GameInstance* instance = gameInstanceOf(battleController);
    auto card = std::dynamic_pointer_cast<CardInstanceAttack>(
        instance ? instance->GetCardInPlay(target) : nullptr);
    if (!card) {
        Logger::warn("ActionRemoveSummoningSickness", "{0}",
                     "Card: '" + target +
                         "' was not found when executing ActionRemoveSummoningSickness.");
        ActionFinished();
        return;
    }
    card->removeSummoningSickness();
    instance->InsertAction(
        std::make_shared<ActionUpdateStatus>(battleController, nullptr, card, false));
    ActionFinished();
}

}  // namespace qm
