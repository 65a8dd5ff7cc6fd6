#pragma once
// A slider: a value between minValue and maxValue (rounded to whole numbers when asked),
// shown by a fill rectangle growing from the start edge and a handle at the value. Pressing
// or dragging on it sets the value under the pointer; arrow keys along its direction step it
// by 1 (whole numbers) or a tenth of the range. onValueChanged fires only when the value
// changes.
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void onMove(AxisEventData& e) override;
    void onEnable() override { updateVisuals(); }

  private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void updateDrag(const PointerEventData& e);
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
};

}  // namespace qm::engine
