/*
 * Collects key presses and typed text as they arrive and, once per frame, publishes them as a
 * fixed picture for the frame to read. Feeding calls write only to the staged sets and the
 * stagedEvents_ list; sample copies those into the sets behind held, down and up and rebuilds the
 * input string. Until sample runs, a fed key is invisible to queries. The static Input functions
 * hold no state of their own and forward to the keyboard and pointer of the current engine.
 */
#include "engine/input.h"

#include "engine/engine.h"
#include "engine/text/utf8.h"

namespace qm::engine {
namespace {

// A name's position is its key's value, so the order must follow KeyCode. The assertion below
// checks only the number of names.
constexpr std::string_view kKeyNames[] = {
    "None",      "Backspace",  "Tab",         "Return",
    "Escape",    "Space",      "Delete",      "Insert",
    "Home",      "End",        "PageUp",      "PageDown",
    "UpArrow",   "DownArrow",  "RightArrow",  "LeftArrow",
    "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",    "Alpha9",     "A",           "B",
    "C",         "D",          "E",           "F",
    "G",         "H",          "I",           "J",
    "K",         "L",          "M",           "N",
    "O",         "P",          "Q",           "R",
    "S",         "T",          "U",           "V",
    "W",         "X",          "Y",           "Z",
    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",        "F11",         "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",
};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(KeyCode::Count));

}  // namespace

// Matching is exact, including case: "Space" is found, "space" gives None.
KeyCode keyCodeFromName(std::string_view name) {
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name)
            return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string_view keyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : kKeyNames[0];
}

// Sets both the lasting state and the edge, so a press and release between two samples still
// counts as pressed in the frame, though not held. Each accepted call also queues a text event, so
// a repeated press reaches text editing again.
void Keyboard::press(KeyCode key) {
    if (index(key) == 0)
        return;
    staged_.set(index(key));
    pressedSince_.set(index(key));
    stagedEvents_.push_back({key, 0});
}

void Keyboard::release(KeyCode key) {
    if (index(key) == 0)
        return;
    staged_.reset(index(key));
    releasedSince_.set(index(key));
}

// Only keys still down are marked as released, which requires reading staged_ before it is
// cleared.
void Keyboard::releaseAll() {
    releasedSince_ |= staged_;
    staged_.reset();
}

void Keyboard::type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Decoded d = utf8::decode(text, i);
        stagedEvents_.push_back({KeyCode::None, d.codePoint});
        // Moves on by the bytes decoded, so a two-byte character makes one event.
        i += d.length;
    }
}

void Keyboard::sample() {
    events_.swap(stagedEvents_);
    stagedEvents_.clear();
    inputString_.clear();
    for (const TextEvent& e : events_)
        if (e.key == KeyCode::None)
            utf8::append(inputString_, e.character);
    // The staged set is copied and kept, as a key may stay held over many frames, while the two
    // edge sets are cleared so that a press or release shows in one frame only.
    held_ = staged_;
    down_ = pressedSince_;
    up_ = releasedSince_;
    pressedSince_.reset();
    releasedSince_.reset();
}

bool Input::getKey(KeyCode key) {
    return keyboard().held(key);
}
bool Input::getKeyDown(KeyCode key) {
    return keyboard().pressedThisFrame(key);
}
bool Input::getKeyUp(KeyCode key) {
    return keyboard().releasedThisFrame(key);
}
bool Input::anyKey() {
    return keyboard().anyHeld();
}
bool Input::anyKeyDown() {
    return keyboard().anyPressedThisFrame();
}
// Looked up on each call, so the answer follows whichever engine is current.
Keyboard& Input::keyboard() {
    return Engine::current().keyboard();
}

const std::string& Input::inputString() {
    return keyboard().inputString();
}

PointerInput& Input::pointer() {
    return Engine::current().pointer();
}
Vector2 Input::mousePosition() {
    return pointer().mousePosition();
}
bool Input::getMouseButton(int button) {
    return pointer().button(button);
}
bool Input::getMouseButtonDown(int button) {
    return pointer().buttonDown(button);
}
bool Input::getMouseButtonUp(int button) {
    return pointer().buttonUp(button);
}
Vector2 Input::mouseScrollDelta() {
    return {0.f, pointer().scrollNotches()};
}
float Input::getAxis(std::string_view name) {
    if (name == "Mouse ScrollWheel")
        return pointer().scrollNotches() * 0.1f;
    if (name == "Mouse X")
        return pointer().mouseDelta().x * 0.1f;
    if (name == "Mouse Y")
        return pointer().mouseDelta().y * 0.1f;
    return 0.f;
}
int Input::touchCount() {
    return static_cast<int>(pointer().touches().size());
}
Touch Input::getTouch(int index) {
    const auto& t = pointer().touches();
    return index >= 0 && static_cast<std::size_t>(index) < t.size()
               ? t[static_cast<std::size_t>(index)]
               : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return pointer().touches();
}
bool Input::multiTouchEnabled() {
    return pointer().multiTouchEnabled();
}
void Input::setMultiTouchEnabled(bool on) {
    pointer().setMultiTouchEnabled(on);
}

}  // namespace qm::engine
