/*
 * Passes the names scripted for this side and round to the user's pile for reordering, and returns
 * with the pile untouched as soon as a lookup yields nothing.
 */
#include "tutorial/battles/tutorial_battle_controller.h"

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "tutorial/battles/tutorial_battle_config.h"

namespace qm {

void TutorialBattleController::sortCards(GameInstance& gameInstance, GameUser& gameUser) {
    const auto config = TutorialBattleConfig::getCurrentBattleConfig();
    if (!config)
        return;
    const auto names = config->getCardsToDraw(gameInstance, gameUser);
    // An entry may script one side only; the other side's list is then empty.
    if (!names || names->empty())
        return;
    gameUser.putTutorialCardsAtTheTopOfTheDeck(*names);
    GameInstance::printCardsInHand(gameUser, "sortCards");
}

}  // namespace qm
