/*
 * Moves a card from one side to the other in steps that may span several frames. Execute finds and
 * checks the card, empties its slot and reveals it, then presentCard either zooms it or goes
 * straight on. Both ways meet in onCardPresented, which pauses if the view has a task host and
 * then calls drawCard. ActionFinished comes last on each path, after the draw has been queued.
 */
#include "battle/flow/actions/action_steal.h"

#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/battle_settings.h"
#include "core/services/logger.h"
#include "engine/component.h"

namespace qm {

ActionSteal::ActionSteal(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionSteal), PlayableAction(controller) {}

void ActionSteal::Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn, bool restoreIn,
                       CardSlotPtr targetSlotIn, GameUser* playerIn, GameUser* enemyIn,
                       AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplateIn, restoreIn, targetSlotIn, playerIn, enemyIn,
                        std::move(ability));
    gameUser = playerIn;
    opponent = enemyIn;
    // Only the id is kept, and an empty slot gives an empty id, which Execute reports and
    // completes on.
    target = targetSlot && targetSlot->card ? targetSlot->card->id : std::string();
}

void ActionSteal::Execute() {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (target.empty()) {
        Logger::warn(this, "The target card id is empty.");
        ActionFinished();
        return;
    }
    // The slot is looked up again by id, so a card that changed slots since Init is still found,
    // and one that has left field and hand ends the action with a warning.
    slot = instance ? instance->getSlotInPlayOrHandByCardId(target) : nullptr;
    if (!slot || !slot->card || !gameUser) {
        Logger::warn(this, "The target was not found.");
        ActionFinished();
        return;
    }
    cardInstance = slot->card;
    if (cardInstance->isChampion()) {
        Logger::warn(this, "Cannot steal the champion!.");
        ActionFinished();
        return;
    }
    // The owner has to be known before presentCard, since it decides whether a face or a card back
    // is moved.
    if (!opponent)
        opponent = instance->GetOwnerOfSlot(*slot);
    removeCardFromOriginalSlot();
    revealCard();
    stealingFromPlayer = cardmoves::isLocalPlayer(battleController, opponent);
    presentCard();
}

void ActionSteal::removeCardFromOriginalSlot() {
    // cardInstance already shares ownership of the card, so clearing the slot does not destroy it.
    slot->card = nullptr;
    cardInstance->inPlay = false;
}

void ActionSteal::revealCard() {
    gameUser->revealCard(cardInstance);
}

void ActionSteal::presentCard() {
    // The controller needs no check: Execute gets here only with a slot, which it can find only
    // through a controller and its battle.
    GameInstance* instance = battleController->flowGameInstance();
    if (slot->slotArea != SlotArea::HAND || !battleView) {
        onCardPresented();
        return;
    }
    cardView = battleView->hasCardView(cardInstance->id)
                   ? CardObject::view(cardInstance->id)
                   : battleView->GetNewCard(*cardInstance, instance->getSlotSlotType(gameUser), 0,
                                            true, false);
    battleView->putUnderDragPanel(cardView, CardObject::OVERLAY);
    battleView->moveCardContentDown(cardView);
    if (stealingFromPlayer) {
        objectToMove = cardView;
    } else {
        // The victim's hand shows only a card back; it is turned to show the stolen card.
        cardBack = battleView->GetBattleCardBack(*slot);
        if (!cardBack) {
            cardBack = battleView->drawCardBackFromPile(false);
            battleView->refreshCardPile(false);
        }
        battleView->putUnderDragPanel(cardBack, CardObject::DRAG_PANEL);
        battleView->putCardInCardBack(cardView, cardBack, false);
        battleView->playCardBackAnimation(cardBack, "turn");
        objectToMove = cardBack;
    }
    battleView->hideEmptyHandSlots(stealingFromPlayer);
    // Shares ownership with the callback so the action outlives the zoom; it is empty when no
    // shared_ptr owns the action.
    auto keep = weak_from_this().lock();
    battleView->zoomCard(objectToMove, 0, [this, keep] { onCardPresented(); });
}

void ActionSteal::onCardPresented() {
    if (cardBack && battleView) {
        // The face was put into the card back, so it is moved out before the back is destroyed.
        battleView->putUnderDragPanel(cardView, CardObject::DRAG_PANEL);
        battleView->destroyObject(cardBack);
    }
    engine::Component* host = battleView ? battleView->taskHost() : nullptr;
    if (!host) {
        drawCard();
        ActionFinished();
        return;
    }
    // pauseThenDraw itself holds only a raw this; the captured pointer shares ownership for as
    // long as the host holds the lambda.
    host->startTask([this, keep = weak_from_this().lock()]() { return pauseThenDraw(); });
}

engine::Task ActionSteal::pauseThenDraw() {
    co_await engine::seconds(BattleSettings::GetScaledSpellZoomPauseTime());
    drawCard();
    ActionFinished();
}

void ActionSteal::drawCard() {
    // The front of the list is the top of the pile, so the card must be inserted before the draw
    // is queued.
    gameUser->pileCards.insert(gameUser->pileCards.begin(), cardInstance);
    gameUser->stopRevealingCard(cardInstance.get());
    cardmoves::queueDraw(battleController, gameUser, DrawAnimationType::NORMAL);
}

}  // namespace qm
