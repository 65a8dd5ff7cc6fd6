/*
 * Keeps a value inside a range and mirrors it into the anchors of a fill and a handle rectangle.
 * Pointer presses and drags become a fraction of the area the handle moves in, while directional
 * moves become steps; both end in set(), which clamps, stores, redraws and then notifies. The
 * normalized value runs from min_ to max_, and reversed directions are flipped only where it meets
 * the screen or the input.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas_system.h"

namespace qm::engine {

void Slider::setRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    // Stored in the order given, so min_ may exceed max_. The old value then goes through set() to
    // be brought into the new bounds.
    min_ = min;
    max_ = max;
    set(value_, true);
}

float Slider::clampValue(float v) const {
    if (std::isnan(v))
        v = min_;
    // std::clamp needs its lower bound first, hence the min and max for a descending range.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) {
        // An unchanged value can still sit elsewhere after setRange: 1 is at the end of 0..1 but
        // halfway along 0..2.
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify)
        onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    if (min_ == max_)
        return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) {
    if (std::isnan(n))
        return;
    setValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f));
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    const auto setAxis = [a](Vector2 v, float x) {
        (a == 0 ? v.x : v.y) = x;
        return v;
    };
    if (GameObject* fill = fillRect.get()) {
        RectTransform& rt = fill->ensureRectTransform();
        // Reversed, the fill keeps its far edge at 1: n = 0.3 spans 0.7 to 1 instead of 0 to 0.3.
        rt.setAnchorMin(setAxis(rt.anchorMin(), reversed() ? 1.f - n : 0.f));
        rt.setAnchorMax(setAxis(rt.anchorMax(), reversed() ? 1.f : n));
    }
    if (GameObject* handle = handleRect.get()) {
        RectTransform& rt = handle->ensureRectTransform();
        const float at = reversed() ? 1.f - n : n;
        rt.setAnchorMin(setAxis(rt.anchorMin(), at));
        rt.setAnchorMax(setAxis(rt.anchorMax(), at));
    }
}

void Slider::updateDrag(const PointerEventData& e) {
    // The area the handle (or the fill) moves in.
    GameObject* area = &gameObject();
    if (GameObject* h = handleRect.get(); h && h->parent())
        area = h->parent();
    else if (GameObject* f = fillRect.get(); f && f->parent())
        area = f->parent();
    Vector2 local;
    if (!gameObject().engine().canvases().screenToLocal(*area, e.position, local))
        return;
    const RectTransform* rt = area->rectTransform();
    if (!rt)
        return;
    const Rect r = rt->rect();
    const float size = axis() == 0 ? r.width : r.height;
    // Written as a negation so that a NaN size is rejected too.
    if (!(size > 0.f))
        return;
    float n = ((axis() == 0 ? local.x - r.x : local.y - r.y)) / size;
    n = std::clamp(n, 0.f, 1.f);
    setNormalizedValue(reversed() ? 1.f - n : n);
}

void Slider::onPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left || !isInteractable())
        return;
    Selectable::onPointerDown(e);
    updateDrag(e);
}

void Slider::onDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && isInteractable())
        updateDrag(e);
}

void Slider::onMove(AxisEventData& e) {
    if (!isInteractable()) {
        Selectable::onMove(e);
        return;
    }
    const float step = wholeNumbers ? 1.f : (max_ - min_) * 0.1f;
    const bool horizontal = axis() == 0;
    float sign = 0.f;
    if (horizontal && e.moveDir == MoveDirection::Left)
        sign = -1.f;
    else if (horizontal && e.moveDir == MoveDirection::Right)
        sign = 1.f;
    else if (!horizontal && e.moveDir == MoveDirection::Down)
        sign = -1.f;
    else if (!horizontal && e.moveDir == MoveDirection::Up)
        sign = 1.f;
    // Moves across the slider's axis are left to Selectable.
    if (sign == 0.f) {
        Selectable::onMove(e);
        return;
    }
    e.use();
    setValue(value_ + (reversed() ? -sign : sign) * step);
}

}  // namespace qm::engine
