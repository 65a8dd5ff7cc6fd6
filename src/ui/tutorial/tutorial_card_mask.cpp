/*
 * Both followers copy the target's pose once when attached, so that they are in place before the
 * next frame, and again in every lateUpdate. When the target is null, follow() returns early and
 * the follower keeps its last pose.
 */
#include "ui/tutorial/tutorial_card_mask.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

void TutorialCardMask::attachToCard(engine::GameObject* card) {
    attachedTo = card;
    follow();
}

void TutorialCardMask::lateUpdate() {
    follow();
}

void TutorialCardMask::follow() {
    engine::GameObject* target = attachedTo.get();
    if (!target)
        return;
    engine::Transform& self = transform();
    self.setPosition(target->transform().position());
    self.setRotationZ(target->transform().rotationZ());
    const float parentScale = self.parent() ? self.parent()->lossyScale().x : 1.f;
    // A parent scaled to nothing would make the mask infinite: keep the scale as it is.
    if (parentScale != 0.f) {
        // Dividing by the parent's scale cancels it out: a card at world scale 2 under a mask
        // parent at 0.5 gives a local scale of 4. Only x is read, and it is used for both axes.
        const float scale = target->transform().lossyScale().x / parentScale;
        self.setLocalScale({scale, scale, 1.f});
    }
    if (engine::GameObject* clone = cloneCard.get()) {
        // Copied after the mask has been updated, so the clone is not a frame behind.
        clone->transform().setPosition(self.position());
        clone->transform().setRotationZ(self.rotationZ());
        clone->transform().setLocalScale(self.localScale());
    }
}

void TutorialAttachedObject::attachToObject(engine::GameObject* object,
                                            std::function<void(engine::GameObject&)> callback) {
    attachedTo = object;
    textPositionCallback = std::move(callback);
    follow();
}

void TutorialAttachedObject::lateUpdate() {
    follow();
}

void TutorialAttachedObject::follow() {
    engine::GameObject* target = attachedTo.get();
    if (!target)
        return;
    transform().setPosition(target->transform().position());
    // Called after the move, on attaching and on every later follow; an empty callback is allowed.
    if (textPositionCallback)
        textPositionCallback(*target);
}

}  // namespace qm
