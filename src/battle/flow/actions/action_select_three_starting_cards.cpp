/*
 * Moves the starting cards a side gave up to the bottom of its pile, then lets the view play the
 * selection. The pile is changed before the view is called, so the result is the same with or
 * without one; with a view, the action finishes only in its callback.
 */
#include "battle/flow/actions/action_select_three_starting_cards.h"

#include <algorithm>

#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {
// The starting cards are the pile's first ones; the card after them replaces a discarded one.
constexpr std::size_t STARTING_CARDS = 3;
}  // namespace

ActionSelectThreeStartingCards::ActionSelectThreeStartingCards(BattleFlowContext* controller,
                                                               GameUser* side,
                                                               std::vector<CardInstancePtr> cards)
    : PlayableAction(controller), gameUser(side), discardedCards(std::move(cards)) {}

// With the pile A B C D E F and B, C discarded, B gives A D C E F B, then C gives A D E F B C. The
// replacement comes from index 3 each time, so a card put at the back is not drawn straight in
// again while enough others lie before it.
void ActionSelectThreeStartingCards::putUnderPile(std::vector<CardInstancePtr>& pile,
                                                  const std::vector<CardInstancePtr>& discarded) {
    const std::size_t count = std::min(discarded.size(), STARTING_CARDS);
    for (std::size_t d = 0; d < count; ++d) {
        const CardInstancePtr& card = discarded[d];
        if (!card)
            continue;
        const auto found = std::find_if(pile.begin(), pile.end(),
                                        [&card](const auto& c) { return c && c->id == card->id; });
        if (found == pile.end())
            continue;
        const auto index = static_cast<std::size_t>(found - pile.begin());
        // Held separately because the slot that found points to is overwritten or erased below.
        CardInstancePtr chosen = *found;
        // With three cards or fewer there is no replacement, so the card just moves to the back
        // and the later ones shift forward.
        if (pile.size() > STARTING_CARDS) {
            pile[index] = pile[STARTING_CARDS];
            pile.erase(pile.begin() + static_cast<std::ptrdiff_t>(STARTING_CARDS));
        } else {
            pile.erase(found);
        }
        pile.push_back(std::move(chosen));
    }
}

void ActionSelectThreeStartingCards::Execute() {
    if (!gameUser) {
        Logger::warn("ActionSelectThreeStartingCards", "{0}",
                     "The gameUser or the discardedCards arenull, action "
                     "ActionSelectThreeStartingCards.");
        ActionFinished();
        return;
    }
    putUnderPile(gameUser->pileCards, discardedCards);
    if (!battleView) {
        ActionFinished();
        return;
    }
    battleView->selectThreeStartingCards(*gameUser, discardedCards, [this] {
        battleView->hideStartingCardsSelector(*gameUser);
        ActionFinished();
    });
}

}  // namespace qm
