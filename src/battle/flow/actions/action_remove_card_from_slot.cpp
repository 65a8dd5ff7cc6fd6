/*
 * Takes a card out of its slot in the rules state first and then plays the matching exit in the
 * view. The exit depends on where the card was: revealed, in a hand, or elsewhere. Facts needed
 * for that choice, such as the owner, the area and whether a view existed, are gathered along the
 * way because the slot is emptied before the display code runs. A discard may end with a pause.
 */
#include "battle/flow/actions/action_remove_card_from_slot.h"

#include <algorithm>

#include "battle/flow/actions/action_discard.h"
#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/battle_view.h"
#include "core/services/logger.h"

namespace qm {

// The unnamed flag is accepted but has no effect.
ActionRemoveCardFromSlot::ActionRemoveCardFromSlot(BattleFlowContext* controller,
                                                   std::string cardIdIn, bool)
    : PlayableAction(controller) {
    cardId = std::move(cardIdIn);
}

bool ActionRemoveCardFromSlot::shouldMakeDiscardPause() const {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (!instance)
        return true;
    // The list is searched at the moment of asking, so each discard still listed holds the pause
    // back for a later removal.
    return std::none_of(instance->actions.begin(), instance->actions.end(), [](const auto& a) {
        return dynamic_cast<const ActionDiscard*>(a.get()) != nullptr;
    });
}

void ActionRemoveCardFromSlot::Execute() {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (cardId.empty()) {
        Logger::warn(this, "No card Id received when trying to remove a car from slot.");
        ActionFinished();
        return;
    }
    const CardSlotPtr slot = instance ? instance->GetSlotByCardId(cardId) : nullptr;
    if (!slot || !slot->card) {
        Logger::warn(this, "The card id '" + cardId + "' was not found in any slot.");
        ActionFinished();
        return;
    }
    // This copy keeps the card alive after the slot lets go of it; the display code below still
    // reads it.
    const CardInstancePtr card = slot->card;
    // A champion stays, and so does its view.
    if (card->isChampion()) {
        ActionFinished();
        return;
    }
    // Read before the view is cleared, so the later steps go by the state the card had on entry.
    const bool hasView = battleView && battleView->hasCardView(cardId);
    if (battleView) {
        // The second argument is true only for a plain removal: not a discard, and the card
        // neither consumed nor banished.
        battleView->ClearCardViewByInstanceId(cardId,
                                              !discardCard && !card->consumed && !card->banished);
        if (card->consumed && hasView)
            battleView->SetCardConsumed(cardId);
    }
    card->inPlay = false;
    GameUser* owner = instance->GetOwnerOfSlot(*slot);
    const SlotArea area = slot->slotArea;
    slot->card = nullptr;

    bool shown = area == SlotArea::REVEALED;
    if (owner) {
        // The slot has just been emptied, so this finds the card only in another slot that still
        // holds it. It has to run before stopRevealingCard.
        shown = shown || std::any_of(owner->revealedSlots.begin(), owner->revealedSlots.end(),
                                     [&](const CardSlotPtr& s) { return s && s->card == card; });
        auto& pile = owner->pileCards;
        // The pile is matched by id, not by pointer, so a different object with the same id is
        // removed as well.
        pile.erase(std::remove_if(pile.begin(), pile.end(),
                                  [&](const CardInstancePtr& c) { return c && c->id == cardId; }),
                   pile.end());
        owner->stopRevealingCard(card.get());
    }
    const bool playerSide = cardmoves::isLocalPlayer(battleController, owner);
    const AbilityInstance* ability = abilityInstance.get();

    // Starts at 0.8 and becomes 1.2 when an immediate discard is shown.
    float pause = DISCARD_PAUSE;
    if (battleView) {
        if (shown) {
            if (discardCard) {
                // A card without its own view is discarded through the card back standing at its
                // slot.
                const CardObject object =
                    hasView ? CardObject::view(cardId) : battleView->GetBattleCardBack(*slot);
                if (object) {
                    battleView->discardImmediate(object, *card, ability, [] {});
                    pause += DISCARD_EXTRA_PAUSE;
                }
            }
            battleView->hideEmptyHandSlots(playerSide);
        } else if (area == SlotArea::HAND) {
            // In the opposing hand the card back is what leaves: it is thrown away for a discard
            // and simply destroyed otherwise.
            if (!playerSide) {
                if (const CardObject back = battleView->GetBattleCardBack(*slot)) {
                    battleView->putUnderDragPanel(back, CardObject::DRAG_PANEL);
                    if (discardCard)
                        battleView->discardCardBack(back, *card, ability);
                    else
                        battleView->destroyObject(back);
                }
            } else if (discardCard && hasView) {
                const CardObject view = CardObject::view(cardId);
                battleView->moveCardContentDown(view);
                battleView->discardCard(view, *card, ability);
            }
            battleView->hideEmptyHandSlots(playerSide);
        } else {
            // Neither revealed nor in a hand, so the card leaves with the death sound, whether or
            // not it has a view.
            battleView->playSound("ally_dies");
            if (hasView && card->banished) {
                battleView->discardImmediate(CardObject::view(cardId), *card, ability, [] {});
                pause += DISCARD_EXTRA_PAUSE;
            }
        }
    }
    // The longer pause of a banished card is used only if this is also a discard; a plain removal
    // adds no pause.
    if (discardCard && shouldMakeDiscardPause())
        cardmoves::insertPause(battleController, pause);
    ActionFinished();
}

}  // namespace qm
