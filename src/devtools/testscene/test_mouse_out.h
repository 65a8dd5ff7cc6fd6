#pragma once
// A pointer test of a test scene: a press starts closing the topmost popup and opens ADDED_ITEM,
// a release closes the removable popups; every frame it logs "Count touches:" with the count
// when the first finger lands and when the last one leaves, not while fingers come and go in
// between. Messages go to the engine's log. Main thread only.
#include "engine/component.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/event_data.h"

namespace qm {

class TestMouseOut : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::MoveHandler {
  public:
    engine::Touch touch;
    bool _isTouching = false;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onMove(engine::AxisEventData&) override {}
    void update() override;
    bool hasTouchEnded() const { return touch.phase == engine::TouchPhase::Ended; }
};

}  // namespace qm
