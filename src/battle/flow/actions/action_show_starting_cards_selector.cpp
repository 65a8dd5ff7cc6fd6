/*
 * Asks the view to open the starting-card selector for one side and finishes without waiting for
 * the choice, which ActionSelectThreeStartingCards handles later; a missing user is logged, and a
 * missing view simply shows nothing.
 */
#include "battle/flow/actions/action_show_starting_cards_selector.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "core/services/logger.h"

namespace qm {

ActionShowStartingCardsSelector::ActionShowStartingCardsSelector(BattleController* battleController,
                                                                 GameUser* gameUser)
    : PlayableAction(battleController), gameUser(gameUser) {}

void ActionShowStartingCardsSelector::Execute() {
    if (!gameUser)
        Logger::warn("ActionShowStartingCardsSelector",
                     "The user is null, action ActionShowStartingCardsSelector.");
    else if (battleView)
        battleView->showStartingCardsSelector(*gameUser);
    ActionFinished();
}

}  // namespace qm
