/*
 * Switches the dimming layers on and off, where hiding with an animation takes two steps: show()
 * starts it, and the message at its end deactivates the object.
 */
#include "shell/black_layer_popups.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace qm {

void BlackLayerPopups::show(bool show, bool anim) {
    if (!anim || show == showing_) {
        gameObject().setActive(show);
        return;
    }
    // Activated for the fade-out too, since the object is hidden later by finisAnimOut.
    gameObject().setActive(true);
    showing_ = show;
    const char* state = show ? "BlackOverlayIn" : "BlackOverlayOut";
    engine::Recorder::current().record("black layer", state);
    auto* animator = getComponent<engine::anim::Animator>();
    if (animator && animator->play(state, -1, 0.0))
        return;
    // Without the animation its end comes at once.
    if (!show)
        finisAnimOut();
}

bool BlackLayerPopups::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    // Returning false tells the caller that the message was not handled here.
    if (name != "finisAnimOut")
        return false;
    finisAnimOut();
    return true;
}

void BlackLayerUI::showFadeIn() {
    gameObject().setActive(true);
    if (auto* animator = getComponent<engine::anim::Animator>())
        animator->play("FadeInBackgroundAnim", -1, 0.0);
}

}  // namespace qm
