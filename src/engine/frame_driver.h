#pragma once
// A step function the engine calls in the task step of every frame, from a small component on
// an object of the keep-across-loads scene. For engine services that live outside the scene
// tree (the asset catalogue, the audio system) yet must move with the frames.
#include <functional>
#include <string>

#include "engine/object.h"

namespace qm::engine {

class GameObject;

class FrameDriver {
  public:
    // Starts driving `step` on the current engine, from the next frame on, until it returns
    // false or the object is destroyed. The object is named `name`.
    static Ref<GameObject> attach(std::string name, std::function<bool()> step);
};

}  // namespace qm::engine
