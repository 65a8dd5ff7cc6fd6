#pragma once
// SDL's input events as the engine's input, fed between frames: mouse motion, buttons and
// wheel; fingers as touches with their own ids; scancodes as key codes (keypad Enter as
// Return); typed text as UTF-8. SDL's origin is the top left, the engine's the bottom left:
// y = height - SDL y (fingers come as fractions of the window).
//
// The battle reads only the touch list, so the left mouse button also shows as finger 0
// (down, moves while held, up) unless mouseAsTouch is off; it adds no second pointer.
// Events of another window, unknown keys, the mouse that SDL makes up from touches, and a
// finger that was never seen going down are ignored.
#include <cstdint>
#include <unordered_map>

#include "engine/input.h"

union SDL_Event;

namespace qm::engine {
class Engine;
}

namespace qm::render {

// KeyCode::None for a scancode the engine has no key for.
engine::KeyCode keyCodeOf(int scancode);

class SdlInput {
  public:
    static constexpr int kMouseFinger = 0;

    // The window whose events count (0: any) and its size in points.
    void setWindow(std::uint32_t id, int width, int height);
    bool mouseAsTouch = true;

    // True when the event was input for the engine (fed or deliberately ignored as such).
    bool feed(const SDL_Event& event, engine::Engine& engine);

  private:
    engine::Vector2 point(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    bool ours(std::uint32_t windowId) const { return window_ == 0 || windowId == 0 || windowId == window_; }

    std::uint32_t window_ = 0;
    int width_ = 1, height_ = 1;
    bool leftDown_ = false;
    std::unordered_map<std::int64_t, int> fingers_;  // SDL finger id -> the engine's
};

}  // namespace qm::render
