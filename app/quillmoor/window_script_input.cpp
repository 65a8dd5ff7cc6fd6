/*
 * Turns a script's pointer moves, clicks, keys and text into SDL events and pushes them onto SDL's
 * queue, where they wait for the event loop like a person's input. Positions arrive in the
 * engine's screen units and are scaled to the window first. The buttons held and the last position
 * are kept between calls, so a motion event can tell a drag from a plain move. A press lasts until
 * the caller sends its release. Failures go to the log, not to the caller.
 */
#include "window_script_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/log_console.h"
#include "render/sdl_input.h"
#include "render/window.h"

namespace qm::app {
namespace {

// SDL copies the event, so a local one will do. It returns 1 when queued, 0 when a filter dropped
// it and a negative number on error; both of the latter are logged.
void push(SDL_Event& e, const char* what) {
    if (SDL_PushEvent(&e) != 1)
        engine::writeLog(engine::LogSeverity::Error, std::string("script: SDL refused the ") +
                                                         what + " event: " + SDL_GetError());
}

// The length of the longest start of `text`, at most `limit` bytes, that ends between characters.
std::size_t cutBetweenCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text.size();
    // text[cut] is the first byte left out. With limit 31 and a two-byte character at 30 and 31,
    // the cut moves back to 30.
    std::size_t cut = limit;
    // Back off continuation bytes (10xxxxxx) so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // Text of continuation bytes alone would give 0 and keep text() looping for ever.
    return cut > 0 ? cut : limit;
}

}  // namespace

// Returns 0 for a key without a scancode. If several scancodes give the same key, the lowest wins.
int scancodeOf(engine::KeyCode key) {
    if (key == engine::KeyCode::None)
        return 0;
    // The one table is the window's, read the other way round.
    for (int s = 1; s < SDL_NUM_SCANCODES; ++s)
        if (render::keyCodeOf(s) == key)
            return s;
    return 0;
}

void WindowScriptInput::place(engine::Vector2 screen, std::int32_t& x, std::int32_t& y) const {
    // At least 1, so that nothing divides by zero and the clamp's upper bound is not negative.
    // With a 640x360 window and a 1920x1080 screen, (960, 270) becomes (320, 270).
    const int width = std::max(window_.width(), 1), height = std::max(window_.height(), 1);
    const int screenWidth = std::max(engine_.screen().width(), 1);
    const int screenHeight = std::max(engine_.screen().height(), 1);
    const double px = static_cast<double>(screen.x) * width / screenWidth;
    const double py = static_cast<double>(screen.y) * height / screenHeight;
    const auto clamp = [](double v, int size) {
        // Clamped before the cast, as converting an out-of-range double is undefined; NaN and
        // infinity become 0. The bottom edge, y = 0, gives 360 and is held to 359.
        return static_cast<std::int32_t>(
            std::clamp(std::isfinite(v) ? std::floor(v) : 0.0, 0.0, static_cast<double>(size - 1)));
    };
    x = clamp(px, width);
    // The engine counts up from the bottom edge, SDL down from the top one.
    y = clamp(height - py, height);
}

void WindowScriptInput::moveMouse(engine::Vector2 screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_.id();
    e.motion.which = 0;
    e.motion.state = held_;
    place(screen, e.motion.x, e.motion.y);
    e.motion.xrel = e.motion.x - lastX_;
    e.motion.yrel = e.motion.y - lastY_;
    lastX_ = e.motion.x;
    lastY_ = e.motion.y;
    push(e, "mouse motion");
}

void WindowScriptInput::button(int button, bool down, engine::Vector2 screen, bool) {
    const std::uint8_t sdlButton = button == 1   ? SDL_BUTTON_RIGHT
                                   : button == 2 ? SDL_BUTTON_MIDDLE
                                                 : SDL_BUTTON_LEFT;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_.id();
    e.button.which = 0;
    e.button.button = sdlButton;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    place(screen, e.button.x, e.button.y);
    // The next motion is measured from the click, even if no move led to it.
    lastX_ = e.button.x;
    lastY_ = e.button.y;
    if (down)
        held_ |= SDL_BUTTON(sdlButton);
    else
        held_ &= ~SDL_BUTTON(sdlButton);
    push(e, down ? "button down" : "button up");
}

void WindowScriptInput::key(engine::KeyCode key, bool down) {
    const int scancode = scancodeOf(key);
    if (scancode == 0) {
        engine::writeLog(engine::LogSeverity::Error,
                         "script: the window has no key " + std::string(engine::keyCodeName(key)));
        return;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_.id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // The symbol follows the current keyboard layout; the scancode does not.
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    push(e, down ? "key down" : "key up");
}

void WindowScriptInput::text(std::string_view text) {
    // One byte is kept for the closing zero. With SDL's 32-byte field, 40 ASCII letters go out as
    // events of 31 and 9.
    constexpr std::size_t room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!text.empty()) {
        const std::size_t n = cutBetweenCharacters(text, room);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_.id();
        std::memcpy(e.text.text, text.data(), n);
        e.text.text[n] = '\0';
        push(e, "text input");
        text.remove_prefix(n);
    }
}

}  // namespace qm::app
