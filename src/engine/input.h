#pragma once
// Keyboard state and the UI selection. Keys are fed by the platform (or by a test) between
// frames through press/release; the frame's input sampling step turns them into what the frame
// sees: held, pressed this frame, released this frame.
#include <bitset>
#include <cstddef>
#include <cstdint>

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

class Keyboard {
  public:
    // Feeding side, between frames; None and values outside the enumeration are ignored.
    void press(KeyCode key);
    void release(KeyCode key);
    void releaseAll();
    // The frame's input sampling step.
    void sample();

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
};

// What the frame saw, on the current engine.
class Input {
  public:
    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static Keyboard& keyboard();
};

// The currently selected UI object; it reads as null once that object is gone.
class EventSystem {
  public:
    static EventSystem& current();

    GameObject* currentSelectedGameObject() const;
    void setSelectedGameObject(GameObject* object);

  private:
    Ref<GameObject> selected_;
};

}  // namespace qm::engine
