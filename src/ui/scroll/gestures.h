#pragma once
// Gesture detectors over the engine's touches and pointer events.
//
// SwipeDetector: each frame looks at the first beginning, moving or ending touch only (the
// hook table's touch list); one swipe of more than SWIPE_THRESHOLD pixels along its main axis is
// reported per touch, and detection opens again one fixed step after the finger lifts.
// DoubleTap: two clicks less than _secondsForTap apart (frame-clock time) with at most one finger
// down; a second finger or the start of a drag forgets the first tap.
// PinchZoom: with exactly two touches, reports (previous - current distance) x _speed.
// DragPanel: the panel follows the pointer while dragged.
// DragHorizontal: the drag-start test of a horizontal drag.
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {
class RectTransform;
}

namespace qm {

class SwipeDetector : public engine::Component {
  public:
    engine::Vector2 fingerDown;
    engine::Vector2 fingerUp;
    bool detectSwipeOnlyAfterRelease = false;
    bool _enableSwipe = true;
    float SWIPE_THRESHOLD = 70.f;

    void update() override;

    void setSwiping() { swiped_ = true; }
    bool swiped() const { return swiped_; }
    float verticalMove() const;
    float horizontalValMove() const;
    void checkSwipe();

  protected:
    virtual void onUpdate() {}
    virtual void onSwipeUp() {}
    virtual void onSwipeDown() {}
    virtual void onSwipeLeft() {}
    virtual void onSwipeRight() {}

  private:
    bool swiped_ = false;
};

class DoubleTap : public engine::UIBehaviour,
                  public engine::PointerClickHandler,
                  public engine::BeginDragHandler {
  public:
    engine::UiEvent<> _action;
    float _secondsForTap = 1.f;

    void onPointerClick(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    float timeLastTap() const { return _timeLastTap; }

  private:
    float _timeLastTap = 0.f;
};

class PinchZoom : public engine::Component {
  public:
    float _speed = 0.5f;
    std::function<void(float)> _onZoom;

    void update() override;
};

class DragPanel : public engine::UIBehaviour,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
  public:
    engine::Ref<engine::GameObject> _dragPanel;

    void onBeginDrag(engine::PointerEventData& e) override { follow(e); }
    void onDrag(engine::PointerEventData& e) override { follow(e); }
    void onEndDrag(engine::PointerEventData&) override {}
    static bool IsRectTransformInsideSreen(const engine::RectTransform& rect);

  private:
    void follow(const engine::PointerEventData& e);
};

class DragHorizontal {
  public:
    static bool ShouldStartDrag(engine::Vector2 pressPos, engine::Vector2 currentPos,
                                float threshold, bool useDragThreshold);
    void onPointerDown(engine::PointerEventData& e);
    void onDrag(engine::PointerEventData&) {}
};

}  // namespace qm
