#pragma once
// Closes the screen that holds `object` through its exit and runs `then` once it is gone; without
// a view manager the object goes at once and `then` runs at once.
#include <functional>

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine

void closeScreen(engine::GameObject& object, std::function<void()> then);

}  // namespace qm
