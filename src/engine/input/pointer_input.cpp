/*
 * Turns mouse and touch calls that arrive between frames into one steady state per frame. The
 * feeding calls change staged values and the finger list; sample publishes them, works out the
 * movement since the last sample and resets what counts for one frame. A finger stays in the list
 * after lifting until its end has been reported.
 */
#include "engine/input/pointer_input.h"

#include <cmath>

namespace qm::engine {

void PointerInput::pressButton(int b) {
    if (!valid(b))
        return;
    staged_[b] = true;
    pressedSince_[b] = true;
}

void PointerInput::releaseButton(int b) {
    if (!valid(b))
        return;
    staged_[b] = false;
    releasedSince_[b] = true;
}

void PointerInput::scroll(float notches) {
    // An infinite or NaN amount would spoil the running sum.
    if (std::isfinite(notches))
        stagedScroll_ += notches;
}

bool PointerInput::mousePresent() const {
    return std::isfinite(mouse_.x) && std::isfinite(mouse_.y);
}

PointerInput::Finger* PointerInput::finger(int id) {
    // Lifted fingers are passed over, so an id can go down again while its earlier touch still
    // waits to report its end.
    for (Finger& f : fingers_)
        if (f.id == id && !f.lifted)
            return &f;
    return nullptr;
}

void PointerInput::touchDown(int id, Vector2 position, bool mirrorsMouse) {
    if (Finger* f = finger(id)) {
        f->position = position;
        return;
    }
    Finger f;
    f.id = id;
    f.position = f.framePosition = position;
    f.mirrorsMouse = mirrorsMouse;
    fingers_.push_back(f);
}

void PointerInput::touchMove(int id, Vector2 position) {
    if (Finger* f = finger(id))
        f->position = position;
}

void PointerInput::touchUp(int id) {
    if (Finger* f = finger(id))
        f->lifted = true;
}

void PointerInput::touchCancel(int id) {
    if (Finger* f = finger(id)) {
        f->lifted = true;
        f->canceled = true;
    }
}

void PointerInput::sample() {
    const Vector2 before = mouse_;
    mouse_ = stagedMouse_;
    // The first known position gives no delta, as there is nothing to measure from.
    mouseDelta_ = mousePresent() && std::isfinite(before.x) ? mouse_ - before : Vector2{};
    for (int b = 0; b < kButtons; ++b) {
        held_[b] = staged_[b];
        down_[b] = pressedSince_[b];
        up_[b] = releasedSince_[b];
        pressedSince_[b] = releasedSince_[b] = false;
    }
    scroll_ = stagedScroll_;
    stagedScroll_ = 0.f;

    std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
    touches_.clear();
    for (Finger& f : fingers_) {
        if (!multiTouch_ && !touches_.empty())
            break;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.mirrorsMouse = f.mirrorsMouse;
        // Tested before lifted, so a finger already up still shows Began first; its end waits for
        // a later sample.
        if (!f.reported) {
            f.reported = true;
            t.phase = TouchPhase::Began;
        } else if (f.lifted) {
            f.gone = true;
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.framePosition;
        } else {
            t.deltaPosition = f.position - f.framePosition;
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // The base for the next delta: a finger fed from x 10 through 14 to 17 between two samples
        // reports a move of 7.
        f.framePosition = f.position;
        touches_.push_back(t);
    }
}

}  // namespace qm::engine
