/*
 * Moves a drawn card into a hand slot on the screen, with the view's callback ending the action.
 * Execute() picks what travels: the card's own view when the player's card is already shown,
 * otherwise a card back. The shown card passes through OnDrawPeekedCardComplete() first, and both
 * paths meet in OnAnimationComplete(), which settles the objects, inserts a status update and
 * finishes. Without a view, or for a card already in play, Execute() finishes at once.
 */
#include "battle/flow/actions/action_animate_card_to_hand_slot.h"

#include "battle/flow/actions/action_update_status.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "engine/random.h"

namespace qm {

ActionAnimateCardToHandSlot::ActionAnimateCardToHandSlot(BattleController* battleController,
                                                         GameUser* user, CardInstancePtr drawnCard,
                                                         CardSlotPtr drawSlot,
                                                         DrawAnimationType animationType,
                                                         SlotType slotType)
    : PlayableAction(battleController),
      gameUser(user),
      drawnCard(std::move(drawnCard)),
      drawSlot(std::move(drawSlot)),
      animationType(animationType),
      slotType(slotType),
      controller_(battleController) {}

std::string ActionAnimateCardToHandSlot::getCardDrawSFX() {
    return "battle_card_deal" + std::to_string(engine::Random::range(1, 4));
}

void ActionAnimateCardToHandSlot::playDrawSfx(BattleView* battleView) {
    if (battleView)
        battleView->playSound(getCardDrawSFX());
}

void ActionAnimateCardToHandSlot::refreshCardPile(BattleView* battleView,
                                                  const GameUser& gameUser) {
    if (battleView)
        battleView->refreshCardPile(gameUser.isPlayer());
}

void ActionAnimateCardToHandSlot::Execute() {
    BattleView* view = controller_ ? controller_->flowView() : nullptr;
    if (!gameUser || !drawnCard || !drawSlot) {
        ActionFinished();
        return;
    }
    // Done before the exit below, so the reveal ends even when there is nothing to animate.
    gameUser->stopRevealingCard(drawnCard.get());
    // This exit also skips the status update that OnAnimationComplete() inserts.
    if (drawnCard->inPlay || !view) {
        ActionFinished();
        return;
    }
    targetZone = {slotType, drawSlot->slot};
    cardDestinationParent = targetZone;
    isPlayerCard = gameUser->isPlayer();
    // Filled only from a view that already exists, which lets the branches below tell a shown card
    // from one fresh from the pile.
    if (view->hasCardView(drawnCard->id))
        cardView = CardObject::view(drawnCard->id);

    if (isPlayerCard && cardView) {
        view->setZoomEnabled(cardView, false);
        playDrawSfx(view);
        // The callback holds a plain this, so the action must stay alive until the animation has
        // ended.
        view->StartDrawCardAnimation(
            true, cardView, targetZone.slotType, targetZone.slotIndex,
            [this] { OnDrawPeekedCardComplete(); }, true, forcePause, animationType);
        return;
    }
    if (!isPlayerCard && !cardView)
        cardBack = view->getCardBackFromDragPanel();
    // A back is still missing here when the player's card is not shown yet, when the opponent's
    // card is already shown, or when the drag panel had none to give.
    if (!cardBack) {
        cardBack = view->drawCardBackFromPile(isPlayerCard);
        if (isPlayerCard) {
            cardView = view->GetNewCard(*drawnCard, slotType, drawSlot->slot, true, true);
            if (cardView)
                view->setZoomEnabled(cardView, false);
            if (cardBack) {
                view->parentToHandSlot(cardBack, cardDestinationParent.slotType,
                                       cardDestinationParent.slotIndex);
                if (cardView)
                    view->putCardInCardBack(cardView, cardBack, false);
            }
        } else if (cardView && cardBack) {
            view->putCardInCardBack(cardView, cardBack, true);
            view->setCardBackTurned(cardBack);
        }
    }
    view->StartDrawCardAnimation(
        isPlayerCard, cardBack, targetZone.slotType, targetZone.slotIndex,
        [this] { OnAnimationComplete(); }, true, forcePause, animationType);
    if (cardBack)
        view->playCardBackAnimation(cardBack, "draw");
    // An opponent's card drawn from the revealed ones makes no draw sound.
    if (isPlayerCard || !drawingFromRevealed)
        playDrawSfx(view);
}

void ActionAnimateCardToHandSlot::OnDrawPeekedCardComplete() {
    // The view is asked for again when the animation ends; if it is gone by then, the common
    // completion still runs.
    if (BattleView* view = controller_->flowView())
        view->dropInHandSlot(cardView, targetZone.slotType, targetZone.slotIndex);
    OnAnimationComplete();
}

void ActionAnimateCardToHandSlot::OnAnimationComplete() {
    BattleView* view = controller_->flowView();
    if (view) {
        const DropZoneRef& zone = cardDestinationParent;
        if (!isPlayerCard) {
            if (cardBack)
                view->settleInHandSlot(cardBack, zone.slotType, zone.slotIndex);
            if (view->hasCardView(drawnCard->id))
                view->ClearCardViewByInstanceId(drawnCard->id, true);
        } else if (view->hasCardView(drawnCard->id)) {
            // Looked up by id and not through cardView. Zoom, which Execute() switched off for the
            // travel, comes back on here. The shown-card path draws no back, so the destroy step
            // serves the path from the pile.
            const CardObject shown = CardObject::view(drawnCard->id);
            view->setZoomEnabled(shown, true);
            view->settleInHandSlot(shown, zone.slotType, zone.slotIndex);
            if (cardBack)
                view->destroyObject(cardBack);
        }
        view->RefreshAvailableActions();
    }
    // Inserted before ActionFinished(), so the update is already in the instance when this action
    // ends.
    if (GameInstance* instance = controller_->flowGameInstance())
        instance->InsertAction(
            std::make_shared<ActionUpdateStatus>(controller_, nullptr, drawnCard, false));
    ActionFinished();
}

std::string ActionAnimateCardToHandSlot::ToString() const {
    return "ActionAnimateCardToHandSlot(" + (drawnCard ? drawnCard->id : std::string("none")) + ")";
}

}  // namespace qm
