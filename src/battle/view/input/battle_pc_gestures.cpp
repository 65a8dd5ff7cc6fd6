/*
 * Turns mouse input on the battle screen into a chain of gesture objects, whose handlers return
 * self() to stay, a new gesture to move on to, or null when they have nothing to continue with.
 * BattlePcFreeMouseoverGesture is the root: hovering leads from it to the inspect and zoom
 * gestures, and a pending target choice takes it to BattlePcSelectTargetGesture. Presses on hand
 * cards and abilities go through BattlePcPressDraggableGesture::resolvePress() and then become a
 * drag, a selection or a cast. What onStart() shows, cleanup() takes back, unless a flag such as
 * zoomed or startedDrag says that the next gesture has taken it over. Views are reached through
 * references that are read again and tested for null in the handlers, since a card or ability can
 * go away during a gesture.
 */
#include "battle/view/input/battle_pc_gestures.h"

#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/card_instance.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "core/services/general_utility.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/battle_icon_tooltip.h"
#include "ui/card_battle_refs.h"
#include "ui/status_icon_view.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

// A null object, or one without a rect transform, counts as not containing the pointer, so callers
// need no check of their own.
bool contains(const engine::GameObject* object, engine::Vector2 position) {
    const engine::RectTransform* rect = object ? object->rectTransform() : nullptr;
    return rect && GeneralUtility::isPointerInside(*rect, position);
}

PlayerHand* handOf(const BattleInputManager* input) {
    return input ? input->playerHand.get() : nullptr;
}

// The hover area of an ability is its tooltip's object when it has one, otherwise the ability's
// own object. Inspecting and pressing both use this choice, so they agree on where the ability
// ends.
engine::GameObject* tooltipObject(const BattleBloodAbility& ability) {
    const TooltipCore* tooltip = ability.tooltip.get();
    return tooltip ? &tooltip->gameObject() : &ability.gameObject();
}

// The played card's details are up, may be shown again and lie under the pointer.
bool shouldShowCardFaderDetails(const BattleCardFader* fader, engine::Vector2 pointer) {
    return fader && fader->isShowingDetails() && fader->shouldReactivateCardDetails() &&
           fader->isPointerInDetails(pointer);
}

// False for a missing view or a view without a card instance, so the delayed field zoom treats
// such a view as an ordinary card.
bool isChampionView(const CardBattleRefs* view) {
    return view && view->cardInstance && view->cardInstance->isChampion();
}

std::string cardName(const CardBattleRefs* view) {
    return view ? view->getLogName() : std::string("<null>");
}

}  // namespace

// --- the root ------------------------------------------------------------------------------------

BattleGestureBase::Ptr BattlePcFreeMouseoverGesture::onUpdate() {
    // The order of the checks is the priority between overlapping areas: target choice, played
    // card details, hand, abilities, field. The first match wins, so moving a check changes what a
    // pointer over two areas opens.
    BattleInputManager* input = inputManager();
    if (!input)
        return self();
    if (auto data = selectingTargetData(*battleView))
        return std::make_shared<BattlePcSelectTargetGesture>(*battleView, pressCurrentData, data);
    const engine::Vector2 p = pressCurrentData.screen();
    if (shouldShowCardFaderDetails(cardFader(), p))
        return std::make_shared<BattlePcPlayingCardDetailsGesture>(*battleView, pressCurrentData);
    // The equipment ability UI blocks hovering over the hand, abilities and field, but not the two
    // checks above it, which must still be able to take over.
    if (battleView->isShowingEquipmentAbilityUI())
        return self();
    if (input->isPointerInHand(p))
        return std::make_shared<BattlePcInspectHandGesture>(*battleView, pressCurrentData);
    if (BattleBloodAbility* ability = input->getBattleAbilityAtPosition(p))
        return std::make_shared<BattlePcInspectBloodAbilityGesture>(*battleView, pressCurrentData,
                                                                     *ability);
    BattleDropZone* zone = input->getPointerFieldDropZone(p);
    if (!zone) {
        // Leaving all field zones lifts the zoom block, so coming back to the same zone later can
        // zoom its card again.
        BattlePcInspectFieldCardGesture::ignoreFieldZoomZone = nullptr;
        return self();
    }
    // A zone that is full but has no card view yet falls through to self(), and the next update
    // tries again.
    if (zone->IsFull())
        if (CardBattleRefs* view = fieldCardViewOf(*battleView, *zone))
            return std::make_shared<BattlePcInspectFieldCardGesture>(*battleView, pressCurrentData,
                                                                     *zone, *view);
    return self();
}

BattleGestureBase::Ptr BattlePcFreeMouseoverGesture::onPointerDown() {
    BattleInputManager* input = inputManager();
    // Presses are resolved here as well as in the inspect gestures, so a click counts even if it
    // arrives before an update has moved the root on to one of them. The hand is tested before the
    // abilities, as in onUpdate().
    if (!input)
        return nullptr;
    const engine::Vector2 p = pressCurrentData.screen();
    if (input->isPointerInHand(p))
        return BattlePcInspectHandGesture::resolvePress(*battleView, pressCurrentData, self());
    if (BattleBloodAbility* ability = input->getBattleAbilityAtPosition(p))
        return BattlePcPressDraggableGesture::resolvePress(*battleView, pressCurrentData,
                                                           ability->draggable.get(), self());
    return nullptr;
}

// --- the hand ------------------------------------------------------------------------------------

BattlePcInspectHandGesture::BattlePcInspectHandGesture(BattleScreen& view,
                                                       BattlePointerData pointer)
    : BattlePcInspectObjectGesture(view, pointer) {
    // Without a hand, rectTransform stays as the base constructor left it.
    if (PlayerHand* hand = handOf(inputManager()))
        rectTransform = &hand->gameObject();
}

BattleGestureBase::Ptr BattlePcInspectHandGesture::resolvePress(BattleScreen& view,
                                                                BattlePointerData pointer,
                                                                Ptr fallback) {
    // This is static so that the root can use it without an inspect gesture, hence the input
    // manager comes from the view's refs and not from inputManager().
    BattleInputManager* input = view.refs ? view.refs->inputManager.get() : nullptr;
    PlayerHand* hand = handOf(input);
    // The hand hands out a general draggable. If there is none, or it is not a BattleDraggable,
    // the cast gives null and resolvePress() below returns null instead of the fallback.
    auto* d = hand ? dynamic_cast<BattleDraggable*>(hand->getZoomInDraggable(pointer.screen()))
                   : nullptr;
    return BattlePcPressDraggableGesture::resolvePress(view, pointer, d, std::move(fallback));
}

BattleGestureBase::Ptr BattlePcInspectHandGesture::onUpdate() {
    if (!isPointerInsideObject())
        return nullptr;
    // The pointer has to stay over the hand for HAND_ZOOM_DELAY before cards zoom, so merely
    // crossing the hand does not open the zoom. Leaving is tested first and wins even when the
    // delay has just run out.
    if (time >= HAND_ZOOM_DELAY)
        return std::make_shared<BattlePcZoomHandGesture>(*battleView, pressCurrentData);
    return self();
}

BattleGestureBase::Ptr BattlePcInspectHandGesture::onPointerDown() {
    return resolvePress(*battleView, pressCurrentData, self());
}

BattlePcZoomHandGesture::BattlePcZoomHandGesture(BattleScreen& view, BattlePointerData pointer)
    : BattlePcInspectObjectGesture(view, pointer) {
    if (PlayerHand* hand = handOf(inputManager()))
        rectTransform = &hand->gameObject();
}

void BattlePcZoomHandGesture::onStart() {
    if (PlayerHand* hand = handOf(inputManager()))
        hand->showMouseOverZone(pressCurrentData.screen());
}

BattleGestureBase::Ptr BattlePcZoomHandGesture::onUpdate() {
    PlayerHand* hand = handOf(inputManager());
    if (!hand || !isPointerInsideObject())
        return nullptr;
    // Repeated on each update, so the zoom follows the pointer from card to card within one
    // gesture.
    hand->showMouseOverZone(pressCurrentData.screen());
    return self();
}

BattleGestureBase::Ptr BattlePcZoomHandGesture::onPointerDown() {
    PlayerHand* hand = handOf(inputManager());
    if (!hand)
        return self();
    // The card already zoomed has precedence over a lookup by position, so the press goes to the
    // card the player sees enlarged. The lookup is only for a press made while nothing is zoomed.
    IDraggable* zoomed = hand->zoomInDraggable;
    if (!zoomed)
        zoomed = hand->getZoomInDraggable(pressCurrentData.screen());
    return BattlePcPressDraggableGesture::resolvePress(
        *battleView, pressCurrentData, dynamic_cast<BattleDraggable*>(zoomed), self());
}

void BattlePcZoomHandGesture::cleanup() {
    // Ends the hover that showMouseOverZone() began, whichever way the gesture ends, including a
    // press that goes on to a drag.
    if (PlayerHand* hand = handOf(inputManager()))
        hand->onPointerExit();
}

// --- blood abilities -----------------------------------------------------------------------------

BattlePcInspectBloodAbilityGesture::BattlePcInspectBloodAbilityGesture(BattleScreen& view,
                                                                       BattlePointerData pointer,
                                                                       BattleBloodAbility& ability)
    : BattlePcInspectObjectGesture(view, pointer), battleAbility(&ability) {
    rectTransform = tooltipObject(ability);
}

void BattlePcInspectBloodAbilityGesture::onStart() {
    if (BattleBloodAbility* ability = battleAbility.get())
        if (TooltipCore* tooltip = ability->tooltip.get())
            tooltip->setToShow();
}

BattleGestureBase::Ptr BattlePcInspectBloodAbilityGesture::onUpdate() {
    // There is no delay here: onStart() has already asked for the tooltip, and the gesture lasts
    // while the ability exists and the pointer stays inside the area picked by tooltipObject().
    return battleAbility && isPointerInsideObject() ? self() : nullptr;
}

BattleGestureBase::Ptr BattlePcInspectBloodAbilityGesture::onPointerDown() {
    BattleBloodAbility* ability = battleAbility.get();
    if (!ability || !isPointerInsideObject())
        return nullptr;
    // A locked ability keeps its tooltip open and swallows the press: resolvePress() is not
    // reached, so no action error is shown.
    if (ability->isLocked())
        return self();
    return BattlePcPressDraggableGesture::resolvePress(*battleView, pressCurrentData,
                                                       ability->draggable.get(), self());
}

void BattlePcInspectBloodAbilityGesture::cleanup() {
    if (BattleBloodAbility* ability = battleAbility.get())
        if (TooltipCore* tooltip = ability->tooltip.get())
            tooltip->hide();
}

std::string BattlePcInspectBloodAbilityGesture::getLogName() const {
    const BattleBloodAbility* ability = battleAbility.get();
    return named("BattlePcInspectBloodAbilityGesture",
                 ability ? ability->getLogName() : std::string("<null>"));
}

// --- presses on draggables -----------------------------------------------------------------------

BattlePcPressDraggableGesture::BattlePcPressDraggableGesture(BattleScreen& view,
                                                             BattlePointerData pointer,
                                                             BattleDraggable& pressed)
    : BattleGestureBase(view, pointer), draggable(&pressed), dropZone(pressed.zone()) {}

// Common entry for presses on hand cards and abilities, with three outcomes. No draggable gives
// null; one that may be dragged gives a press gesture; one that may not shows the reason as an
// action error and gives the fallback. Callers pass self() as the fallback, so a refused press
// leaves the current hover or zoom in place.
BattleGestureBase::Ptr BattlePcPressDraggableGesture::resolvePress(BattleScreen& view,
                                                                   BattlePointerData pointer,
                                                                   BattleDraggable* draggable,
                                                                   Ptr fallback) {
    if (!draggable)
        return nullptr;
    if (draggable->isDragAllowed())
        return std::make_shared<BattlePcPressDraggableGesture>(view, pointer, *draggable);
    if (view.refs && view.refs->inputManager)
        view.refs->inputManager->showActionError(draggable);
    return fallback;
}

void BattlePcPressDraggableGesture::onStart() {
    // Only abilities have a pressed look. For a hand card bloodAbilityObject is empty, and this
    // does nothing, as does its counterpart in cleanup().
    if (BattleDraggable* d = draggable.get())
        if (BattleBloodAbility* ability = d->bloodAbilityObject.get())
            ability->setPressed(true);
}

// False for hand cards, since they have no ability object.
bool BattlePcPressDraggableGesture::insideAbilityTooltip() const {
    const BattleDraggable* d = draggable.get();
    const BattleBloodAbility* ability = d ? d->bloodAbilityObject.get() : nullptr;
    return ability && contains(tooltipObject(*ability), pressCurrentData.screen());
}

BattleGestureBase::Ptr BattlePcPressDraggableGesture::onUpdate() {
    BattleDraggable* d = draggable.get();
    if (!d)
        return nullptr;
    // An ability that picks its own target is never dragged. The press survives movement as long
    // as the pointer stays in the tooltip area, and leaving that area cancels it.
    if (d->isBloodAbility() && d->autoTarget)
        return insideAbilityTooltip() ? self() : nullptr;
    // Small movements that still count as the starting position do not begin a drag, which leaves
    // onPointerUp() free to treat the release as a click.
    if (isInStartingPosition())
        return self();
    // The drag gets both the press point and the current point, so it knows where the movement
    // began.
    return std::make_shared<BattleDragDraggableGesture>(*battleView, pressStartData,
                                                        pressCurrentData, *d);
}

BattleGestureBase::Ptr BattlePcPressDraggableGesture::clickOnAbility(BattlePointerData pointer) {
    BattleDraggable* d = draggable.get();
    BattleInputManager* input = inputManager();
    if (!d || !input)
        return nullptr;
    // During a tutorial, clicks on hidden abilities are dropped without an error message. The hook
    // runs before the drag check below, so the tutorial hears of the click even if the ability
    // then refuses it.
    if (BattleTutorialHooks::isActive()) {
        const BattleViewReferences* r = refs();
        const BattleViewUserReferences* player = r ? r->player.get() : nullptr;
        if (player && player->bloodAbilitiesHidden)
            return nullptr;
        if (auto& hook = BattleTutorialHooks::current().onUIAction)
            hook();
    }
    // resolvePress() checked this when the button went down, but the battle can change before the
    // release, so it is asked again before anything is cast or selected.
    if (!d->isDragAllowed()) {
        input->showActionError(d);
        return nullptr;
    }
    // Auto-target abilities are cast at once and the gesture ends. Others become a selection that
    // follows the pointer until the next click.
    if (d->autoTarget) {
        input->autoCastDraggable(*d);
        return nullptr;
    }
    return std::make_shared<BattlePcSelectedDraggableGesture>(*battleView, pointer, pointer, *d);
}

BattleGestureBase::Ptr BattlePcPressDraggableGesture::onPointerUp() {
    BattleDraggable* d = draggable.get();
    const BattleDropZone* zone = dropZone.get();
    if (!d)
        return nullptr;
    // A release without movement is a click, and the zone remembered from the press decides its
    // meaning: an ability slot casts or selects, a hand slot selects the card, and other zones do
    // nothing.
    if (isInStartingPosition()) {
        if (zone && zone->DropType == ZoneType::AbilitySlot)
            return clickOnAbility(pressCurrentData);
        if (zone && zone->DropType == ZoneType::HandSlot)
            return std::make_shared<BattlePcSelectedDraggableGesture>(*battleView, pressStartData,
                                                                      pressStartData, *d);
        return nullptr;
    }
    // An auto-target ability stays pressed while the pointer wanders inside its tooltip, so a
    // release there still counts as a click even though the pointer has left the starting
    // position.
    if (d->isBloodAbility() && insideAbilityTooltip())
        return clickOnAbility(pressCurrentData);
    return nullptr;
}

void BattlePcPressDraggableGesture::cleanup() {
    if (BattleDraggable* d = draggable.get())
        if (BattleBloodAbility* ability = d->bloodAbilityObject.get())
            ability->setPressed(false);
}

std::string BattlePcPressDraggableGesture::getLogName() const {
    const BattleDraggable* d = draggable.get();
    return named("BattlePcPressDraggableGesture", d ? d->getLogName() : std::string("<null>"));
}

// --- a selected draggable ------------------------------------------------------------------------

void BattlePcSelectedDraggableGesture::onStart() {
    // Selecting starts the drag visuals with no button held, and doDrag() in onUpdate() keeps them
    // under the pointer. Raycast objects are switched off for the same span and come back in
    // cleanup().
    beginDrag();
    if (BattleViewReferences* r = refs())
        r->setRaycastObjectsActive(false);
}

BattleGestureBase::Ptr BattlePcSelectedDraggableGesture::onUpdate() {
    if (!draggable)
        return nullptr;
    doDrag();
    return self();
}

BattleGestureBase::Ptr BattlePcSelectedDraggableGesture::onPointerDown() {
    BattleDraggable* d = draggable.get();
    // Other mouse buttons leave the selection as it is.
    if (!d || !pressCurrentData.isLeftClick())
        return self();
    // Tells cleanup() that the drag gesture now owns the arrow and the effects, so it must not
    // tear them down.
    startedDrag = true;
    auto drag = std::make_shared<BattleDragDraggableGesture>(*battleView, pressStartData,
                                                             pressCurrentData, *d);
    // The drag goes on from this selection: it takes over what is shown.
    drag->draggableWasSelected = true;
    drag->showingArrow = showingArrow;
    drag->currentEffect = currentEffect;
    drag->consumeEffects = consumeEffects;
    // The effects now belong to the drag. Letting go of them here keeps one owner, so this gesture
    // can no longer act on what the drag is showing.
    currentEffect = nullptr;
    consumeEffects.clear();
    return drag;
}

void BattlePcSelectedDraggableGesture::cleanup() {
    // Runs only when the selection ends without turning into a drag. After a handover, this would
    // hide the arrow and end the card's drag just as the new gesture takes them on.
    if (!startedDrag) {
        BattleDragDraggableGestureBase::cleanup();
        hideArrow();
        // Ending the drag is reported for cards only, with false as the result; abilities are left
        // out.
        if (BattleDraggable* d = draggable.get(); d && !d->isBloodAbility())
            if (BattleInputManager* input = inputManager())
                input->onEndDraggingDraggable(d, false);
    }
    // Outside the condition on purpose of symmetry with onStart(): raycasts are restored on both
    // paths, including the handover to a drag.
    if (BattleViewReferences* r = refs())
        r->setRaycastObjectsActive(true);
}

// --- field cards ---------------------------------------------------------------------------------

BattlePcInspectFieldCardGesture::BattlePcInspectFieldCardGesture(BattleScreen& view,
                                                                 BattlePointerData pointer,
                                                                 BattleDropZone& zone,
                                                                 CardBattleRefs& card)
    : BattlePcInspectObjectGesture(view, pointer), dropZone(&zone), cardView(&card),
      preventFieldZoom(ignoreFieldZoomZone.get() == &zone) {
    rectTransform = &zone.gameObject();
}

void BattlePcInspectFieldCardGesture::onStart() {
    if (CardBattleRefs* view = cardView.get())
        view->onPointerEnter();
}

BattleGestureBase::Ptr BattlePcInspectFieldCardGesture::onUpdate() {
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    if (!zone || !view)
        return nullptr;
    // Tested before the zone itself, because the played card's details can lie over the field and
    // take precedence there, as they do in the root.
    if (shouldShowCardFaderDetails(cardFader(), pressCurrentData.screen()))
        return std::make_shared<BattlePcPlayingCardDetailsGesture>(*battleView, pressCurrentData);
    if (!isPointerInsideObject())
        return nullptr;
    // A status icon under the pointer wins over the zoom, even when the delay has passed, but only
    // if it has a tooltip to show.
    if (StatusIconView* icon = view->getStatusIconAtPointerPosition(pressCurrentData.screen()))
        if (BattleIconTooltip* tooltip = icon->tooltip.get())
            return std::make_shared<BattlePcAbilityIconDetailsGesture>(
                *battleView, pressCurrentData, *zone, *view, *icon, *tooltip);
    // The delayed zoom is for ordinary cards. Champions open theirs by click in
    // BattlePcPressFieldCardGesture, and preventFieldZoom, fixed when this gesture was built,
    // holds the zoom back for its whole life.
    if (!preventFieldZoom && !isChampionView(view) && time >= FIELD_CARD_ZOOM_DELAY) {
        // Keeps cleanup() from calling onPointerExit(): the card stays in its hovered state, and
        // the zoom gesture makes that call when it closes.
        zoomed = true;
        return std::make_shared<BattlePcFieldZoomGesture>(*battleView, pressStartData, *zone,
                                                          *view);
    }
    return self();
}

BattleGestureBase::Ptr BattlePcInspectFieldCardGesture::onPointerDown() {
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    if (!zone || !view || !isPointerInsideObject())
        return nullptr;
    return std::make_shared<BattlePcPressFieldCardGesture>(*battleView, pressCurrentData, *zone,
                                                           *view);
}

BattleGestureBase::Ptr BattlePcInspectFieldCardGesture::onCardRemoved(CardBattleRefs& removed) {
    return &removed == cardView.get() ? nullptr : self();
}

void BattlePcInspectFieldCardGesture::cleanup() {
    // The block lasts for one inspection. This gesture has its own copy in preventFieldZoom, so
    // clearing the shared value affects only inspections built later.
    ignoreFieldZoomZone = nullptr;
    if (!zoomed)
        if (CardBattleRefs* view = cardView.get())
            view->onPointerExit();
}

std::string BattlePcInspectFieldCardGesture::getLogName() const {
    return named("BattlePcInspectFieldCardGesture", cardName(cardView.get()));
}

BattlePcPressFieldCardGesture::BattlePcPressFieldCardGesture(BattleScreen& view,
                                                             BattlePointerData pointer,
                                                             BattleDropZone& zone,
                                                             CardBattleRefs& card)
    : BattleGestureBase(view, pointer), dropZone(&zone), cardView(&card) {}

BattleGestureBase::Ptr BattlePcPressFieldCardGesture::onPointerUp() {
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    BattleInputManager* input = inputManager();
    // Moving away before the release cancels the click, and the double-tap timer is not started
    // either.
    if (!zone || !view || !input || !isInStartingPosition())
        return nullptr;
    // Second release while the timer runs. For example, on a champion slot of type PlayerSlot the
    // first left click starts the timer and shows the chat selector; the second finds the timer
    // running, hides the selector again and opens the zoom. On other slots the second click does
    // nothing.
    if (input->isDoubleTapTimerRunning()) {
        if (!zone->championSlot || !pressCurrentData.isLeftClick())
            return nullptr;
        input->hideChatSelector(false);
        return std::make_shared<BattlePcFieldZoomGesture>(*battleView, pressCurrentData, *zone,
                                                          *view);
    }
    // Started only after the test above, otherwise a single click would count as its own second
    // one. It starts for ordinary slots too, before they are turned away.
    input->StartDoubleTapTimer();
    if (!zone->championSlot)
        return nullptr;
    if (pressCurrentData.isLeftClick()) {
        if (zone->DropType == ZoneType::PlayerSlot)
            input->showChatSelector();
        return nullptr;
    }
    // Reached by a button other than the left on a champion slot, which zooms at once without a
    // second click.
    return std::make_shared<BattlePcFieldZoomGesture>(*battleView, pressCurrentData, *zone, *view);
}

std::string BattlePcPressFieldCardGesture::getLogName() const {
    return named("BattlePcPressFieldCardGesture", cardName(cardView.get()));
}

BattlePcFieldZoomGesture::BattlePcFieldZoomGesture(BattleScreen& view, BattlePointerData pointer,
                                                   BattleDropZone& zone, CardBattleRefs& card)
    : BattlePcInspectObjectGesture(view, pointer), dropZone(&zone), cardView(&card) {
    rectTransform = &zone.gameObject();
}

void BattlePcFieldZoomGesture::onStart() {
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    // If the zone, card or input manager is gone, fieldZoomObject stays empty, and cleanup() copes
    // with that.
    if (BattleInputManager* input = inputManager(); zone && view && input)
        fieldZoomObject = showFieldZoom(*battleView, *input, *zone, *view);
}

BattleGestureBase::Ptr BattlePcFieldZoomGesture::onCardRemoved(CardBattleRefs& removed) {
    if (&removed != cardView.get())
        return self();
    // Forgetting the view keeps cleanup() from sending onPointerExit() to a card that is being
    // removed. The zoom object is still destroyed there.
    cardView = nullptr;
    return nullptr;
}

void BattlePcFieldZoomGesture::cleanup() {
    if (CardBattleRefs* view = cardView.get())
        view->onPointerExit();
    // This gesture owns the object that showFieldZoom() returned and has to destroy it, or the
    // enlarged card would stay on screen.
    if (engine::GameObject* zoom = fieldZoomObject.get())
        engine::Engine::current().destroy(zoom);
    fieldZoomObject = nullptr;
}

std::string BattlePcFieldZoomGesture::getLogName() const {
    return named("BattlePcFieldZoomGesture", cardName(cardView.get()));
}

BattlePcAbilityIconDetailsGesture::BattlePcAbilityIconDetailsGesture(
    BattleScreen& view, BattlePointerData pointer, BattleDropZone& zone, CardBattleRefs& card,
    StatusIconView& icon, BattleIconTooltip& tooltip)
    : BattlePcInspectObjectGesture(view, pointer), iconView(&icon), currentTooltip(&tooltip),
      dropZone(&zone), cardView(&card) {
    // The area that keeps this gesture alive is the tooltip's object, not the icon or the zone, so
    // the pointer may move from the icon onto the tooltip.
    rectTransform = &tooltip.gameObject();
}

void BattlePcAbilityIconDetailsGesture::onStart() {
    if (BattleIconTooltip* tooltip = currentTooltip.get())
        tooltip->checkStart();
}

BattleGestureBase::Ptr BattlePcAbilityIconDetailsGesture::onUpdate() {
    if (isPointerInsideObject())
        return self();
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    // Off the tooltip but still over the card's zone, control goes straight back to inspecting
    // that card, without a detour through the root.
    if (zone && view && contains(&zone->gameObject(), pressCurrentData.screen()))
        return std::make_shared<BattlePcInspectFieldCardGesture>(*battleView, pressCurrentData,
                                                                 *zone, *view);
    return nullptr;
}

BattleGestureBase::Ptr BattlePcAbilityIconDetailsGesture::onCardRemoved(CardBattleRefs& removed) {
    return &removed == cardView.get() ? nullptr : self();
}

void BattlePcAbilityIconDetailsGesture::cleanup() {
    if (BattleIconTooltip* tooltip = currentTooltip.get())
        tooltip->stop();
}

std::string BattlePcAbilityIconDetailsGesture::getLogName() const {
    const StatusIconView* icon = iconView.get();
    return named("BattlePcAbilityIconDetailsGesture",
                 icon ? icon->status.title : std::string("<null>"));
}

// --- the played card's details -------------------------------------------------------------------

BattlePcPlayingCardDetailsGesture::BattlePcPlayingCardDetailsGesture(BattleScreen& view,
                                                                     BattlePointerData pointer)
    : BattlePcInspectObjectGesture(view, pointer) {
    if (const BattleCardFader* fader = cardFader()) {
        rectTransform = fader->_detailsTransform;
        // The card view is looked up among the children of the details object and may be missing,
        // in which case the enter and exit calls are skipped.
        if (engine::GameObject* details = fader->getDetailsTransform())
            cardView = details->getComponentInChildren<CardBattleRefs>();
    }
}

void BattlePcPlayingCardDetailsGesture::onStart() {
    // From here the gesture decides when the details close, and cleanup() hides them through the
    // fader.
    if (BattleCardFader* fader = cardFader())
        fader->startControllingWithGesture();
    if (CardBattleRefs* view = cardView.get())
        view->onPointerEnter();
}

BattleGestureBase::Ptr BattlePcPlayingCardDetailsGesture::onUpdate() {
    // The time limit is checked before the pointer. On a time-out the pointer may still rest on
    // the details, so the fader is told to stop reactivating them; otherwise the hover checks
    // could open this gesture again. Leaving with the pointer does not do this.
    if (time >= MAX_CARD_DETAIL_DURATION) {
        if (BattleCardFader* fader = cardFader())
            fader->stopReactivatingCardDetails();
        return nullptr;
    }
    return isPointerInsideObject() ? self() : nullptr;
}

void BattlePcPlayingCardDetailsGesture::cleanup() {
    if (BattleCardFader* fader = cardFader())
        fader->hide(true);
    if (CardBattleRefs* view = cardView.get())
        view->onPointerExit();
}

// --- the second target ---------------------------------------------------------------------------

void BattlePcSelectTargetGesture::onStart() {
    BattleSelectTargetGestureBase::onStart();
    BattleInputManager* input = inputManager();
    BattleArrowPointer* arrow = input ? input->arrowPointer.get() : nullptr;
    // The arrow should start at the card whose effect needs the target, found by its instance id.
    // If the registry, data or card is missing, the arrow is shown with a null origin.
    const BattleViewCards* registry = battleView ? battleView->cards.get() : nullptr;
    CardBattleRefs* origin = registry && data && data->card
                                 ? registry->GetCardViewByInstanceId(data->card->id)
                                 : nullptr;
    if (arrow) {
        arrow->show(origin ? &origin->gameObject() : nullptr,
                    BattleArrowPointer::FadeMode::BY_DISTANCE);
        showingArrow = true;
    }
}

BattleGestureBase::Ptr BattlePcSelectTargetGesture::onUpdate() {
    BattleTargetSelectorView* s = selector();
    BattleInputManager* input = inputManager();
    // When the selector goes away the choice is over, and the gesture ends with null.
    if (!s || !input)
        return nullptr;
    BattleArrowPointer* arrow = input->arrowPointer.get();
    const engine::Vector2 p = pressCurrentData.screen();
    if (!arrow)
        return self();
    if (input->isPointerInHand(p)) {
        // showingArrow limits hide() and show() to the moments when the pointer enters or leaves
        // the hand, instead of calling them on each update.
        if (showingArrow) {
            arrow->hide(true);
            showingArrow = false;
        }
        return self();
    }
    if (!showingArrow) {
        // The arrow is reused with the origin it already has, so the card need not be looked up
        // again.
        arrow->show(arrow->origin(), BattleArrowPointer::FadeMode::BY_DISTANCE);
        showingArrow = true;
    }
    // C++ does not fix the order in which these two arguments are evaluated, so neither call may
    // depend on the other having run first.
    arrow->setTargetEffectVisible(s->IsValidTargetPosition(p), arrow->update(p));
    return self();
}

void BattlePcSelectTargetGesture::cleanup() {
    // The arrow is shared through the input manager, so it must be hidden here before the next
    // gesture uses it. The base cleanup() runs last, mirroring onStart(), where the base goes
    // first.
    if (BattleInputManager* input = inputManager())
        if (BattleArrowPointer* arrow = input->arrowPointer.get())
            arrow->hide(true);
    showingArrow = false;
    BattleSelectTargetGestureBase::cleanup();
}

}  // namespace qm
