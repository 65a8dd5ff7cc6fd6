/*
 * Puts a card at the end of a user's graveyard and marks it as being there now and as having been
 * there.
 */
#include "battle/flow/actions/action_add_to_graveyard.h"

#include "battle/flow/actions/card_move_support.h"
#include "battle/rules/state/game_user.h"

namespace qm {

ActionAddToGraveyard::ActionAddToGraveyard(BattleFlowContext* controller, GameUser* gameUserIn,
                                           CardInstancePtr cardIn, bool buildNewCardIn)
    : PlayableAction(controller),
      gameUser(gameUserIn),
      card(std::move(cardIn)),
      buildNewCard(buildNewCardIn) {}

void ActionAddToGraveyard::Execute() {
    if (gameUser && card) {
        CardInstancePtr entry = card;
        // Without a definition to build from, the given instance is used even when a new one was
        // asked for.
        if (buildNewCard && card->card)
            entry = CardInstance::BuildCardInstance(cardmoves::newCardId(battleController),
                                                    *card->card, true);
        if (entry) {
            // Unless a new instance was built, these flags land on the caller's own card, since
            // entry shares it.
            entry->inGraveyard = true;
            entry->wasInGraveyard = true;
            gameUser->graveyard.push_back(std::move(entry));
        }
    }
    ActionFinished();
}

}  // namespace qm
