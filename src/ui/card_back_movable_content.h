#pragma once
// The flip of a card back in the pack opening: turn() fires the animator's "turn" trigger; the
// animation calls onAnimatorTurnShowFX() when the effect is to appear and onAnimatorTurnFinish()
// at its end, each calling its stored callback (which stays stored).
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine::anim {
class Animator;
}

class CardBackMovableContent : public engine::Component {
  public:
    CardBackMovableContent() = default;
    CardBackMovableContent(const CardBackMovableContent&) = default;

    engine::Ref<engine::GameObject> rect;
    // The back's animator; the object's own when not set.
    engine::Ref<engine::anim::Animator> contentAnimator;
    std::function<void()> showFXCallback;
    std::function<void()> finishCallback;

    void turn(std::function<void()> onShowFX, std::function<void()> onFinish);
    void onAnimatorTurnShowFX();
    void onAnimatorTurnFinish();
};

}  // namespace qm
