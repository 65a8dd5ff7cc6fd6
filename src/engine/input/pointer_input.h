#pragma once
// Mouse and touch state. The platform (or a test) feeds it between frames; the frame's input
// sampling step turns what was fed into what the frame sees, as Keyboard does for keys.
//
// Mouse: a position in screen pixels (origin bottom-left; NaN until the mouse is first
// seen), buttons 0 left, 1 right, 2 middle, and the wheel in notches.
// Touches: one entry per finger with its phase: Began in the first frame after it went down,
// then Moved or Stationary, and Ended (or Canceled) in the frame after it went up, after
// which it is gone. A finger that went down and up between two frames shows Began, then
// Ended. With multi-touch off only the oldest finger is seen.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace qm::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // The left mouse button shown as a finger (for code that reads only touches): the UI's
    // events come from the mouse for it, never twice.
    bool mirrorsMouse = false;
};

class PointerInput {
  public:
    static constexpr int kButtons = 3;

    // Feeding side.
    void moveMouse(Vector2 position) { stagedMouse_ = position; }
    void pressButton(int button);
    void releaseButton(int button);
    void scroll(float notches);
    void touchDown(int fingerId, Vector2 position, bool mirrorsMouse = false);
    void touchMove(int fingerId, Vector2 position);
    void touchUp(int fingerId);
    void touchCancel(int fingerId);
    // The frame's input sampling step.
    void sample();

    Vector2 mousePosition() const { return mouse_; }
    bool mousePresent() const;
    Vector2 mouseDelta() const { return mouseDelta_; }
    bool button(int b) const { return valid(b) && held_[b]; }
    bool buttonDown(int b) const { return valid(b) && down_[b]; }
    bool buttonUp(int b) const { return valid(b) && up_[b]; }
    // Notches this frame, up positive.
    float scrollNotches() const { return scroll_; }

    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

  private:
    static bool valid(int b) { return b >= 0 && b < kButtons; }
    struct Finger {
        int id = 0;
        Vector2 position, framePosition;
        bool reported = false;  // Began was seen
        bool lifted = false;
        bool canceled = false;
        bool gone = false;  // Ended was seen
        bool mirrorsMouse = false;
    };
    Finger* finger(int id);

    Vector2 stagedMouse_{NAN, NAN}, mouse_{NAN, NAN}, mouseDelta_;
    bool staged_[kButtons] = {}, pressedSince_[kButtons] = {}, releasedSince_[kButtons] = {};
    bool held_[kButtons] = {}, down_[kButtons] = {}, up_[kButtons] = {};
    float stagedScroll_ = 0.f, scroll_ = 0.f;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;
};

}  // namespace qm::engine
