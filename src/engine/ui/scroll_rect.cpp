/*
 * Moves a content rectangle inside a view by drag, wheel and glide. The drag and wheel handlers
 * place the content at once; lateUpdate then springs, glides or clamps it, measures its speed
 * during a drag and reports changes. The limits come from bounds(), which puts both rectangles in
 * the view's space, and offsetFor(), which gives the correction a planned move needs. onDrag works
 * from the start points that onBeginDrag stored, so it does nothing until that has succeeded.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/ui/canvas_system.h"

namespace qm::engine {
namespace {

// Damps a pull past the edge: the result keeps the input's sign and approaches viewSize however
// far the pull goes. With a view of 100, a pull of 100 gives (1 - 1/1.55) x 100, about 35.5.
float rubber(float overStretching, float viewSize) {
    if (viewSize <= 0.f)
        return 0.f;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

// A critically damped spring toward `target`, as a camera follows a point.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the caller passes an elasticity of 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x and stays within 0..1 for any x from 0 up, so a long frame cannot make the
    // spring diverge. From 0 toward 10 at rest, with smoothTime 0.1 and dt 0.02: x is 0.4, the
    // factor 0.67, and the result about 0.62 with velocity 53.6.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step reached or passed the target, from either side: it then lands exactly
    // there with zero velocity instead of swinging back.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = dt > 0.f ? (out - target) / dt : 0.f;
    }
    return out;
}

float axisOf(Vector2 v, int a) {
    return a == 0 ? v.x : v.y;
}
void setAxis(Vector2& v, int a, float x) {
    (a == 0 ? v.x : v.y) = x;
}

}  // namespace

RectTransform* ScrollRect::contentRect() const {
    GameObject* c = content.get();
    return c ? c->rectTransform() : nullptr;
}

RectTransform* ScrollRect::viewRect() const {
    if (GameObject* v = viewport.get())
        return v->rectTransform();
    return gameObject().rectTransform();
}

// Takes the box around the content's four corners after moving them into the view's local space,
// so a scaled or rotated content is still measured in the view's units. Returns false, with both
// outputs untouched, when either rectangle is missing.
bool ScrollRect::bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* c = contentRect();
    RectTransform* v = viewRect();
    if (!c || !v)
        return false;
    view = v->rect();
    Vector3 corners[4];
    c->getWorldCorners(corners);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& w : corners) {
        const Vector3 p = v->inverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    contentBounds = {x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as the view's size, grown around its pivot: it
    // sits where its pivot puts it rather than sliding to an edge.
    const Vector2 pivot = c->pivot();
    // For a content 80 high in a view of 100 with pivot 1, the start drops by 20 and the top edge
    // stays; with pivot 0 the bottom edge stays.
    const auto grow = [](float& start, float& size, float viewSize, float pivotAt) {
        const float excess = viewSize - size;
        if (excess <= 0.f)
            return;
        start -= excess * pivotAt;
        size = viewSize;
    };
    grow(contentBounds.x, contentBounds.width, view.width, pivot.x);
    grow(contentBounds.y, contentBounds.height, view.height, pivot.y);
    return true;
}

// The correction to add to a move of `delta` so that no gap opens between content and view. It is
// zero for unrestricted movement and on axes that do not scroll. With the view at 0..100 and
// content at -200..100, a move up by 210 puts the bottom at 10, so y is -10.
Vector2 ScrollRect::offsetFor(Vector2 delta) const {
    Vector2 offset;
    Rect view, cb;
    if (movementType == MovementType::Unrestricted || !bounds(view, cb))
        return offset;
    const float minX = cb.xMin() + delta.x, maxX = cb.xMax() + delta.x;
    const float minY = cb.yMin() + delta.y, maxY = cb.yMax() + delta.y;
    if (horizontal) {
        // bounds() made the content at least as large as the view, so only one side can have a
        // gap.
        if (minX > view.xMin())
            offset.x = view.xMin() - minX;
        else if (maxX < view.xMax())
            offset.x = view.xMax() - maxX;
    }
    if (vertical) {
        if (maxY < view.yMax())
            offset.y = view.yMax() - maxY;
        else if (minY > view.yMin())
            offset.y = view.yMin() - minY;
    }
    return offset;
}

Vector2 ScrollRect::normalizedPosition() {
    Rect view, cb;
    if (!bounds(view, cb))
        return {};
    const auto along = [&](float viewMin, float viewSize, float contentMin, float contentSize) {
        // Also keeps the division below away from zero. The result is not clamped: content pulled
        // past an edge reads below 0 or above 1.
        if (contentSize <= viewSize)
            return 0.f;
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {along(view.xMin(), view.width, cb.xMin(), cb.width),
            along(view.yMin(), view.height, cb.yMin(), cb.height)};
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    setNormalized(0, p.x);
    setNormalized(1, p.y);
}

// Places one axis directly, even one that does not scroll by input, and accepts values outside
// 0..1. Non-finite values and content that fits are ignored, which leaves the velocity alone too.
void ScrollRect::setNormalized(int axis, float value) {
    Rect view, cb;
    RectTransform* c = contentRect();
    if (!c || !bounds(view, cb) || !std::isfinite(value))
        return;
    const float viewSize = axis == 0 ? view.width : view.height;
    const float contentSize = axis == 0 ? cb.width : cb.height;
    const float hidden = contentSize - viewSize;
    if (hidden <= 0.f)
        return;
    const float viewMin = axis == 0 ? view.xMin() : view.yMin();
    const float contentMin = axis == 0 ? cb.xMin() : cb.yMin();
    // With 200 hidden, the view starting at 0 and a value of 0.25, the content must start at -50;
    // if it starts at -200 now, it moves by +150.
    const float wanted = viewMin - value * hidden;
    Vector2 position = c->anchoredPosition();
    setAxis(position, axis, axisOf(position, axis) + wanted - contentMin);
    c->setAnchoredPosition(position);
    // Otherwise a running glide would carry the content away from the place just set.
    velocity_ = {};
}

void ScrollRect::setContentAnchoredPosition(Vector2 position) {
    RectTransform* c = contentRect();
    if (!c)
        return;
    if (!horizontal)
        position.x = c->anchoredPosition().x;
    if (!vertical)
        position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition())
        c->setAnchoredPosition(position);
}

bool ScrollRect::localCursor(const PointerEventData& e, Vector2& out) const {
    RectTransform* v = viewRect();
    return v && gameObject().engine().canvases().screenToLocal(v->gameObject(), e.position, out);
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
    // A press catches gliding content, even if no drag follows.
    if (e.button == InputButton::Left)
        velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* c = contentRect();
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !c)
        return;
    // From where the press was, so the content stays under the finger past the threshold.
    PointerEventData at = e;
    at.position = e.pressPosition;
    // Without a start point the drag never begins: dragging_ stays false and onDrag ignores the
    // moves that follow.
    if (!localCursor(at, pointerStart_))
        return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* c = contentRect();
    if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !c)
        return;
    Vector2 cursor;
    if (!localCursor(e, cursor))
        return;
    // Measured from the start of the drag, not from the last event, so clamping and rubber
    // resistance do not add up from one event to the next.
    Vector2 position = contentStart_ + (cursor - pointerStart_);
    // offsetFor() expects a move from where the content is now, hence the difference.
    const Vector2 offset = offsetFor(position - c->anchoredPosition());
    position += offset;
    // The position is at the edge by now; subtracting the damped offset lets the content stick out
    // by a part of the pull.
    if (movementType == MovementType::Elastic) {
        Rect view, cb;
        bounds(view, cb);
        if (offset.x != 0.f)
            position.x -= rubber(offset.x, view.width);
        if (offset.y != 0.f)
            position.y -= rubber(offset.y, view.height);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
    if (e.button == InputButton::Left)
        dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& e) {
    RectTransform* c = contentRect();
    if (!isActiveAndEnabled() || !c)
        return;
    Vector2 delta = e.scrollDelta;
    // The wheel turned up shows what is above: the content moves down.
    delta.y *= -1.f;
    // A view that scrolls on one axis takes the larger wheel component, so a sideways wheel also
    // works on a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0.f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0.f;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; lateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += offsetFor(position - c->anchoredPosition());
    setContentAnchoredPosition(position);
}

void ScrollRect::lateUpdate() {
    RectTransform* c = contentRect();
    if (!c)
        return;
    const float dt = static_cast<float>(gameObject().engine().unscaledDeltaTime());
    const Vector2 offset = offsetFor({});
    // Nothing to do for content at rest in bounds; a zero dt would move nothing.
    if (!dragging_ && dt > 0.f && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = axisOf(velocity_, a);
            // The spring takes over the current velocity, so a glide that crosses the edge turns
            // back smoothly. Each axis chooses for itself: one can spring while the other still
            // glides.
            if (movementType == MovementType::Elastic && axisOf(offset, a) != 0.f) {
                const float p = axisOf(position, a);
                setAxis(position, a, smoothDamp(p, p + axisOf(offset, a), v, elasticity, dt));
                if (std::abs(v) < 1.f)
                    v = 0.f;
            } else if (inertia) {
                // Decays first, then moves: 1000 at rate 0.135 and dt 0.25 becomes about 606 and
                // moves the content by about 152. Speeds under 1 unit per second are cut to zero,
                // or the decay would trail on for many frames.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1.f)
                    v = 0.f;
                setAxis(position, a, axisOf(position, a) + v * dt);
            } else {
                v = 0.f;
            }
            setAxis(velocity_, a, v);
        }
        if (movementType == MovementType::Clamped)
            position += offsetFor(position - c->anchoredPosition());
        setContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.f) {
        const Vector2 moved = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends the measured speed in by ten times dt, at most fully: 0.02 s gives a weight of
        // 0.2. This smooths uneven pointer moves, and the result is the glide's starting speed on
        // release.
        velocity_ = Vector2::lerp(velocity_, moved, std::min(dt * 10.f, 1.f));
    }
    Rect view, cb;
    bounds(view, cb);
    // The first pass after enabling only records the state, so the initial layout raises no event.
    if (!hasPrev_) {
        hasPrev_ = true;
    } else if (view != prevView_ || cb != prevContent_ || c->anchoredPosition() != prevPosition_) {
        onValueChanged.invoke(normalizedPosition());
    }
    // Stored after the listeners ran, so the position they set is the one the next frame compares
    // with.
    prevView_ = view;
    prevContent_ = cb;
    prevPosition_ = c->anchoredPosition();
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
    hasPrev_ = false;
}

}  // namespace qm::engine
