#pragma once
// The battle screen's input: one state machine that follows at most one finger. Each frame it
// first hands the fingers that went down or up (touch phases Began, Ended and Canceled, so that
// no widget over the board, such as the emote selector's dismiss area, keeps a press from it) to
// the current gesture as pointer events, tracked or not; then, on tracked frames (focus, a battle
// state, no game over, autoplay off, no card selector, no settings panel), it reads the followed
// finger from the touch list, makes the root gesture when there is none (updated in the same
// frame) and hands the frame to the current gesture. A
// second finger (another id of 0 or more) is ignored while one is followed; a finger gone from
// the list reads as no click at (0, 0). The touch family is the one in use (`mobile`); the
// mouse family is reached only from its own root.
// Cancelling calls (back key, settings, autoplay, selectors, the end of the turn, game over)
// clean the current gesture up and leave none; its cleanup puts back what it changed.
// Drops never change the battle by themselves: the draggable's callbacks turn them into moves,
// and a failed play returns the card (dropDraggable, onEndDraggingDraggable).
// Main thread only.
#include <optional>
#include <string>

#include "battle/view/input/battle_gesture_base.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "ui/cards_zoom_factory.h"

namespace qm {

namespace engine {
class GameObject;
}
struct BattleSelectTargetData;
class BattleArrowPointer;
class BattleBloodAbility;
class BattleDraggable;
class BattleDropZone;
class BattleScreen;
class CardInstance;
class GameTimer;
class PlayerHand;
class SideLogController;

class BattleInputManager : public engine::Component, public ZoomBattleView {
  public:
    BattleInputManager() = default;
    BattleInputManager(const BattleInputManager&) = default;
    ~BattleInputManager() override;

    static inline bool mobile = true;
    static inline BattleInputManager* instance = nullptr;
    static constexpr float DOUBLE_TAP_PERIOD = 0.5f;

    engine::Ref<BattleScreen> battleView;
    engine::Ref<PlayerHand> playerHand;
    engine::Ref<SideLogController> sideLog;
    engine::Ref<BattleArrowPointer> arrowPointer;
    engine::Ref<engine::GameObject> bloodAbilitiesArea;
    engine::Ref<engine::GameObject> enemyBloodAbilitiesArea;
    bool showingSettings = false;
    std::optional<BattlePointerData> _currentPointerData;
    BattleGestureBase::Ptr _currentGesture;
    engine::Ref<GameTimer> _doubleTapTimer;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool hasFocus) override { focused_ = hasFocus; }
    void onPointerDown(engine::PointerEventData& e);
    void onPointerUp(engine::PointerEventData& e);

    // Calls of the battle screen and the flow.
    bool onClickEscape();
    void gameOver();
    void willShowSettings();
    void willHideSettings() { showingSettings = false; }
    void onAutoPlayClicked() { startGesture(nullptr); }
    void onCardSelectorPresented() { startGesture(nullptr); }
    void onTargetSelectorPresented() { startGesture(nullptr); }
    void onEndTurnReceivedFromGameServer();
    // The end of a second-target choice: without a target the card goes back to its hand slot.
    void OnEndSelectingTarget(const BattleSelectTargetData& data, bool targetSelected);
    void onCardRemoved(CardBattleRefs& cardView);
    void onCardPlayed(const CardInstance& card);
    bool isDraggingCard() const;
    static bool isMovingObject();

    // Services to the gestures.
    bool isPointerInHand(engine::Vector2 position) const;
    bool isPointerInBloodAbilities(engine::Vector2 position) const;
    bool isPointerInSideLog(engine::Vector2 position) const;
    BattleBloodAbility* getBattleAbilityAtPosition(engine::Vector2 position) const;
    BattleDropZone* getPointerFieldDropZone(engine::Vector2 position) const;
    void StartDoubleTapTimer();
    bool isDoubleTapTimerRunning() const;
    void showChatSelector();
    void hideChatSelector(bool animated);
    void showActionError(const BattleDraggable* draggable);
    void dropDraggable(BattleDraggable& draggable, engine::Vector2 position);
    void autoCastDraggable(BattleDraggable& draggable);
    void onEndDraggingDraggable(BattleDraggable* draggable, bool played);
    bool isValidAutoCastLocation(const BattleDraggable& draggable, engine::Vector2 position) const;

    // The machine (also driven by tests that make a gesture themselves).
    void startGesture(BattleGestureBase::Ptr gesture);
    void refreshGesture(BattleGestureBase::Ptr gesture);
    BattlePointerData getCurrentPointerData() const;
    bool tracksFrames() const;

    // ZoomBattleView, for the field zoom.
    engine::GameObject* fieldZoomContainer() override;
    engine::GameObject* zoomDragPanel() override;
    engine::Canvas* battleCanvas() override;
    std::string skinIdOf(bool isPlayer) override;

  private:
    BattleGestureBase::Ptr makeRootGesture(BattlePointerData pointer);
    void frameMainCamera() const;
    void pointerEvent(engine::PointerEventData& e, bool down);
    void sendTouchEvents();
    // The mouse family: its presses and releases come from the mouse buttons.
    void sendMouseEvents();
    bool focused_ = true;
};

}  // namespace qm
