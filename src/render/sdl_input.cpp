/*
 * Translates one SDL event at a time into calls on the engine's pointer and keyboard. feed filters
 * by window and by source, converts the position with the size given to setWindow, and passes the
 * result on, with keyCodeOf translating the keys. setWindow therefore has to be called before the
 * first event and again whenever the size changes. leftDown_ and fingers_ carry state from one
 * event to the next, so that touch moves and ups are passed on only after a matching down.
 */
#include "render/sdl_input.h"

#include <SDL.h>

#include "engine/engine.h"

namespace qm::render {

using engine::KeyCode;

// Letters, digits and function keys are mapped by their distance from the first of the run, which
// needs both enums to keep these runs in order and without gaps: SDL_SCANCODE_3 is 2 past
// SDL_SCANCODE_1 and gives Alpha1 + 2. Scancodes name key positions, not the characters typed.
KeyCode keyCodeOf(int scancode) {
    const auto s = static_cast<SDL_Scancode>(scancode);
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    // SDL counts 1..9 then 0; the engine 0..9.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    // SDL numbers F13 and above in a separate run, so they fall through to None.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// A size of zero or less becomes 1. A held button and known fingers are kept across the call.
void SdlInput::setWindow(std::uint32_t id, int width, int height) {
    window_ = id;
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

bool SdlInput::feed(const SDL_Event& e, engine::Engine& engine) {
    engine::PointerInput& pointer = engine.pointer();
    engine::Keyboard& keyboard = engine.keyboard();
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        if (!ours(e.motion.windowID) || e.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        const engine::Vector2 p = point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        pointer.moveMouse(p);
        // The touch follows the mouse only while the left button is held.
        if (mouseAsTouch && leftDown_)
            pointer.touchMove(kMouseFinger, p);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!ours(e.button.windowID) || e.button.which == SDL_TOUCH_MOUSEID)
            return true;
        // The engine's order is left, right, middle, while SDL counts left, middle, right, so the
        // numbers cannot be passed straight through. Side buttons give -1 and are dropped.
        const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                           : e.button.button == SDL_BUTTON_RIGHT ? 1
                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : -1;
        if (button < 0)
            return true;
        const engine::Vector2 p = point(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // The position goes first, so that the press or release happens where the event says.
        pointer.moveMouse(p);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down)
            pointer.pressButton(button);
        else
            pointer.releaseButton(button);
        // Comparing with the last known state drops a second down, or an up without a down, so
        // touch calls come in pairs. leftDown_ is updated only afterwards, and also while
        // mouseAsTouch is off.
        if (button == 0 && mouseAsTouch && down != leftDown_) {
            if (down)
                pointer.touchDown(kMouseFinger, p);
            else
                pointer.touchUp(kMouseFinger);
        }
        if (button == 0)
            leftDown_ = down;
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (!ours(e.wheel.windowID) || e.wheel.which == SDL_TOUCH_MOUSEID)
            return true;
        // A flipped wheel reports the opposite sign, which is undone here. preciseY also carries
        // parts of a notch.
        const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        pointer.scroll(notches);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!ours(e.tfinger.windowID))
            return true;
        const engine::Vector2 p{e.tfinger.x * static_cast<float>(width_),
                                static_cast<float>(height_) - e.tfinger.y * static_cast<float>(height_)};
        const std::int64_t id = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) {
            // The low 31 bits give a number that is never negative and fits an int. The map keeps
            // it for the finger's later events.
            const int finger = static_cast<int>(id & 0x7fffffff);
            fingers_[id] = finger;
            pointer.touchDown(finger, p);
            return true;
        }
        const auto it = fingers_.find(id);
        if (it == fingers_.end())
            return true;
        if (e.type == SDL_FINGERMOTION) {
            pointer.touchMove(it->second, p);
        } else {
            // touchUp takes no position, so the final one is sent as a move first.
            pointer.touchMove(it->second, p);
            pointer.touchUp(it->second);
            fingers_.erase(it);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (!ours(e.key.windowID))
            return true;
        const KeyCode key = keyCodeOf(e.key.keysym.scancode);
        if (key == KeyCode::None)
            return true;
        if (e.type == SDL_KEYDOWN)
            keyboard.press(key);
        else
            keyboard.release(key);
        return true;
    }
    case SDL_TEXTINPUT:
        if (ours(e.text.windowID))
            keyboard.type(e.text.text);
        return true;
    default:
        return false;
    }
}

}  // namespace qm::render
