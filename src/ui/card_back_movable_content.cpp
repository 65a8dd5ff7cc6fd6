/*
 * Starts the flip and hands the animation's two moments on to the callbacks of the latest turn(),
 * which replace those of an earlier one, even when empty.
 */
#include "ui/card_back_movable_content.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace qm {

void CardBackMovableContent::turn(std::function<void()> onShowFX, std::function<void()> onFinish) {
    // Stored before the trigger is set, so the animation cannot reach callbacks of an earlier
    // turn.
    showFXCallback = std::move(onShowFX);
    finishCallback = std::move(onFinish);
    engine::anim::Animator* animator = contentAnimator.get();
    if (!animator)
        animator = getComponent<engine::anim::Animator>();
    if (animator)
        animator->setTrigger("turn");
}

void CardBackMovableContent::onAnimatorTurnShowFX() {
    if (showFXCallback)
        showFXCallback();
}

void CardBackMovableContent::onAnimatorTurnFinish() {
    if (finishCallback)
        finishCallback();
}

}  // namespace qm
