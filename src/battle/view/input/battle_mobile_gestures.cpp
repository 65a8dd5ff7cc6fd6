/*
 * Handles touch input in a battle as a chain of gesture objects in which a handler returns its own
 * gesture to go on, a new one to take over, or null to end. The free gesture chooses a press
 * gesture by what lies under the finger. That press then ends, becomes a drag, or hands over to a
 * gesture that holds a zoom or tooltip until the release. Zooms, tooltips and the pressed look are
 * undone in cleanup, by the press or by the gesture that took over from it. Widgets are held
 * through engine refs and checked again on use, because they can disappear while the finger is
 * down.
 */
#include "battle/view/input/battle_mobile_gestures.h"

#include <cmath>
#include <limits>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/input/battle_drag_gestures.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/input/battle_select_target_gesture.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/battle_icon_tooltip.h"
#include "ui/card_battle_refs.h"
#include "ui/cards_zoom_factory.h"
#include "ui/status_icon_view.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

// A missing object, or one without a rect transform, counts as outside, so a press whose target
// has gone behaves as if the finger had slid off it.
bool contains(const engine::GameObject* object, engine::Vector2 position) {
    const engine::RectTransform* rect = object ? object->rectTransform() : nullptr;
    return rect && GeneralUtility::isPointerInside(*rect, position);
}

PlayerHand* handOf(const BattleInputManager* input) {
    return input ? input->playerHand.get() : nullptr;
}

}  // namespace

// Tries the draggable standing in the zone first, since it links straight to its view. If there is
// no draggable, or it has no card, the slot of the rules state supplies an instance id to look up
// in the screen's registry. An empty slot gives null, which the free gesture treats as nothing to
// press.
CardBattleRefs* fieldCardViewOf(const BattleScreen& view, const BattleDropZone& zone) {
    if (const BattleDraggable* occupant = zone.draggable.get())
        if (CardBattleRefs* card = occupant->card.get())
            return card;
    const BattleViewCards* registry = view.cards.get();
    if (!registry || !zone.slot || !zone.slot->card)
        return nullptr;
    return registry->GetCardViewByInstanceId(zone.slot->card->id);
}

engine::GameObject* showFieldZoom(BattleScreen& view, BattleInputManager& input,
                                  const BattleDropZone& zone, CardBattleRefs& cardView) {
    // This is a copy, so the card and parent set below do not leak into the shared settings. It
    // lives only as long as this call, although the factory receives its address.
    ZoomOption options = BattleSettings::settings().fieldZoomOptions;
    options.cardInstance = cardView.cardInstance;
    engine::GameObject* panel = view.getDragPanel();
    options.overrideParent = panel ? &panel->transform() : nullptr;
    // Champions are zoomed from their champion data instead of a card instance, and the last
    // argument tells whether the zone is on the player's side.
    if (zone.championSlot)
        return CardsZoomFactory::OnChampionSelected(input, cardView.championData,
                                                    &cardView.gameObject(), &options,
                                                    zone.DropType == ZoneType::PlayerSlot);
    // The zoom plays its own sound; a second one here would double it.
    if (cardView.cardInstance && cardView.cardInstance->isAlly())
        return CardsZoomFactory::OnCardSelected(input, cardView.cardInstance,
                                                &cardView.gameObject(), &options);
    // A card that is neither in a champion slot nor an ally has no zoom. The calling gesture then
    // simply runs with an empty zoom object.
    return nullptr;
}

namespace {

std::string cardName(const CardBattleRefs* view) {
    return view ? view->getLogName() : std::string("<null>");
}

// Shared by the press and the details gesture, because either of them can be the one that ends the
// touch. The ability may already be gone by then.
void stopAbilityPress(BattleBloodAbility* ability) {
    if (!ability)
        return;
    ability->setPressed(false);
    if (TooltipCore* tooltip = ability->tooltip.get())
        tooltip->hide();
}

}  // namespace

// BattleGestureBase.

bool BattleGestureBase::isInStartingPosition() const {
    // The distance is compared with the smallest positive float, so only a result of exactly zero
    // passes. A finger that moved one pixel gives 1 and fails; there is no tolerance for jitter.
    const engine::Vector3 a = pressStartData.position, b = pressCurrentData.position;
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) < std::numeric_limits<float>::denorm_min();
}

// Returns null if the screen, its references or the manager is missing, so callers need a single
// check.
BattleInputManager* BattleGestureBase::inputManager() const {
    BattleViewReferences* r = refs();
    return r ? r->inputManager.get() : nullptr;
}

BattleViewReferences* BattleGestureBase::refs() const {
    return battleView ? battleView->refs.get() : nullptr;
}

// The fader is a component on an overlay object, so it is looked up on each call and can be null
// even when the references exist.
BattleCardFader* BattleGestureBase::cardFader() const {
    const BattleViewReferences* r = refs();
    engine::GameObject* overlay = r ? r->cardFader.get() : nullptr;
    return overlay ? overlay->getComponent<BattleCardFader>() : nullptr;
}

bool BattleMobilePressObjectGesture::isPointerInsideObject() const {
    return contains(rectTransform.get(), pressCurrentData.screen());
}

bool BattlePcInspectObjectGesture::isPointerInsideObject() const {
    return contains(rectTransform.get(), pressCurrentData.screen());
}

// The root.

BattleGestureBase::Ptr BattleMobileFreeGesture::onUpdate() {
    // Target selection is started by the battle, not by a touch, so it has to be polled here and
    // takes over without a press.
    if (auto data = selectingTargetData(*battleView))
        return std::make_shared<BattleMobileSelectTargetGesture>(*battleView, pressCurrentData,
                                                                 data);
    return self();
}

// The order of the tests is the priority where areas overlap: the first match gets the press. Null
// means that the finger landed on nothing that can be pressed.
BattleGestureBase::Ptr BattleMobileFreeGesture::onPointerDown() {
    BattleInputManager* input = inputManager();
    if (!input)
        return nullptr;
    const engine::Vector2 p = pressCurrentData.screen();
    // The finger's position is not tested here: while the details are showing, a press on a hand
    // card or on the empty board goes to them as well.
    if (const BattleCardFader* fader = cardFader(); fader && fader->isShowingDetails())
        return std::make_shared<BattleMobilePlayingCardDetailsGesture>(*battleView,
                                                                        pressCurrentData);
    if (input->isPointerInSideLog(p))
        return std::make_shared<BattleMobileSideLogGesture>(*battleView, pressCurrentData);
    if (input->isPointerInHand(p))
        return std::make_shared<BattleMobilePressHandGesture>(*battleView, pressCurrentData);
    if (BattleBloodAbility* ability = input->getBattleAbilityAtPosition(p))
        return std::make_shared<BattleMobilePressBloodAbilityGesture>(*battleView,
                                                                       pressCurrentData, *ability);
    // A zone without a card view falls through to null, so pressing an empty field slot starts no
    // gesture.
    if (BattleDropZone* zone = input->getPointerFieldDropZone(p))
        if (CardBattleRefs* view = fieldCardViewOf(*battleView, *zone))
            return std::make_shared<BattleMobilePressFieldCardGesture>(
                *battleView, pressCurrentData, *zone, *view);
    return nullptr;
}

// The played card's details.

BattleMobilePlayingCardDetailsGesture::BattleMobilePlayingCardDetailsGesture(
    BattleScreen& view, BattlePointerData pointer)
    : BattleMobilePressObjectGesture(view, pointer) {
    if (const BattleCardFader* fader = cardFader())
        rectTransform = fader->_detailsTransform;
}

void BattleMobilePlayingCardDetailsGesture::onStart() {
    if (BattleCardFader* fader = cardFader())
        fader->startControllingWithGesture();
}

BattleGestureBase::Ptr BattleMobilePlayingCardDetailsGesture::onUpdate() {
    // Past the maximum duration the gesture ends itself with the finger still down, and it also
    // stops the details from coming back. An earlier release skips that call and only runs
    // cleanup.
    if (time < BattleCardFader::MAX_CARD_DETAIL_DURATION)
        return self();
    if (BattleCardFader* fader = cardFader())
        fader->stopReactivatingCardDetails();
    return nullptr;
}

// Runs for the release and for the timeout alike, so the overlay is hidden either way.
void BattleMobilePlayingCardDetailsGesture::cleanup() {
    if (BattleCardFader* fader = cardFader())
        fader->hide(true);
}

// The side log.

BattleMobileSideLogGesture::BattleMobileSideLogGesture(BattleScreen& view,
                                                       BattlePointerData pointer)
    : BattleMobileDetailsGestureBase(view, pointer) {
    if (BattleInputManager* input = inputManager())
        sideLog = input->sideLog;
}

void BattleMobileSideLogGesture::onStart() {
    if (SideLogController* log = sideLog.get())
        log->showEntryTooltipAtPositin(pressCurrentData.screen());
}

BattleGestureBase::Ptr BattleMobileSideLogGesture::onUpdate() {
    // Repeats the start step on each update, so the tooltip follows the finger from entry to
    // entry.
    onStart();
    return self();
}

void BattleMobileSideLogGesture::cleanup() {
    if (SideLogController* log = sideLog.get())
        log->hideDetails();
}

// The hand.

BattleMobilePressHandGesture::BattleMobilePressHandGesture(BattleScreen& view,
                                                           BattlePointerData pointer)
    : BattleMobilePressObjectGesture(view, pointer) {
    // The area is that of the whole hand, not of one card, so sliding between cards stays inside
    // and only leaving the hand starts a drag.
    if (PlayerHand* hand = handOf(inputManager()))
        rectTransform = &hand->gameObject();
}

// Overwrites the remembered card only when one is found under the finger. In a gap between cards
// the last one stays, so crossing a gap and returning to the same card does not restart the zoom
// wait.
void BattleMobilePressHandGesture::refreshPointerDraggable() {
    PlayerHand* hand = handOf(inputManager());
    if (!hand)
        return;
    if (auto* d = dynamic_cast<BattleDraggable*>(hand->getZoomInDraggable(pressCurrentData.screen())))
        pointerDraggable = d;
}

void BattleMobilePressHandGesture::onStart() {
    refreshPointerDraggable();
    // Fixed for the rest of the press: this is the card a quick flick drags, whichever cards the
    // finger crosses on its way out. It stays null if the press began on no card.
    startDraggable = pointerDraggable;
    currentDraggableStartTime = time;
}

BattleGestureBase::Ptr BattleMobilePressHandGesture::onUpdate() {
    // Taken before the refresh, because the comparison below is what detects a move to another
    // card.
    BattleDraggable* before = pointerDraggable.get();
    refreshPointerDraggable();
    if (pointerDraggable.get() != before) {
        // The old card can be null, but the new one cannot: the refresh assigns only cards it has
        // found, so a change implies a card.
        Logger::debug(*battleView, "Moved from draggable {0} to {1}",
                      before ? before->getLogName() : std::string("<null>"),
                      pointerDraggable->getLogName());
        currentDraggableStartTime = time;
    }
    // Tested before the delay, so a finger that has already left the hand starts a drag instead of
    // a zoom, even if the wait has run out in the same update.
    if (!isPointerInsideObject())
        return BattleMobileZoomHandGesture::resolveDragFromHand(*battleView, pressCurrentData,
                                                                startDraggable.get());
    // The wait counts from the last change of card, not from the press. With a card reached at
    // 0.04 s, an update at 0.08 s has waited 0.04 s and goes on, while one at 0.10 s has waited
    // 0.06 s and zooms.
    if (time - currentDraggableStartTime >= HAND_ZOOM_DELAY)
        return std::make_shared<BattleMobileZoomHandGesture>(*battleView, pressCurrentData);
    return self();
}

BattleMobileZoomHandGesture::BattleMobileZoomHandGesture(BattleScreen& view,
                                                         BattlePointerData pointer)
    : BattlePcInspectObjectGesture(view, pointer) {
    if (PlayerHand* hand = handOf(inputManager()))
        rectTransform = &hand->gameObject();
}

// Common exit from the hand for the press and the zoom. Null ends the gesture; a card that may not
// be dragged also has its reason shown first.
BattleGestureBase::Ptr BattleMobileZoomHandGesture::resolveDragFromHand(
    BattleScreen& view, BattlePointerData pointer, BattleDraggable* draggable) {
    if (!draggable)
        return nullptr;
    if (!draggable->isDragAllowed()) {
        if (view.refs && view.refs->inputManager)
            view.refs->inputManager->showActionError(draggable);
        return nullptr;
    }
    // The same pointer is passed as start and as current position, so the drag begins where the
    // finger left the hand and not where it first touched.
    return std::make_shared<BattleDragDraggableGesture>(view, pointer, pointer, *draggable);
}

void BattleMobileZoomHandGesture::onStart() {
    if (PlayerHand* hand = handOf(inputManager()))
        hand->showMouseOverZone(pressCurrentData.screen());
}

BattleGestureBase::Ptr BattleMobileZoomHandGesture::onUpdate() {
    PlayerHand* hand = handOf(inputManager());
    if (!hand)
        return nullptr;
    // While the finger stays in the hand, the zoom is updated from its position, so sliding shows
    // the neighbouring cards without a new wait.
    if (isPointerInsideObject()) {
        hand->showMouseOverZone(pressCurrentData.screen());
        return self();
    }
    // Unlike the quick flick, which drags the card first pressed, leaving a zoomed hand asks the
    // hand which card to drag at the exit point. A null answer passes through the cast and ends
    // the gesture.
    return resolveDragFromHand(
        *battleView, pressCurrentData,
        dynamic_cast<BattleDraggable*>(hand->getDragDraggable(pressCurrentData.screen())));
}

// Resets the zoom on a release as well as when a drag takes over; without it the card would stay
// enlarged in the hand.
void BattleMobileZoomHandGesture::cleanup() {
    if (PlayerHand* hand = handOf(inputManager()))
        hand->onPointerExit();
}

// Blood abilities.

BattleMobilePressBloodAbilityGesture::BattleMobilePressBloodAbilityGesture(
    BattleScreen& view, BattlePointerData pointer, BattleBloodAbility& ability)
    : BattleMobilePressObjectGesture(view, pointer), battleAbility(&ability),
      draggable(ability.draggable) {
    // The tooltip's object, when there is one, defines the area that counts as on the ability,
    // both for sliding off and for releasing.
    const TooltipCore* tooltip = ability.tooltip.get();
    rectTransform = tooltip ? &tooltip->gameObject() : &ability.gameObject();
}

void BattleMobilePressBloodAbilityGesture::onStart() {
    // The pressed look is set through the draggable's own link to the widget, so an ability
    // without a draggable gets only its tooltip.
    BattleDraggable* d = draggable.get();
    if (BattleBloodAbility* widget = d ? d->bloodAbilityObject.get() : nullptr)
        widget->setPressed(true);
    if (BattleBloodAbility* ability = battleAbility.get())
        if (TooltipCore* tooltip = ability->tooltip.get())
            tooltip->setToShow();
}

BattleGestureBase::Ptr BattleMobilePressBloodAbilityGesture::onUpdate() {
    BattleBloodAbility* ability = battleAbility.get();
    if (!ability)
        return nullptr;
    // Comes before the lock and drag tests, so a locked ability can still be read by holding it.
    // The tooltip was only asked to show in onStart, hence the polling.
    if (ability->isTooltipVisible()) {
        // Leaves the clean-up to the details gesture. Without this flag, the cleanup of this press
        // would hide the tooltip that has just appeared.
        showingTooltip = true;
        return std::make_shared<BattleMobileBloodAbilityDetailsGesture>(*battleView,
                                                                         pressStartData, *ability);
    }
    BattleDraggable* d = draggable.get();
    // A locked ability, or one without a draggable, keeps its press wherever the finger goes, so
    // sliding off it starts no drag and shows no error.
    if (ability->isLocked() || !d || isPointerInsideObject())
        return self();
    // An auto-target ability has nothing to aim, so sliding off cancels it. As this precedes the
    // permission test, a refused one is cancelled without an error message.
    if (d->autoTarget)
        return nullptr;
    if (!d->isDragAllowed()) {
        if (BattleInputManager* input = inputManager())
            input->showActionError(d);
        return nullptr;
    }
    return std::make_shared<BattleDragDraggableGesture>(*battleView, pressStartData,
                                                        pressCurrentData, *d);
}

// Each path returns null, since the release ends the press; what differs is the side effect. A
// locked ability does nothing, a refused one gives its reason, an auto-target one is cast, and any
// other tells the player that it needs a target.
BattleGestureBase::Ptr BattleMobilePressBloodAbilityGesture::onPointerUp() {
    BattleBloodAbility* ability = battleAbility.get();
    BattleDraggable* d = draggable.get();
    BattleInputManager* input = inputManager();
    if (!ability || ability->isLocked() || !d || !input)
        return nullptr;
    if (!d->isDragAllowed()) {
        input->showActionError(d);
        return nullptr;
    }
    if (isPointerInsideObject()) {
        if (d->autoTarget)
            input->autoCastDraggable(*d);
        else
            battleView->showToast(
                TextManager::getText(BattleViewReferences::ERROR_ABILITY_REQUIRES_TARGET));
    }
    return nullptr;
}

void BattleMobilePressBloodAbilityGesture::cleanup() {
    // Skipped after the hand-over to the details gesture, which then does the same work when the
    // finger is lifted.
    if (!showingTooltip)
        stopAbilityPress(battleAbility.get());
}

std::string BattleMobilePressBloodAbilityGesture::getLogName() const {
    const BattleBloodAbility* ability = battleAbility.get();
    return named("BattleMobilePressBloodAbilityGesture",
                 ability ? ability->getLogName() : std::string("<null>"));
}

BattleMobileBloodAbilityDetailsGesture::BattleMobileBloodAbilityDetailsGesture(
    BattleScreen& view, BattlePointerData pointer, BattleBloodAbility& ability)
    : BattleMobileDetailsGestureBase(view, pointer), battleAbility(&ability) {}

void BattleMobileBloodAbilityDetailsGesture::cleanup() {
    stopAbilityPress(battleAbility.get());
}

std::string BattleMobileBloodAbilityDetailsGesture::getLogName() const {
    const BattleBloodAbility* ability = battleAbility.get();
    return named("BattleMobileBloodAbilityDetailsGesture",
                 ability ? ability->getLogName() : std::string("<null>"));
}

// Field cards.

BattleMobilePressFieldCardGesture::BattleMobilePressFieldCardGesture(BattleScreen& view,
                                                                     BattlePointerData pointer,
                                                                     BattleDropZone& zone,
                                                                     CardBattleRefs& card)
    : BattleMobilePressObjectGesture(view, pointer), dropZone(&zone), cardView(&card) {
    // The zone's object serves as the press area, not the card's.
    rectTransform = &zone.gameObject();
}

void BattleMobilePressFieldCardGesture::onStart() {
    if (CardBattleRefs* view = cardView.get())
        view->onPointerEnter();
}

BattleGestureBase::Ptr BattleMobilePressFieldCardGesture::onUpdate() {
    // Either one can be destroyed during the wait, and both are passed by reference to the next
    // gesture, so the press ends if one is missing.
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    if (!zone || !view)
        return nullptr;
    if (time < FIELD_CARD_ZOOM_DELAY)
        return self();
    // Looks where the press began, not where the finger is now, so drifting during the wait does
    // not change which icon is read. An icon without a tooltip falls back to the card zoom.
    if (StatusIconView* icon = view->getStatusIconAtPointerPosition(pressStartData.screen()))
        if (BattleIconTooltip* tooltip = icon->tooltip.get())
            return std::make_shared<BattleMobileAbilityIconDetailsGesture>(
                *battleView, pressCurrentData, *zone, *view, *icon, *tooltip);
    return std::make_shared<BattleMobileFieldZoomGesture>(*battleView, pressStartData, *zone,
                                                          *view);
}

BattleGestureBase::Ptr BattleMobilePressFieldCardGesture::onPointerUp() {
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    BattleInputManager* input = inputManager();
    // False for a missing view as well, so the code after the next test can dereference the view.
    const bool champion = view && view->cardInstance && view->cardInstance->isChampion();
    // Only a champion reacts to a tap, and only if the finger is exactly where it went down. Other
    // cards end their press here without any effect.
    if (!zone || !input || !champion || !isInStartingPosition())
        return nullptr;
    // The first tap starts the timer for either champion, but opens the selector only for the
    // player's own.
    if (!input->isDoubleTapTimerRunning()) {
        input->StartDoubleTapTimer();
        if (zone->DropType == ZoneType::PlayerSlot)
            input->showChatSelector();
        return nullptr;
    }
    // The second tap closes the selector opened by the first. The zoom is returned from a release,
    // so it starts with no finger down and lasts until the next press is released.
    input->hideChatSelector(false);
    return std::make_shared<BattleMobileFieldZoomGesture>(*battleView, pressStartData, *zone,
                                                          *view);
}

// Ends the press only when the card that left is the one being pressed; the removal of another
// card does not disturb it.
BattleGestureBase::Ptr BattleMobilePressFieldCardGesture::onCardRemoved(CardBattleRefs& removed) {
    return &removed == cardView.get() ? nullptr : self();
}

std::string BattleMobilePressFieldCardGesture::getLogName() const {
    return named("BattleMobilePressFieldCardGesture", cardName(cardView.get()));
}

BattleMobileFieldZoomGesture::BattleMobileFieldZoomGesture(BattleScreen& view,
                                                           BattlePointerData pointer,
                                                           BattleDropZone& zone,
                                                           CardBattleRefs& card)
    : BattleMobileDetailsGestureBase(view, pointer), dropZone(&zone), cardView(&card) {}

// The zoom object can stay null, for a card without a zoom or when something is missing. The
// gesture still runs until the release, and cleanup then has nothing to destroy.
void BattleMobileFieldZoomGesture::onStart() {
    BattleDropZone* zone = dropZone.get();
    CardBattleRefs* view = cardView.get();
    BattleInputManager* input = inputManager();
    if (zone && view && input)
        fieldZoomObject = showFieldZoom(*battleView, *input, *zone, *view);
}

// This gesture owns the zoom object and destroys it here, whether it ends by a release or because
// the card left the board.
void BattleMobileFieldZoomGesture::cleanup() {
    if (engine::GameObject* zoom = fieldZoomObject.get())
        engine::Engine::current().destroy(zoom);
    fieldZoomObject = nullptr;
}

BattleGestureBase::Ptr BattleMobileFieldZoomGesture::onCardRemoved(CardBattleRefs& removed) {
    return &removed == cardView.get() ? nullptr : self();
}

std::string BattleMobileFieldZoomGesture::getLogName() const {
    return named("BattleMobileFieldZoomGesture", cardName(cardView.get()));
}

BattleMobileAbilityIconDetailsGesture::BattleMobileAbilityIconDetailsGesture(
    BattleScreen& view, BattlePointerData pointer, BattleDropZone& zone, CardBattleRefs& card,
    StatusIconView& icon, BattleIconTooltip& tooltip)
    : BattleMobileDetailsGestureBase(view, pointer), iconView(&icon), currentTooltip(&tooltip),
      dropZone(&zone), cardView(&card) {}

void BattleMobileAbilityIconDetailsGesture::onStart() {
    if (BattleIconTooltip* tooltip = currentTooltip.get())
        tooltip->checkStart();
}

void BattleMobileAbilityIconDetailsGesture::cleanup() {
    if (BattleIconTooltip* tooltip = currentTooltip.get())
        tooltip->stop();
}

// The tooltip describes an icon on this card, so it goes when the card goes, even with the finger
// still down.
BattleGestureBase::Ptr BattleMobileAbilityIconDetailsGesture::onCardRemoved(
    CardBattleRefs& removed) {
    return &removed == cardView.get() ? nullptr : self();
}

std::string BattleMobileAbilityIconDetailsGesture::getLogName() const {
    const StatusIconView* icon = iconView.get();
    return named("BattleMobileAbilityIconDetailsGesture",
                 icon ? icon->status.title : std::string("<null>"));
}

}  // namespace qm
