/*
 * Builds SDL events by hand, feeds them to a new engine and reads back the pointer and keyboard
 * state after a step. No window is opened: the fixture only tells the input which window id and
 * size to assume. The order is feed, then step, then check, and a press and its release go into
 * separate steps wherever both are to be seen.
 */
#include "render/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"

namespace qm::render {
namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Must not be 0, because 0 means any window to SdlInput and the tests with a foreign window would
// then let its events through.
constexpr std::uint32_t kWindow = 7;

// A 320 x 180 window's input into a fresh engine; each step samples what was fed.
struct Fixture {
    // The size of 320 x 180 is behind the expected positions in all the tests: y comes out as 180
    // minus SDL's y, and finger fractions are scaled by it.
    engine::Engine engine;
    SdlInput input;
    Fixture() {
        engine.useManualClock();
        input.setWindow(kWindow, 320, 180);
    }
    void feed(const SDL_Event& e) { input.feed(e, engine); }
    void step() { engine.step(0.02); }
    const engine::PointerInput& pointer() { return engine.pointer(); }
};

// Takes SDL's top-left coordinates. The event starts zeroed, so its mouse id is 0 and it counts as
// a real mouse; a test that wants a mouse made from touches must set that field itself.
SDL_Event mouseButton(bool down, int x, int y, std::uint8_t button = SDL_BUTTON_LEFT,
                      std::uint32_t window = kWindow) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, std::uint32_t window = kWindow) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels.
SDL_Event finger(std::uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = kWindow;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is filled in, since feed does not look at the key's symbol.
SDL_Event key(bool down, SDL_Scancode code, std::uint32_t window = kWindow) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.keysym.scancode = code;
    return e;
}

TEST(SdlInput, PointsFlipToTheBottomLeftOrigin) {
    Fixture f;
    f.feed(motion(10, 20));
    f.step();
    EXPECT_EQ(f.pointer().mousePosition().x, 10.f);
    EXPECT_EQ(f.pointer().mousePosition().y, 160.f);
}

// Follows one press, drag and release through Began, Moved and Ended, with a step after each event
// so that each phase is seen. The press at SDL y = 80 lands at 180 - 80 = 100. With the option
// off, button 0 still works but the touch list stays empty.
TEST(SdlInput, TheLeftButtonAlsoShowsAsFingerZeroUnlessTurnedOff) {
    for (const bool asTouch : {true, false}) {
        SCOPED_TRACE(asTouch ? "as touch" : "mouse only");
        Fixture f;
        f.input.mouseAsTouch = asTouch;
        f.feed(mouseButton(true, 100, 80));
        f.step();
        EXPECT_TRUE(f.pointer().button(0));
        ASSERT_EQ(f.pointer().touches().size(), asTouch ? 1u : 0u);
        if (asTouch) {
            EXPECT_EQ(f.pointer().touches()[0].fingerId, 0);
            EXPECT_EQ(f.pointer().touches()[0].phase, TouchPhase::Began);
            EXPECT_EQ(f.pointer().touches()[0].position.y, 100.f);
        }
        f.feed(motion(120, 80));
        f.step();
        if (asTouch) {
            ASSERT_EQ(f.pointer().touches().size(), 1u);
            EXPECT_EQ(f.pointer().touches()[0].phase, TouchPhase::Moved);
            EXPECT_EQ(f.pointer().touches()[0].position.x, 120.f);
        }
        f.feed(mouseButton(false, 120, 80));
        f.step();
        EXPECT_FALSE(f.pointer().button(0));
        if (asTouch) {
            ASSERT_EQ(f.pointer().touches().size(), 1u);
            EXPECT_EQ(f.pointer().touches()[0].phase, TouchPhase::Ended);
        }
        // An ended touch is listed for one step only, so this step, with nothing fed, clears it.
        f.step();
        EXPECT_TRUE(f.pointer().touches().empty());
        // Moving without the button makes no touch.
        f.feed(motion(10, 10));
        f.step();
        EXPECT_TRUE(f.pointer().touches().empty());
    }
}

TEST(SdlInput, OtherButtonsAreMouseOnly) {
    Fixture f;
    f.feed(mouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
    f.feed(mouseButton(true, 5, 5, SDL_BUTTON_MIDDLE));
    // A side button has no engine number, so feed drops it before any press.
    f.feed(mouseButton(true, 5, 5, SDL_BUTTON_X1));
    f.step();
    EXPECT_TRUE(f.pointer().button(1));
    EXPECT_TRUE(f.pointer().button(2));
    EXPECT_FALSE(f.pointer().button(0));
    EXPECT_TRUE(f.pointer().touches().empty());
}

TEST(SdlInput, FingersAreTouchesWithTheirIdsAndUnknownOnesAreIgnored) {
    Fixture f;
    // Half of 320 is 160, and 180 - 0.25 * 180 is 135.
    f.feed(finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f));
    f.feed(finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));  // never went down
    f.feed(finger(SDL_FINGERUP, 42, 0.1f, 0.1f));      // never went down
    f.step();
    ASSERT_EQ(f.pointer().touches().size(), 1u);
    EXPECT_EQ(f.pointer().touches()[0].fingerId, 3);
    EXPECT_EQ(f.pointer().touches()[0].position.x, 160.f);
    EXPECT_EQ(f.pointer().touches()[0].position.y, 135.f);
    // The finger lifts at a new place with no motion event before it, so the expected x of 0.75 *
    // 320 = 240 shows that the position of the up event counts.
    f.feed(finger(SDL_FINGERUP, 3, 0.75f, 0.5f));
    f.step();
    ASSERT_EQ(f.pointer().touches().size(), 1u);
    EXPECT_EQ(f.pointer().touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f.pointer().touches()[0].position.x, 240.f);
    // Once up, its later events are of a finger no longer known.
    f.feed(finger(SDL_FINGERMOTION, 3, 0.2f, 0.2f));
    f.step();
    EXPECT_TRUE(f.pointer().touches().empty());
}

TEST(SdlInput, ScancodesBecomeKeyCodes) {
    struct Case {
        const char* name;
        SDL_Scancode code;
        KeyCode key;
    };
    const Case cases[] = {
        {.name = "letter", .code = SDL_SCANCODE_Q, .key = KeyCode::Q},
        {.name = "digit one", .code = SDL_SCANCODE_1, .key = KeyCode::Alpha1},
        {.name = "digit nine", .code = SDL_SCANCODE_9, .key = KeyCode::Alpha9},
        {.name = "digit zero comes last in SDL", .code = SDL_SCANCODE_0, .key = KeyCode::Alpha0},
        {.name = "return", .code = SDL_SCANCODE_RETURN, .key = KeyCode::Return},
        {.name = "keypad enter is return", .code = SDL_SCANCODE_KP_ENTER, .key = KeyCode::Return},
        {.name = "function key", .code = SDL_SCANCODE_F12, .key = KeyCode::F12},
        {.name = "arrow", .code = SDL_SCANCODE_LEFT, .key = KeyCode::LeftArrow},
        {.name = "modifier", .code = SDL_SCANCODE_RCTRL, .key = KeyCode::RightControl},
        {.name = "unknown", .code = SDL_SCANCODE_KP_MEMADD, .key = KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyCodeOf(c.code), c.key);
        // feed drops such a key, so there is no press or release to look for.
        if (c.key == KeyCode::None)
            continue;
        Fixture f;
        f.feed(key(true, c.code));
        f.step();
        EXPECT_TRUE(f.engine.keyboard().pressedThisFrame(c.key));
        f.feed(key(false, c.code));
        f.step();
        EXPECT_TRUE(f.engine.keyboard().releasedThisFrame(c.key));
    }
}

TEST(SdlInput, TextInputIsCodePoints) {
    Fixture f;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = kWindow;
    // Two bytes of UTF-8 make one character, so one text event is expected, while inputString
    // gives the bytes back unchanged.
    std::strcpy(e.text.text, "\xC3\xA9");  // é
    f.feed(e);
    f.step();
    EXPECT_EQ(f.engine.keyboard().inputString(), "\xC3\xA9");
    ASSERT_EQ(f.engine.keyboard().textEvents().size(), 1u);
    EXPECT_EQ(f.engine.keyboard().textEvents()[0].character, U'\u00e9');
}

TEST(SdlInput, EventsOfAnotherWindowAndTouchMadeMiceAreIgnored) {
    Fixture f;
    f.feed(mouseButton(true, 10, 10, SDL_BUTTON_LEFT, kWindow + 1));
    f.feed(key(true, SDL_SCANCODE_A, kWindow + 1));
    // This event has the right window and button, so only its mouse id can cause it to be dropped.
    SDL_Event made = mouseButton(true, 10, 10);
    made.button.which = SDL_TOUCH_MOUSEID;
    f.feed(made);
    f.step();
    EXPECT_FALSE(f.pointer().button(0));
    EXPECT_TRUE(f.pointer().touches().empty());
    EXPECT_FALSE(f.engine.keyboard().anyHeld());
}

TEST(SdlInput, WheelNotchesUpPositive) {
    Fixture f;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = kWindow;
    e.wheel.y = 2;
    // feed reads this field and not the whole-number y beside it.
    e.wheel.preciseY = 2.f;
    f.feed(e);
    f.step();
    EXPECT_EQ(f.pointer().scrollNotches(), 2.f);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    f.feed(e);
    f.step();
    // Shows two things at once: the flipped direction changes the sign, and the notches belong to
    // one step, since a running sum would give 0.
    EXPECT_EQ(f.pointer().scrollNotches(), -2.f);
}

}  // namespace
}  // namespace qm::render
