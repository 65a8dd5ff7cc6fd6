#pragma once
// A canvas whose camera draws above every other camera of the scene, with a button over its
// background.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class Canvas;
class GameObject;
namespace anim {
class CameraComponent;
}
}  // namespace engine

class EffectsCanvas : public engine::Component {
  public:
    EffectsCanvas() = default;
    EffectsCanvas(const EffectsCanvas&) = default;

    engine::Ref<engine::anim::CameraComponent> cam;
    engine::Ref<engine::GameObject> canvasTransform;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> backgroundButton;

    // Its camera goes one above the deepest camera (counting from 0, so at least 1).
    void start() override;
    void setBackgroundButtonOnClickEvent(std::function<void()> action);
    void setBackgrounButtonInteractable(bool interactable);
    engine::anim::CameraComponent* getEffectsCamera() const { return cam.get(); }
};

}  // namespace qm
