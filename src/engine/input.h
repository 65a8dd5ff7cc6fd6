#pragma once
// Keyboard state, typed text and the Input facade. Keys and text are fed by the platform (or
// by a test) between frames; the frame's input sampling step turns them into what the frame
// sees: held, pressed this frame, released this frame, and the key presses and typed
// characters of the frame in the order they came (what a text field edits by).
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/object.h"

namespace qm::engine {

class GameObject;

enum class KeyCode : std::uint16_t {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

// The key's name as written here ("Return", "A", "Alpha1", "LeftArrow"); None for an unknown
// name.
KeyCode keyCodeFromName(std::string_view name);
std::string_view keyCodeName(KeyCode key);

// One key press or one typed character (key None), in the order fed.
struct TextEvent {
    KeyCode key = KeyCode::None;
    char32_t character = 0;
};

class Keyboard {
  public:
    // Feeding side, between frames; None and values outside the enumeration are ignored.
    void press(KeyCode key);
    void release(KeyCode key);
    void releaseAll();
    // Typed text, UTF-8; a malformed sequence types U+FFFD.
    void type(std::string_view text);
    // The frame's input sampling step.
    void sample();

    const std::vector<TextEvent>& textEvents() const { return events_; }
    // The characters typed this frame, UTF-8.
    const std::string& inputString() const { return inputString_; }

    bool held(KeyCode key) const { return held_.test(index(key)); }
    bool pressedThisFrame(KeyCode key) const { return down_.test(index(key)); }
    bool releasedThisFrame(KeyCode key) const { return up_.test(index(key)); }
    bool anyHeld() const { return held_.any(); }
    bool anyPressedThisFrame() const { return down_.any(); }

  private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static std::size_t index(KeyCode key) {
        const auto i = static_cast<std::size_t>(key);
        return i < kKeys ? i : 0;
    }
    std::bitset<kKeys> staged_, pressedSince_, releasedSince_;
    std::bitset<kKeys> held_, down_, up_;
    std::vector<TextEvent> stagedEvents_, events_;
    std::string inputString_;
};

// What the frame saw, on the current engine.
class Input {
  public:
    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static const std::string& inputString();
    static Keyboard& keyboard();

    // Mouse: screen pixels, origin bottom-left; buttons 0 left, 1 right, 2 middle.
    static Vector2 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    // (0, notches this frame), up positive.
    static Vector2 mouseScrollDelta();
    // "Mouse ScrollWheel": notches x 0.1; "Mouse X", "Mouse Y": the mouse's move this frame
    // x 0.1; any other name 0.
    static float getAxis(std::string_view name);

    static int touchCount();
    // The touch at `index` of this frame; a default touch outside the range.
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);
    static PointerInput& pointer();
};

}  // namespace qm::engine
