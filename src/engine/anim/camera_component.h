#pragma once
// A camera on a scene object: it looks down the z axis from its object's world position,
// orthographic, into a viewport (a rectangle of the screen in fractions, the whole screen by
// default). Cameras draw in depth order, lowest first; allCameras() lists the enabled active
// ones that way (equal depths in creation order). The engine's main camera (screen.h) stays
// the fallback for code that has no camera object.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/screen.h"

namespace qm::engine::anim {

class CameraComponent : public Component {
  public:
    float depth = 0.f;
    // Half the visible height in world units.
    float orthographicSize = 5.f;
    Rect viewport{0.f, 0.f, 1.f, 1.f};
    Color backgroundColor{0.f, 0.f, 0.f, 1.f};
    // Marks the camera that main() returns.
    bool isMain = false;

    // The viewport in screen pixels (origin bottom-left), clamped to the screen.
    Rect pixelRect() const;
    // Viewport width over height in pixels; 1 for an empty viewport.
    float aspect() const;
    // The projection of this camera as the engine's camera value.
    Camera view() const;
    Vector3 screenToWorldPoint(Vector2 screen) const;
    Vector2 worldToScreenPoint(Vector3 world) const;

    // Enabled cameras on active objects, by depth.
    static std::vector<CameraComponent*> allCameras();
    // The first of allCameras() marked main, else null.
    static CameraComponent* main();
};

}  // namespace qm::engine::anim
