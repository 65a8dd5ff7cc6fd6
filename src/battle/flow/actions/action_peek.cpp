/*
 * Shows a revealed card zoomed and later puts it back, with one action for each half. ActionPeek
 * changes the game state first and then decides whether the local player gets to see it.
 * ActionStopPeeking picks the card to put back, finds what stands for it on screen (its view or a
 * card back) and sends that to the pile or the hand. The animated routes finish in a callback, the
 * others directly.
 */
#include "battle/flow/actions/action_peek.h"

#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/battle_view.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// Compares addresses, so it finds this very card and not an equal copy. A card that is not in the
// hand, such as one still in the pile, gives null.
CardSlotPtr handSlotHolding(const GameUser& side, const CardInstance& card) {
    for (const auto& slot : side.cardsInHand)
        if (slot && slot->card.get() == &card)
            return slot;
    return nullptr;
}

}  // namespace

ActionPeek::ActionPeek(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionPeek), PlayableAction(controller) {}

ActionPeek::ActionPeek(BattleFlowContext* controller, GameUser* gameUserIn,
                       CardInstancePtr peekCardIn, bool revealToBothPlayersIn)
    : ActionPeek(controller) {
    gameUser = gameUserIn;
    peekCard = std::move(peekCardIn);
    revealToBothPlayers = revealToBothPlayersIn;
}

void ActionPeek::Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn, bool restoreIn,
                      CardSlotPtr targetSlotIn, GameUser* playerIn, GameUser* enemyIn,
                      AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplateIn, restoreIn, targetSlotIn, playerIn, enemyIn,
                        std::move(ability));
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    // The side follows from the target slot and not from the player or enemy argument. Without a
    // battle or a slot it stays null, and Execute then warns and finishes.
    gameUser = instance && targetSlot ? instance->GetOwnerOfSlot(*targetSlot) : nullptr;
    // Left empty so that Execute takes the top pile card at the time it runs, not the one on top
    // now.
    peekCard = nullptr;
}

void ActionPeek::Execute() {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (!gameUser || !instance) {
        Logger::warn(this, "The user is invalid, action ActionPeek.");
        ActionFinished();
        return;
    }
    // A card given to the constructor skips the pile altogether, so it can be peeked even when the
    // pile is empty.
    if (!peekCard) {
        // An empty pile first goes through the empty-deck handling. The pile is then tested again,
        // because front() on an empty container is undefined.
        if (gameUser->pileCards.empty())
            cardmoves::runEmptyDeckDraw(battleController, gameUser);
        if (gameUser->pileCards.empty()) {
            Logger::debug(this, "Cannot peek because the pile is empty.");
            ActionFinished();
            return;
        }
        peekCard = gameUser->pileCards.front();
    }
    // The reveal is made in the game state before the visibility test below, so an enemy card that
    // may not be shown still counts as revealed.
    gameUser->revealCard(peekCard);
    isPlayerCard = cardmoves::isLocalPlayer(battleController, gameUser);
    if ((!isPlayerCard && !revealToBothPlayers) || !battleView) {
        ActionFinished();
        return;
    }
    show();
}

// Chooses the object to zoom. A card that already has a view is zoomed as it is; otherwise a new
// view is put in a card back and the back is zoomed. Execute has already made sure that
// battleView, the battle and peekCard exist.
void ActionPeek::show() {
    GameInstance* instance = battleController->flowGameInstance();
    if (battleView->hasCardView(peekCard->id)) {
        cardView = CardObject::view(peekCard->id);
        zoomView = cardView;
        battleView->moveCardContentDown(cardView);
    } else {
        cardView =
            battleView->GetNewCard(*peekCard, instance->getSlotSlotType(gameUser), 0, true, false);
        // An enemy card in the hand uses the back that already lies in its hand slot and turns it
        // over there.
        if (!isPlayerCard)
            if (const CardSlotPtr handSlot = handSlotHolding(*gameUser, *peekCard))
                if ((cardBack = battleView->GetBattleCardBack(*handSlot))) {
                    battleView->putCardInCardBack(cardView, cardBack, false);
                    battleView->playCardBackAnimation(cardBack, "turn");
                }
        // Reached for a local card, for an enemy card outside the hand, or when the hand slot has
        // no back: a back is drawn from the pile instead.
        if (!cardBack) {
            cardBack = battleView->drawCardBackFromPile(isPlayerCard);
            battleView->putUnderDragPanel(cardBack, CardObject::DRAG_PANEL);
            battleView->putCardInCardBack(cardView, cardBack, false);
            battleView->playCardBackAnimation(cardBack, "peek");
        }
        zoomView = cardBack;
    }
    battleView->setZoomEnabled(cardView, false);
    // The callback holds a shared pointer to the action, so the action outlives the zoom even if
    // the list drops it. Unlike shared_from_this, weak_from_this().lock() gives null instead of
    // throwing when no shared pointer owns the action.
    battleView->zoomCard(zoomView, BattleSettings::GetScaledSpellZoomPauseTime(),
                         [this, keep = weak_from_this().lock()] { OnAnimationComplete(); });
    cardmoves::playDrawSound(battleController);
}

// Moves the view to the drag panel before the card back is destroyed, because show() may have put
// the view in that back. When an existing view was zoomed, cardBack is empty and nothing is
// destroyed.
void ActionPeek::OnAnimationComplete() {
    if (battleView) {
        // The card stays shown on the drag panel until it is drawn or the peek is stopped.
        if (cardView)
            battleView->putUnderDragPanel(cardView, CardObject::DRAG_PANEL);
        // The zoomed object is the view itself or the card back.
        if (cardBack)
            battleView->destroyObject(cardBack);
    }
    ActionFinished();
}

ActionStopPeeking::ActionStopPeeking(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionStopPeeking), PlayableAction(controller) {}

ActionStopPeeking::ActionStopPeeking(BattleFlowContext* controller, GameUser* targetUserIn,
                                     bool conjuredCardIn)
    : ActionStopPeeking(controller) {
    gameUser = targetUserIn;
    targetUser = targetUserIn;
    conjuredCard = conjuredCardIn;
}

// A card named here is used directly by stopPeekingOne, which then searches neither the pile nor
// the revealed slots.
ActionStopPeeking::ActionStopPeeking(BattleFlowContext* controller, GameUser* targetUserIn,
                                     CardInstancePtr cardInstanceIn)
    : ActionStopPeeking(controller) {
    gameUser = targetUserIn;
    targetUser = targetUserIn;
    cardInstance = std::move(cardInstanceIn);
    conjuredCard = false;
}

void ActionStopPeeking::Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn,
                             bool restoreIn, CardSlotPtr targetSlotIn, GameUser* playerIn,
                             GameUser* enemyIn, AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplateIn, restoreIn, targetSlotIn, playerIn, enemyIn,
                        std::move(ability));
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    // Here the acting side and the side whose card is put back can differ; the other constructors
    // set both to the same user. tryStopPeekingCard looks at the acting side, the destination
    // depends on the target side.
    gameUser = playerIn;
    targetUser = instance && targetSlot ? instance->GetOwnerOfSlot(*targetSlot) : nullptr;
}

void ActionStopPeeking::Execute() {
    if (!gameUser || !targetUser) {
        Logger::warn(this, "The user is invalid, action ActionPeek.");
        ActionFinished();
        return;
    }
    const bool targetIsPlayer = cardmoves::isLocalPlayer(battleController, targetUser);
    // Tested before a card is chosen, so a missing pile view leaves the revealed slots untouched.
    cardPile = battleView && battleView->hasCardPile(targetIsPlayer);
    if (!cardPile) {
        Logger::warn(this, "Couldn't find user's card pile.");
        ActionFinished();
        return;
    }
    stopPeekingOne();
}

// Picks the card in a fixed order: the named card, else the top pile card for a conjured one, else
// the first filled revealed slot.
void ActionStopPeeking::stopPeekingOne() {
    shownCard = cardInstance;
    if (!shownCard) {
        if (conjuredCard) {
            if (!targetUser->pileCards.empty())
                shownCard = targetUser->pileCards.front();
        } else {
            for (const auto& slot : targetUser->revealedSlots)
                if (slot && slot->card) {
                    shownCard = slot->card;
                    // Emptying the slot ends the reveal in the game state, and the break limits
                    // each action to one card: with two filled slots, the second stays revealed.
                    slot->card = nullptr;
                    break;
                }
        }
    }
    // With no card, or nothing on screen to animate, no callback will come, so the action must
    // finish here.
    if (!shownCard || !tryStopPeekingCard())
        ActionFinished();
}

// Returns true once a route that finishes the action itself has been started. On false the caller
// has to finish it.
bool ActionStopPeeking::tryStopPeekingCard() {
    if (battleView->hasCardView(shownCard->id)) {
        stopPeekingCard(CardObject::view(shownCard->id));
        return true;
    }
    // When the acting side is the local player, a card without a view has nothing to put back on
    // screen. For the enemy, a card back on the drag panel can stand for the card.
    if (cardmoves::isLocalPlayer(battleController, gameUser))
        return false;
    cardBack = battleView->getCardBackFromDragPanel();
    if (!cardBack)
        return false;
    stopPeekingCardBack();
    return true;
}

void ActionStopPeeking::stopPeekingCard(const CardObject& cardView) {
    GameInstance* instance = battleController->flowGameInstance();
    const bool targetIsPlayer = cardmoves::isLocalPlayer(battleController, targetUser);
    battleView->refreshCardPile(targetIsPlayer);
    CardSlotPtr handSlot;
    for (const auto& slot : targetUser->cardsInHand)
        if (slot && slot->card == shownCard)
            handSlot = slot;
    // The hand is the destination only for an enemy card found in the enemy's hand. A local card
    // goes to the pile display even if it is in the hand.
    if (!handSlot || targetIsPlayer) {
        cardBack = battleView->drawCardBackFromPile(targetIsPlayer);
        battleView->putCardInCardBack(cardView, cardBack, true);
        moveCardBackToPile();
        return;
    }
    // The enemy's peeked card is in its hand: it is shown going into its hand slot.
    isPlayerHandPeek = true;
    // Inserted at the head before the action finishes, so the flight to the hand slot plays ahead
    // of the actions already waiting.
    if (instance)
        instance->InsertAction(cardmoves::animateToHandSlot(
            battleController, targetUser, shownCard, handSlot, DrawAnimationType::NORMAL, true));
    ActionFinished();
}

void ActionStopPeeking::stopPeekingCardBack() {
    battleView->putUnderDragPanel(cardBack, CardObject::DRAG_PANEL);
    moveCardBackToPile();
}

void ActionStopPeeking::moveCardBackToPile() {
    battleView->playCardBackAnimation(cardBack, "stopPeeking");
    // The action stays open during the flight; OnAnimationComplete finishes it, and the captured
    // pointer keeps it alive until then.
    battleView->RunAnimation(
        cardBack,
        CardOrigin{CardOrigin::Kind::CardPile,
                   {},
                   0,
                   cardmoves::isLocalPlayer(battleController, targetUser)},
        [this, keep = weak_from_this().lock()] { OnAnimationComplete(); }, 1, 0, true);
}

void ActionStopPeeking::OnAnimationComplete() {
    if (battleView) {
        // cardInstance is set only when the constructor named a card. A card found in the pile or
        // a revealed slot is held in shownCard, so its view is not cleared here.
        if (cardInstance)
            battleView->ClearCardViewByInstanceId(cardInstance->id, true);
        if (cardBack)
            battleView->destroyObject(cardBack);
        battleView->refreshCardPile(cardmoves::isLocalPlayer(battleController, targetUser));
    }
    ActionFinished();
}

}  // namespace qm
