#pragma once
// Followers that keep a tutorial overlay on a moving object: at the end of every frame the mask
// takes the followed object's world position, rotation and horizontal scale (relative to the
// mask's parent), and its optional clone copies the mask. The attached object follows position
// only and then tells its callback, so a text can be placed beside the object.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class TutorialCardMask : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> attachedTo;
    engine::Ref<engine::GameObject> cloneCard;

    void attachToCard(engine::GameObject* card);
    void lateUpdate() override;

  private:
    void follow();
};

class TutorialAttachedObject : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> attachedTo;
    std::function<void(engine::GameObject&)> textPositionCallback;

    void attachToObject(engine::GameObject* object,
                        std::function<void(engine::GameObject&)> callback);
    void lateUpdate() override;

  private:
    void follow();
};

}  // namespace qm
