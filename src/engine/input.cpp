#include "engine/input.h"

#include "engine/engine.h"

namespace qm::engine {

void Keyboard::press(KeyCode key) {
    if (index(key) == 0)
        return;
    staged_.set(index(key));
    pressedSince_.set(index(key));
}

void Keyboard::release(KeyCode key) {
    if (index(key) == 0)
        return;
    staged_.reset(index(key));
    releasedSince_.set(index(key));
}

void Keyboard::releaseAll() {
    releasedSince_ |= staged_;
    staged_.reset();
}

void Keyboard::sample() {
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
Keyboard& Input::keyboard() {
    return Engine::current().keyboard();
}

EventSystem& EventSystem::current() {
    return Engine::current().eventSystem();
}
GameObject* EventSystem::currentSelectedGameObject() const {
    return selected_.get();
}
void EventSystem::setSelectedGameObject(GameObject* object) {
    selected_ = Ref<GameObject>(object);
}

}  // namespace qm::engine
