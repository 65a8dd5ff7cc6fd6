/*
 * Two view-only steps for the start of a turn, neither of which changes battle state. They differ
 * in when they finish: the animation waits for the view's callback, while the upkeep effect starts
 * and finishes in the same call.
 */
#include "battle/flow/actions/action_show_begin_turn_animation.h"

#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

ActionShowBeginTurnAnimation::ActionShowBeginTurnAnimation(BattleFlowContext* controller,
                                                           GameUser* side)
    : PlayableAction(controller), gameUser(side) {}

void ActionShowBeginTurnAnimation::Execute() {
    if (!battleView || !gameUser) {
        ActionFinished();
        return;
    }
    battleView->showBeginTurn(*gameUser, [this] { ActionFinished(); });
}

ActionShowUpkeepEffect::ActionShowUpkeepEffect(BattleFlowContext* controller, GameUser* side)
    : PlayableAction(controller), gameUser(side) {}

void ActionShowUpkeepEffect::Execute() {
    // Only a missing user is logged. No champion, an upkeep of 0 or no view is an ordinary case
    // that shows nothing.
    if (!gameUser) {
        Logger::warn("ActionShowUpkeepEffect", "{0}",
                     "The user is invalid, action ActionShowUpkeepEffect.");
    } else if (auto champion = gameUser->champion();
               champion && champion->upkeep > 0 && battleView) {
        battleView->showUpkeepVFX(*gameUser);
    }
    ActionFinished();
}

}  // namespace qm
