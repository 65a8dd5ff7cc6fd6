/*
 * Sets the veiled flag on the attack card in play that has the target id, and finishes without a
 * change or a warning when there is no such card.
 */
#include "battle/flow/actions/action_veil.h"

#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

ActionVeil::ActionVeil(BattleFlowContext* controller, std::string targetId)
    : ActionSingleTarget(controller) {
    target = std::move(targetId);
}

void ActionVeil::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    if (auto card = std::dynamic_pointer_cast<CardInstanceAttack>(
            instance ? instance->GetCardInPlay(target) : nullptr))
        card->veiled = true;
    ActionFinished();
}

}  // namespace qm
