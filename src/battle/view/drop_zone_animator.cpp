/*
 * Turns a change of the flying value into a single animator trigger, and lets the clips' own
 * events switch the glow object on or off.
 */
#include "battle/view/drop_zone_animator.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"

namespace qm {

void DropZoneAnimator::awake() {
    if (!animator)
        animator = gameObject().getComponent<engine::anim::Animator>();
}

void DropZoneAnimator::updateAnimator() {
    if (engine::anim::Animator* a = animator.get())
        a->setTrigger(flying ? FLYING_TRIGGER : LAND_TRIGGER);
}

void DropZoneAnimator::setFlying(bool value) {
    if (flying == value)
        return;
    flying = value;
    updateAnimator();
}

// Any other event name returns false and leaves look alone; a known name returns true even when
// look is unset.
bool DropZoneAnimator::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    const bool shown = name == "onAnimatorFlying";
    if (!shown && name != "onAnimatorLanded")
        return false;
    if (engine::GameObject* g = look.get())
        g->setActive(shown);
    return true;
}

}  // namespace qm
