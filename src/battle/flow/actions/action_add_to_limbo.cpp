/*
 * Keeps an owner's limbo list in step with the card standing in a field slot. ActionAddToLimbo
 * appends the original card together with the id of the card now in the slot, and
 * ActionUpdateLimboElement rewrites that id when another card has taken the place. Both finish
 * even when an input is missing and nothing changes.
 */
#include "battle/flow/actions/action_add_to_limbo.h"

#include <algorithm>

#include "battle/flow/actions/card_move_support.h"
#include "core/services/logger.h"

namespace qm {

ActionAddToLimbo::ActionAddToLimbo(BattleFlowContext* controller, CardInstancePtr originalCardIn,
                                   CardSlotPtr cardSlotIn, GameUser* cardOwnerIn)
    : PlayableAction(controller),
      originalCard(std::move(originalCardIn)),
      cardSlot(std::move(cardSlotIn)),
      cardOwner(cardOwnerIn) {}

void ActionAddToLimbo::Execute() {
    if (originalCard && cardOwner && cardSlot && cardSlot->card) {
        CardSlotPtr fieldSlot;
        // Matches by id, so a cardSlot that is a different object from the owner's slot still
        // leads to the owner's own one.
        for (const auto& slot : cardOwner->slots)
            if (slot && slot->id == cardSlot->id) {
                fieldSlot = slot;
                break;
            }
        if (!fieldSlot) {
            Logger::warn(this, "Field slot not found!");
            fieldSlot = cardSlot;
        }
        // The check at the top looked at cardSlot, but the owner's slot with the same id can be
        // empty. Then there is no card id to tie the entry to, and a copy goes to the graveyard
        // instead.
        if (fieldSlot->card)
            cardOwner->limbo.push_back(LimboElement{originalCard, fieldSlot->card->id});
        else
            cardmoves::addCopyToGraveyard(battleController, cardOwner, originalCard);
    }
    ActionFinished();
}

ActionUpdateLimboElement::ActionUpdateLimboElement(BattleFlowContext* controller,
                                                   GameUser* cardOwnerIn,
                                                   LimboElement limboElementIn,
                                                   CardSlotPtr cardSlotIn)
    : PlayableAction(controller),
      cardOwner(cardOwnerIn),
      limboElement(std::move(limboElementIn)),
      cardSlot(std::move(cardSlotIn)) {}

void ActionUpdateLimboElement::Execute() {
    if (cardOwner && cardSlot && cardSlot->card) {
        const auto it = std::find_if(
            cardOwner->limbo.begin(), cardOwner->limbo.end(), [this](const LimboElement& e) {
                return e.originalCard == limboElement.originalCard &&
                       e.rebirthedInstanceId == limboElement.rebirthedInstanceId;
            });
        if (it != cardOwner->limbo.end()) {
            // An entry of card A with id "c1" becomes A with "c2" when c2 stands in the slot. The
            // action's own element changes too, so it still matches the entry.
            it->rebirthedInstanceId = cardSlot->card->id;
            limboElement.rebirthedInstanceId = it->rebirthedInstanceId;
        }
    }
    ActionFinished();
}

}  // namespace qm
