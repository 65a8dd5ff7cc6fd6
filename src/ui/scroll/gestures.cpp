/*
 * Turns touches and pointer events into swipes, double taps, zoom amounts and panel moves. The
 * swipe and pinch classes poll in update(), while the tap and panel classes react to pointer
 * callbacks. A swipe is measured from fingerUp, its start point, to fingerDown, the latest point;
 * update() sets them, checkSwipe() compares them, and swiped_ blocks further reports until a task
 * clears it. DoubleTap keeps a single time stamp in which 0 stands for no recorded tap.
 */
#include "ui/scroll/gestures.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log_console.h"
#include "engine/screen.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "ui/ui_hooks.h"

namespace qm {

using engine::TouchPhase;
using engine::Vector2;

void SwipeDetector::update() {
    // Runs ahead of the enable test, so a subclass gets its hook even while swipes are off.
    onUpdate();
    if (!_enableSwipe)
        return;
    const auto& source = UiHooks::current().getTouches;
    if (!source)
        return;
    for (const engine::Touch& touch : source()) {
        if (touch.phase == TouchPhase::Began) {
            fingerUp = fingerDown = touch.position;
            return;
        }
        if (touch.phase == TouchPhase::Moved && !detectSwipeOnlyAfterRelease) {
            fingerDown = touch.position;
            checkSwipe();
            return;
        }
        // A cancelled touch ends the gesture too, or a swipe would stay blocked until the next
        // finger lifts normally.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            fingerDown = touch.position;
            checkSwipe();
            // Cleared a fixed step later instead of here, so swiped() still reads true in the
            // frame that saw the release.
            startTask([this]() -> engine::Task {
                co_await engine::fixedStep();
                swiped_ = false;
            });
            return;
        }
    }
}

float SwipeDetector::verticalMove() const {
    return std::abs(fingerDown.y - fingerUp.y);
}

float SwipeDetector::horizontalValMove() const {
    return std::abs(fingerDown.x - fingerUp.x);
}

void SwipeDetector::checkSwipe() {
    if (swiped_)
        return;
    const float dy = fingerDown.y - fingerUp.y;
    const float dx = fingerDown.x - fingerUp.x;
    // Both comparisons are strict, so an exact diagonal reports nothing. A move of (50, 100)
    // passes 70 on y and beats x, which makes it an up swipe.
    if (std::abs(dy) > SWIPE_THRESHOLD && std::abs(dy) > std::abs(dx)) {
        swiped_ = true;
        if (dy > 0.f)
            onSwipeUp();
        else if (dy < 0.f)
            onSwipeDown();
        // The start moves only after the callback, which can therefore still read the swipe's
        // length through verticalMove().
        fingerUp = fingerDown;
    } else if (std::abs(dx) > SWIPE_THRESHOLD && std::abs(dx) > std::abs(dy)) {
        swiped_ = true;
        if (dx > 0.f)
            onSwipeRight();
        else if (dx < 0.f)
            onSwipeLeft();
        fingerUp = fingerDown;
    }
}

void DoubleTap::onPointerClick(engine::PointerEventData&) {
    if (engine::Input::touchCount() > 1) {
        _timeLastTap = 0.f;
        return;
    }
    const auto now = static_cast<float>(engine::Time::time());
    // Firing uses up the record, so a third quick tap starts a new pair.
    if (_timeLastTap > 0.f && now - _timeLastTap < _secondsForTap) {
        _timeLastTap = 0.f;
        _action.invoke();
    } else {
        _timeLastTap = now;
    }
}

void DoubleTap::onBeginDrag(engine::PointerEventData&) {
    _timeLastTap = 0.f;
}

void PinchZoom::update() {
    if (engine::Input::touchCount() != 2 || !_onZoom)
        return;
    const engine::Touch a = engine::Input::getTouch(0);
    const engine::Touch b = engine::Input::getTouch(1);
    // Subtracting each delta gives the previous positions. Fingers going from 200 to 240 apart
    // yield (200 - 240) x 0.5 = -20, so spreading is negative.
    const float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float current = (a.position - b.position).magnitude();
    _onZoom((previous - current) * _speed);
}

void DragPanel::follow(const engine::PointerEventData& e) {
    engine::GameObject* panel = _dragPanel.get();
    engine::RectTransform* rect = panel ? panel->rectTransform() : nullptr;
    if (!rect)
        return;
    Vector2 local;
    if (!engine::RectTransformUtility::screenPointToLocalPointInRectangle(*rect, e.position,
                                                                          nullptr, local))
        return;
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return;
    // Puts the panel's own origin under the pointer; the offset at which it was grabbed is not
    // kept.
    rect->setPosition(rect->transformPoint({local, 0.f}));
}

bool DragPanel::IsRectTransformInsideSreen(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.getWorldCorners(corners);
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // World corners are compared with pixels, so this holds where one world unit is one pixel. The
    // test is negated so that a NaN corner counts as outside.
    for (const auto& c : corners)
        if (!(c.x >= 0.f && c.x <= w && c.y >= 0.f && c.y <= h))
            return false;
    return true;
}

bool DragHorizontal::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                     bool useDragThreshold) {
    if (!useDragThreshold)
        return true;
    const Vector2 d = pressPos - currentPos;
    // Comparing squares spares the root: (6, 8) against 10 gives 100 >= 100, which starts the
    // drag.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void DragHorizontal::onPointerDown(engine::PointerEventData&) {
    engine::writeLog(engine::LogSeverity::Log, "");
}

}  // namespace qm
