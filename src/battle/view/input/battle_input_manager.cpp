/*
 * Runs the battle's input as one state machine. Each frame update polls the mouse or the touch
 * list, turns presses and releases into pointerEvent calls, then, if the frame is tracked, ages
 * the current gesture and asks it for its successor. Changes of gesture end in startGesture, which
 * cleans the old one up before it starts the new. _currentPointerData holds the last reading of
 * the followed pointer: it decides which finger is read next and which events are dropped, and the
 * end of a drag resets it. The remaining methods serve the gestures with hit tests, a double-tap
 * timer and the drop of a draggable.
 */
#include "battle/view/input/battle_input_manager.h"

#include <exception>

#include "battle/flow/game_timer.h"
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
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/input/battle_mobile_gestures.h"
#include "battle/view/input/battle_pc_gestures.h"
#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

// A null object, one without a rectangle and one inactive in the hierarchy all count as not hit,
// so callers may pass references that are not set.
bool inside(const engine::GameObject* object, engine::Vector2 position) {
    const engine::RectTransform* rect = object ? object->rectTransform() : nullptr;
    return rect && object->activeInHierarchy() && GeneralUtility::isPointerInside(*rect, position);
}

// The first hit in list order wins; null entries are skipped.
BattleBloodAbility* abilityAt(const BattleViewUserReferences* side, engine::Vector2 position) {
    if (!side)
        return nullptr;
    for (const auto& ref : side->abilities) {
        BattleBloodAbility* widget = ref.get();
        if (!widget)
            continue;
        // A widget with a tooltip is hit through the tooltip's rectangle, not its own; the two can
        // differ in size.
        const TooltipCore* tooltip = widget->tooltip.get();
        if (inside(tooltip ? &tooltip->gameObject() : &widget->gameObject(), position))
            return widget;
    }
    return nullptr;
}

// As with abilities, the first slot hit in list order wins, and a missing side answers null.
BattleDropZone* zoneAt(const BattleViewUserReferences* side, engine::Vector2 position) {
    if (!side)
        return nullptr;
    for (const auto& ref : side->slots)
        if (BattleDropZone* zone = ref.get(); zone && inside(&zone->gameObject(), position))
            return zone;
    return nullptr;
}

}  // namespace

BattleInputManager::~BattleInputManager() {
    // Cleared only when it still points here: a newer manager may have taken the place in its own
    // awake, and must keep it.
    if (instance == this)
        instance = nullptr;
}

// The board is drawn on an overlay canvas in screen pixels; the main camera shows it one to one,
// so that the pointer tests that go through the camera (the hand's, the gestures') meet what is
// drawn and what the event system hits.
void BattleInputManager::frameMainCamera() const {
    // On a 1920 x 1080 screen the camera stands at (960, 540) with an orthographic size of 540.
    // That size is half the visible height, so one world unit covers one pixel. The depth is kept,
    // and the setters run only when a value differs, since this is called every frame.
    engine::Engine& engine = engine::Engine::current();
    const float w = static_cast<float>(engine.screen().width());
    const float h = static_cast<float>(engine.screen().height());
    engine::Camera& camera = engine::Camera::main();
    const engine::Vector3 centre{w / 2.f, h / 2.f, camera.position().z};
    if (camera.position() != centre)
        camera.setPosition(centre);
    // A height of zero would give the camera an empty view, so the old size stays until the screen
    // has one.
    if (h > 0.f && camera.orthographicSize() != h / 2.f)
        camera.setOrthographicSize(h / 2.f);
}

void BattleInputManager::awake() {
    instance = this;
    frameMainCamera();
    if (BattleArrowPointer* arrow = arrowPointer.get())
        arrow->setupAndHide();
    // Made once here so that StartDoubleTapTimer can restart the same timer instead of making one
    // for each tap.
    _doubleTapTimer = GameTimer::start(&gameObject(), 0.f, nullptr, false);
}

void BattleInputManager::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

// Gates only the per-frame half of update. While it is false the current gesture keeps its age and
// no root is made, but presses and releases still reach a gesture that is there. The view is
// tested first because the later conditions call into it.
bool BattleInputManager::tracksFrames() const {
    const BattleScreen* view = battleView.get();
    return focused_ && view && view->gameInstance && !view->isGameOver() &&
           !view->isAutoplayActive() && !view->isSelectingCards() && !showingSettings;
}

BattlePointerData BattleInputManager::getCurrentPointerData() const {
    if (!mobile) {
        const engine::Vector2 at = engine::Input::mousePosition();
        BattlePointerData reading;
        // A coordinate that is not a number differs from itself; such a reading keeps the default
        // position instead of spreading through the hit tests.
        if (at.x == at.x && at.y == at.y)
            reading.position = {at.x, at.y, 0.f};
        // With both buttons held the left one wins.
        if (engine::Input::getMouseButton(0))
            reading.pointerId = BattlePointerData::LEFT_CLICK_POINTER_ID;
        else if (engine::Input::getMouseButton(1))
            reading.pointerId = BattlePointerData::RIGHT_CLICK_POINTER_ID;
        return reading;
    }
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    if (!touches.empty()) {
        // With no finger followed yet, the first touch in the list becomes the followed one.
        if (!_currentPointerData || _currentPointerData->isNotClick())
            return BattlePointerData::fromTouch(touches.front());
        // Looked up by id, since the finger's place in the list can shift as others come and go.
        for (const engine::Touch& touch : touches)
            if (touch.fingerId == _currentPointerData->pointerId)
                return BattlePointerData::fromTouch(touch);
    }
    // Also reached when the followed finger is gone but others remain. If finger 3 is followed and
    // only 5 is left, this reading is no click; once it is stored, the next call takes up finger
    // 5.
    return {};
}

// Answers null without a battle view; startGesture accepts that and leaves no gesture.
BattleGestureBase::Ptr BattleInputManager::makeRootGesture(BattlePointerData pointer) {
    BattleScreen* view = battleView.get();
    if (!view)
        return nullptr;
    if (!mobile)
        return std::make_shared<BattlePcFreeMouseoverGesture>(*view, pointer);
    return std::make_shared<BattleMobileFreeGesture>(*view, pointer);
}

void BattleInputManager::sendMouseEvents() {
    const engine::Vector2 at = engine::Input::mousePosition();
    for (const int button : {0, 1}) {
        const bool down = engine::Input::getMouseButtonDown(button);
        if (!down && !engine::Input::getMouseButtonUp(button))
            continue;
        engine::PointerEventData e;
        // The left button becomes -1 and the right -2. Being negative, these ids can't be taken
        // for a second finger in pointerEvent.
        e.pointerId = -1 - button;
        e.position = at;
        pointerEvent(e, down);
    }
}

void BattleInputManager::sendTouchEvents() {
    if (!mobile) {
        sendMouseEvents();
        return;
    }
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    for (const engine::Touch& touch : touches) {
        // Touches that merely move or rest send no event; gestures learn of them through onUpdate.
        // A cancelled touch is sent as a release, so that a gesture waiting for one still gets it.
        const bool down = touch.phase == engine::TouchPhase::Began;
        if (!down && touch.phase != engine::TouchPhase::Ended &&
            touch.phase != engine::TouchPhase::Canceled)
            continue;
        engine::PointerEventData e;
        e.pointerId = touch.fingerId;
        e.position = touch.position;
        pointerEvent(e, down);
    }
}

void BattleInputManager::update() {
    frameMainCamera();
    // Comes before the tracking test so that a release during autoplay or an open settings panel
    // is not lost.
    sendTouchEvents();
    if (!tracksFrames())
        return;
    try {
        // Stored before the root is made, because the root is built from this reading.
        _currentPointerData = getCurrentPointerData();
        if (!_currentGesture)
            startGesture(makeRootGesture(*_currentPointerData));
        // The local pointer keeps the gesture alive while its handler runs, even if that handler
        // makes the manager drop it.
        if (BattleGestureBase::Ptr gesture = _currentGesture) {
            gesture->pressCurrentData = *_currentPointerData;
            // startGesture sets the time to zero, so a root made in this frame leaves it with
            // exactly one frame of age.
            gesture->time += static_cast<float>(engine::Engine::current().deltaTime());
            refreshGesture(gesture->onUpdate());
        }
    } catch (const std::exception& e) {
        // An exception from a gesture is logged and goes no further, so the engine's frame carries
        // on and the next update runs as usual.
        Logger::error(*this, "update", e);
    }
}

void BattleInputManager::onPointerDown(engine::PointerEventData& e) {
    pointerEvent(e, true);
}

void BattleInputManager::onPointerUp(engine::PointerEventData& e) {
    pointerEvent(e, false);
}

void BattleInputManager::pointerEvent(engine::PointerEventData& e, bool down) {
    // A second finger never disturbs the one followed; the mouse's ids are negative.
    if (mobile && _currentPointerData && !_currentPointerData->isNotClick() && e.pointerId >= 0 &&
        e.pointerId != _currentPointerData->pointerId)
        return;
    try {
        // The id comes from the polled state but the position from the event, so the gesture sees
        // the place of the press or release even when the poll reads no click.
        BattlePointerData reading = getCurrentPointerData();
        reading.position = {e.position.x, e.position.y, 0.f};
        _currentPointerData = reading;
        // Without a current gesture the event only updates the stored reading; a press does not
        // make a root, which is left to the next tracked frame.
        if (BattleGestureBase::Ptr gesture = _currentGesture) {
            gesture->pressCurrentData = reading;
            refreshGesture(down ? gesture->onPointerDown() : gesture->onPointerUp());
        }
    } catch (const std::exception& ex) {
        Logger::error(*this, down ? "OnPointerDown" : "OnPointerUp", ex);
    }
}

// Accepts null to leave no gesture. A gesture's cleanup must not call back into this method: the
// old gesture is still current then and would be cleaned up again.
void BattleInputManager::startGesture(BattleGestureBase::Ptr gesture) {
    // The old gesture stays current while it cleans up.
    if (BattleGestureBase::Ptr old = _currentGesture)
        old->cleanup();
    _currentGesture = std::move(gesture);
    // A copy is held because onStart may itself replace the current gesture.
    if (BattleGestureBase::Ptr now = _currentGesture) {
        now->time = 0.f;
        now->onStart();
    }
}

// Handlers answer themselves to stay, so an equal pointer means no change, and null while there is
// no gesture does nothing either. Without this test a staying gesture would be cleaned up and
// restarted on each frame.
void BattleInputManager::refreshGesture(BattleGestureBase::Ptr gesture) {
    if (gesture == _currentGesture)
        return;
    // The name is read before the pointer is moved away below.
    Logger::debug(*this, gesture ? gesture->getLogName() : std::string("none"));
    startGesture(std::move(gesture));
}

// True tells the caller that the key was used to cancel a gesture; with false nothing has changed
// here.
bool BattleInputManager::onClickEscape() {
    if (!_currentGesture || !_currentGesture->cancelsWithEscape())
        return false;
    startGesture(nullptr);
    return true;
}

void BattleInputManager::gameOver() {
    // The gesture puts its changes back first; switching the component off then keeps update from
    // making a new root.
    startGesture(nullptr);
    setEnabled(false);
}

void BattleInputManager::willShowSettings() {
    // Stays set until willHideSettings, and tracksFrames answers false meanwhile, so no root
    // replaces the gesture ended here.
    showingSettings = true;
    startGesture(nullptr);
}

void BattleInputManager::onEndTurnReceivedFromGameServer() {
    // The base class answers false, so a gesture outlives the end of the turn unless it asks to be
    // cancelled.
    if (_currentGesture && _currentGesture->cancelsWhenTurnOver())
        startGesture(nullptr);
}

void BattleInputManager::OnEndSelectingTarget(const BattleSelectTargetData& data,
                                              bool targetSelected) {
    BattleScreen* view = battleView.get();
    GameInstance* game = view ? view->gameInstance.get() : nullptr;
    GameUser* player = game ? game->GetPlayer() : nullptr;
    // A slot found here proves that the view, the game, the player and the data's card all exist,
    // which is why the two later branches use them without testing again.
    std::shared_ptr<CardSlot> handSlot;
    if (player && data.card)
        for (const auto& slot : player->cardsInHand)
            if (slot && slot->card && slot->card->id == data.card->id)
                handSlot = slot;
    if (!handSlot) {
        Logger::warn(*this, "Could not find hand slot for card {0}",
                     data.card ? data.card->id : std::string("<null>"));
    } else if (targetSelected) {
        BattleViewCards* registry = view->cards.get();
        if (CardBattleRefs* cardView = registry ? registry->GetCardViewByInstanceId(data.card->id)
                                                : nullptr)
            if (CardHighlight* highlight = cardView->highlight.get())
                highlight->Hide(false);
        BattleDraggable* draggable = registry ? registry->GetDraggableByInstanceId(data.card->id)
                                              : nullptr;
        // Passes null when the card has no draggable, which leaves the hand no zone to ignore.
        if (PlayerHand* hand = playerHand.get())
            hand->setZoneToIgnore(draggable ? draggable->zone() : nullptr);
    } else {
        // No target was chosen: the old view is cleared first, then the card is made again for the
        // slot it still holds in the hand.
        view->ClearCardViewByInstanceId(data.card->id, true);
        view->GetNewCard(*handSlot->card, game->getHandSlotType(player), handSlot->slot, true,
                         true);
        // Looked up after the card is made again, so that the failure callback is taken from the
        // draggable registered now, not from the cleared one.
        BattleViewCards* registry = view->cards.get();
        if (BattleDraggable* draggable =
                registry ? registry->GetDraggableByInstanceId(data.card->id) : nullptr)
            if (draggable->failedToPlayAction)
                draggable->failedToPlayAction();
    }
    // Runs in every outcome, also when no hand slot was found.
    if (view)
        view->refreshMoves();
}

void BattleInputManager::onCardRemoved(CardBattleRefs& cardView) {
    // The gesture decides for itself: the base class stays, while one that shows this card can
    // answer null or a successor.
    if (BattleGestureBase::Ptr gesture = _currentGesture)
        refreshGesture(gesture->onCardRemoved(cardView));
}

void BattleInputManager::onCardPlayed(const CardInstance& card) {
    BattleScreen* view = battleView.get();
    BattleViewCards* registry = view ? view->cards.get() : nullptr;
    if (!_currentGesture || !registry)
        return;
    // A played card takes the same path as a removed one; if it has no registered view, the
    // gesture is not told.
    if (CardBattleRefs* cardView = registry->GetCardViewByInstanceId(card.id))
        onCardRemoved(*cardView);
}

bool BattleInputManager::isDraggingCard() const {
    return _currentGesture && _currentGesture->isMovingObject();
}

bool BattleInputManager::isMovingObject() {
    // Static, for callers that hold no manager; answers false while there is none.
    return instance && instance->isDraggingCard();
}

// Services to the gestures.

bool BattleInputManager::isPointerInHand(engine::Vector2 position) const {
    const PlayerHand* hand = playerHand.get();
    return hand && inside(&hand->gameObject(), position);
}

bool BattleInputManager::isPointerInBloodAbilities(engine::Vector2 position) const {
    return inside(bloodAbilitiesArea.get(), position);
}

bool BattleInputManager::isPointerInSideLog(engine::Vector2 position) const {
    const SideLogController* log = sideLog.get();
    if (!log)
        return false;
    // The scrolling part is tested when it is set, otherwise the whole log object.
    const engine::GameObject* area = log->scrollRectTransform.get();
    return inside(area ? area : &log->gameObject(), position);
}

BattleBloodAbility* BattleInputManager::getBattleAbilityAtPosition(engine::Vector2 position) const {
    const BattleScreen* view = battleView.get();
    const BattleViewReferences* r = view ? view->refs.get() : nullptr;
    if (!r)
        return nullptr;
    // A point in the player's area is settled here: if it hits no widget the answer is null, and
    // the enemy's area is not tried.
    if (isPointerInBloodAbilities(position)) {
        const BattleViewUserReferences* player = r->player.get();
        // During a tutorial that hides the player's abilities they can't be picked, even though
        // the pointer is over their area.
        if (BattleTutorialHooks::isActive() && player && player->bloodAbilitiesHidden)
            return nullptr;
        return abilityAt(player, position);
    }
    if (inside(enemyBloodAbilitiesArea.get(), position))
        return abilityAt(r->opponent.get(), position);
    return nullptr;
}

BattleDropZone* BattleInputManager::getPointerFieldDropZone(engine::Vector2 position) const {
    const BattleScreen* view = battleView.get();
    const BattleViewReferences* r = view ? view->refs.get() : nullptr;
    if (!r)
        return nullptr;
    // The opponent's slots are tried first, so they would win if two zones overlapped.
    if (BattleDropZone* zone = zoneAt(r->opponent.get(), position))
        return zone;
    return zoneAt(r->player.get(), position);
}

void BattleInputManager::StartDoubleTapTimer() {
    // Restarting resets the 0.5 second window, so it counts from the latest call.
    if (GameTimer* timer = _doubleTapTimer.get())
        timer->start(DOUBLE_TAP_PERIOD, nullptr, false);
    else
        _doubleTapTimer = GameTimer::start(&gameObject(), DOUBLE_TAP_PERIOD, nullptr, false);
}

bool BattleInputManager::isDoubleTapTimerRunning() const {
    const GameTimer* timer = _doubleTapTimer.get();
    return timer && timer->running;
}

void BattleInputManager::showChatSelector() {
    BattleScreen* view = battleView.get();
    // Searched for on each call, so no reference is kept; a screen without a chat is left as it
    // is.
    if (BattleViewChat* chat = view ? view->gameObject().getComponentInChildren<BattleViewChat>()
                                    : nullptr)
        chat->showSelector();
}

void BattleInputManager::hideChatSelector(bool animated) {
    BattleScreen* view = battleView.get();
    if (BattleViewChat* chat = view ? view->gameObject().getComponentInChildren<BattleViewChat>()
                                    : nullptr)
        chat->hideSelector(animated);
}

void BattleInputManager::showActionError(const BattleDraggable* draggable) {
    BattleScreen* view = battleView.get();
    if (!view || !draggable)
        return;
    const std::optional<std::string>& reason = draggable->refusalReason();
    // A refusal without a text shows nothing rather than an empty toast.
    if (reason && !reason->empty())
        view->showToast(*reason);
}

void BattleInputManager::dropDraggable(BattleDraggable& draggable, engine::Vector2 position) {
    // The draggable's callbacks receive the completion and may run it after this method has
    // returned, so it holds references and asks them again at that time instead of keeping raw
    // pointers.
    engine::Ref<BattleInputManager> self(this);
    engine::Ref<BattleDraggable> dragged(&draggable);
    auto completion = [self, dragged](bool played) {
        if (BattleInputManager* manager = self.get())
            manager->onEndDraggingDraggable(dragged.get(), played);
    };
    if (CardHighlight* highlight = draggable.highlight.get())
        highlight->Hide(false);
    // A draggable that needs a target plays only on a field zone that it validates; one with
    // autoTarget plays on any place isValidAutoCastLocation accepts.
    if (!draggable.autoTarget) {
        BattleDropZone* zone = getPointerFieldDropZone(position);
        if (zone && draggable.validates(*zone) && draggable.afterDragAction) {
            if (!mobile)
                BattlePcInspectFieldCardGesture::ignoreFieldZoomZone = zone;
            draggable.afterDragAction(*zone, completion);
            // From here the callback owns the completion. Returning matters: falling through would
            // also report a failed play.
            return;
        }
    } else if (isValidAutoCastLocation(draggable, position) && draggable.autoCastAction) {
        draggable.autoCastAction(completion);
        return;
    }
    // Reached when the place, the validation or the callback is missing; the drop ends at once as
    // a failed play.
    completion(false);
}

void BattleInputManager::autoCastDraggable(BattleDraggable& draggable) {
    // The completion is empty because no drag has to be ended, so onEndDraggingDraggable is not
    // involved.
    if (draggable.autoCastAction)
        draggable.autoCastAction([](bool) {});
}

// Ends a drop in either outcome. The draggable may be null if it was destroyed before the
// completion ran; then only the moves are refreshed.
void BattleInputManager::onEndDraggingDraggable(BattleDraggable* draggable, bool played) {
    if (draggable) {
        // A card hidden during the attempt must be visible again before it is sent back.
        if (!played && !draggable->gameObject().activeSelf())
            draggable->gameObject().setActive(true);
        if (played) {
            draggable->onEndDrag(true);
            // Forgets the followed finger, so the next reading may take up another one.
            _currentPointerData.reset();
        } else {
            draggable->moveCardContentUp(false);
            draggable->onEndDrag(false);
            _currentPointerData.reset();
            // Called last, once the drag is over and the pointer forgotten.
            if (draggable->failedToPlayAction)
                draggable->failedToPlayAction();
        }
    }
    if (BattleScreen* view = battleView.get())
        view->refreshMoves();
}

bool BattleInputManager::isValidAutoCastLocation(const BattleDraggable& draggable,
                                                 engine::Vector2 position) const {
    // The hand refuses both kinds. Over the blood abilities' area only a blood ability is refused,
    // so a card dropped there is cast, while an ability let go over its own area is not.
    if (isPointerInHand(position))
        return false;
    return !draggable.isBloodAbility() || !isPointerInBloodAbilities(position);
}

// ZoomBattleView.

engine::GameObject* BattleInputManager::fieldZoomContainer() {
    BattleScreen* view = battleView.get();
    return view && view->refs ? view->refs->fieldZoomContainer.get() : nullptr;
}

engine::GameObject* BattleInputManager::zoomDragPanel() {
    BattleScreen* view = battleView.get();
    return view ? view->getDragPanel() : nullptr;
}

engine::Canvas* BattleInputManager::battleCanvas() {
    // Taken from the parents, so the manager must sit somewhere under the battle's canvas.
    return gameObject().getComponentInParent<engine::Canvas>();
}

std::string BattleInputManager::skinIdOf(bool) {
    return {};
}

}  // namespace qm
