/*
 * Animates a scale on pointer events and resizes particle effects through their object tree. The
 * hover part measures each tween from the scale saved in awake, so awake must run before the first
 * pointer event.
 */
#include "ui/roll_over_resize.h"

#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

using engine::anim::Tweens;
using engine::Vector3;

void RollOverResize::awake() { _startScale = transform().localScale(); }

void RollOverResize::onPointerEnter(engine::PointerEventData&) {
    if (!isActiveAndEnabled())
        return;
    // The tween adds to the current scale, so a running one is stopped and the scale reset first.
    // With a start of 1 and 0.1 to add, it ends at 1.1.
    Tweens::stop(gameObject());
    transform().setLocalScale(_startScale);
    Tweens::scaleAdd(gameObject(), Vector3{_amountResize, _amountResize, 0.f},
                     {.time = durationAnim});
}

void RollOverResize::onPointerExit(engine::PointerEventData&) {
    if (!isActiveAndEnabled())
        return;
    Tweens::stop(gameObject());
    // Starts from the full size even if the growth was cut short: at 1.04 it jumps to 1.1, then
    // shrinks to 1.
    transform().setLocalScale(_startScale + Vector3{_amountResize, _amountResize, 0.f});
    Tweens::scaleAdd(gameObject(), Vector3{-_amountResize, -_amountResize, 0.f},
                     {.time = durationAnim});
}

void RollOverResize::activate(bool enabled) {
    transform().setLocalScale(_startScale);
    setEnabled(enabled);
}

namespace {

// Leaves the given object itself alone and descends through children without particles too. The
// scale is set, not multiplied in.
void scaleParticles(engine::GameObject& object, float scale) {
    for (engine::GameObject* child : object.children()) {
        if (child->getComponent<engine::anim::ParticleSystem>())
            child->transform().setLocalScale({scale, scale, scale});
        scaleParticles(*child, scale);
    }
}

}  // namespace

void ScaleFxChilds::scaleRelative(float scale) {
    // Read before the next line overwrites it. Going from 2 to 3 sets the particles to 1.5.
    const float before = transform().localScale().x;
    transform().setLocalScale({scale, scale, scale});
    // A zero start scale has no ratio; the particles keep theirs.
    if (before != 0.f)
        scaleParticles(gameObject(), scale / before);
}

void ScaleFxChilds::scaleChilds(engine::GameObject& object, float scale) {
    scaleParticles(object, scale);
}

}  // namespace qm
