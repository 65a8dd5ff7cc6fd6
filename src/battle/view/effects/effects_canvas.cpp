/*
 * Places its camera above the others once, at start, and passes listeners and the interactable
 * state on to the background button if there is one. Cameras added or changed later do not move
 * it.
 */
#include "battle/view/effects/effects_canvas.h"

#include <algorithm>

#include "engine/anim/camera_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace qm {

void EffectsCanvas::start() {
    engine::anim::CameraComponent* own = cam.get();
    if (!own)
        return;
    float deepest = 0;
    for (const engine::anim::CameraComponent* c : engine::anim::CameraComponent::allCameras())
        if (c != own)
            deepest = std::max(deepest, c->depth);
    own->depth = deepest + 1;
}

void EffectsCanvas::setBackgroundButtonOnClickEvent(std::function<void()> action) {
    if (action && backgroundButton)
        backgroundButton->onClick.addListener(std::move(action));
}

void EffectsCanvas::setBackgrounButtonInteractable(bool interactable) {
    if (engine::Button* b = backgroundButton.get())
        b->interactable = interactable;
}

}  // namespace qm
