/*
 * Flies a projectile by a PositionLerp between two world positions. setupMovement() and onPlay()
 * each raise a flag, and whichever comes second clears both and calls startMove(). The end of the
 * lerp calls onReachTarget(), which plays the impact, runs the callback and may hide the effect.
 * onFinish() takes the same path when the flight ends early, with reachedTarget keeping the
 * arrival to one per flight.
 */
#include "battle/view/effects/projectile_battle_effect.h"

#include <cmath>
#include <limits>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "ui/value_lerp.h"

namespace qm {

// Leaves positionLerp set in every case: the assigned one, one found on the object, or a new one.
// Callers therefore use it without a null check.
void ProjectileBattleEffect::findPositionLerp() {
    if (positionLerp)
        return;
    if (auto* existing = gameObject().getComponent<PositionLerp>()) {
        Logger::warn(*this,
                     "Effect {0} was not referencing the PositionLerp component. Setting reference "
                     "to existing component.",
                     gameObject().name());
        positionLerp = existing;
        return;
    }
    Logger::warn(*this, "Effect {0} did not contain a PositionLerp component. Adding it.",
                 gameObject().name());
    positionLerp = gameObject().addComponent<PositionLerp>();
}

void ProjectileBattleEffect::setupMovement(BattleFlowContext* controller, engine::Vector3 source,
                                           engine::GameObject* target,
                                           const std::string& ownerId) {
    battleController = controller;
    initParticles();
    target_ = target;
    // A new flight: a wait bound to it must not take the last flight's arrival for its own.
    reachedTarget = false;
    reached = false;
    // Leaving before movementSetup is set means onPlay() starts no flight. reachedTarget is still
    // false, so onFinish() reports the arrival.
    if (particles.empty())
        return;
    transform().setPosition(source);
    // Taken before the local offset is added. onReachTarget() later uses its y to choose the
    // impact's rotation.
    startPosition = source;
    BattleEffectsManager* m = manager.get();
    const engine::Vector3 targetPosition = target ? target->transform().position() : source;
    const bool offset = std::sqrt(projectileLocalOffset.x * projectileLocalOffset.x +
                                  projectileLocalOffset.y * projectileLocalOffset.y +
                                  projectileLocalOffset.z * projectileLocalOffset.z) >
                        std::numeric_limits<float>::min();
    // A rotated effect mirrors the offset: (0, 1, 0) becomes (0, -1, 0).
    const engine::Vector3 shift = isRotated ? projectileLocalOffset * -1.f : projectileLocalOffset;
    // Played while the projectile still stands at the unshifted source, so the source effect gets
    // the offset only through localOffestAffectsSource.
    if (!isTestMove && m && !sourceEffect.empty()) {
        if (BattleEffect* shown = m->playEffectAtPosition(controller, sourceEffect, &gameObject(),
                                                          true, BattleViewLayer::ABILITY_VFX,
                                                          ownerId)) {
            if (localOffestAffectsSource && offset)
                shown->transform().setLocalPosition(shown->transform().localPosition() + shift);
            if (pointToTarget && pointSourceToTarget)
                shown->pointTowards(shown->transform().position(), targetPosition);
        }
    }
    if (!isTestMove && m && playImpactEffectOnStart && !impactEffect.empty() && target)
        m->playEffectAtPosition(controller, impactEffect, target, true,
                                BattleViewLayer::ABILITY_VFX);
    // Has to come before the lerp's setup, which takes the current position as the start of the
    // flight.
    if (offset)
        transform().setLocalPosition(transform().localPosition() + shift);
    findPositionLerp();
    positionLerp->stop();
    positionLerp->origin.reset();
    positionLerp->target.reset();
    endPosition_ = targetPosition;
    positionLerp->setup(transform().position(), endPosition_);
    movementSetup = true;
    // onPlay() came first and is waiting for this set-up, so the flight starts here. Otherwise
    // movementSetup stays raised for onPlay().
    if (effectStarted) {
        movementSetup = effectStarted = false;
        startMove();
    }
}

// The flag is raised before show() and setupMovement() so that neither the source effect nor an
// impact at the start is played. The null controller rules out the impact on arrival.
void ProjectileBattleEffect::testMove(engine::Vector3 source, engine::GameObject* target) {
    isTestMove = true;
    show();
    setupMovement(nullptr, source, target, {});
}

void ProjectileBattleEffect::onPlay() {
    effectStarted = true;
    reachedTarget = false;
    if (movementSetup) {
        movementSetup = effectStarted = false;
        startMove();
    }
}

void ProjectileBattleEffect::startMove() {
    ++flights;
    findPositionLerp();
    positionLerp->resetBeforeAnimatingUp = true;
    positionLerp->animateUp(BattleSettings::ScaleTimeBySpeedSettingFlat(duration),
                            [this] { onReachTarget(); });
}

void ProjectileBattleEffect::onReachTarget() {
    if (reachedTarget)
        return;
    // Set before anything else, so that a further call, such as one from onFinish(), returns above
    // and neither the impact nor the callback is repeated.
    reachedTarget = true;
    BattleEffectsManager* m = manager.get();
    if (!playImpactEffectOnStart && !impactEffect.empty() && battleController && m) {
        BattleEffect* impact = m->playEffectAtPosition(battleController, impactEffect, &gameObject(),
                                                       true, BattleViewLayer::ABILITY_VFX);
        // A flight that began at y = -2 passes true here, one that began at y = 3 passes false.
        if (impact && impact->rotateForEnemy)
            impact->setRotated(startPosition.y <= 0, false);
    }
    reached = true;
    if (onReachTargetCallback) {
        // Moved out first, so a callback that sets a new one for the next flight does not have it
        // cleared.
        auto callback = std::move(onReachTargetCallback);
        onReachTargetCallback = nullptr;
        callback();
    }
    if (finishOnImpact)
        hide();
    isTestMove = false;
}

void ProjectileBattleEffect::onFinish() {
    if (PositionLerp* lerp = positionLerp.get())
        lerp->stop();
    // A projectile that ends early still arrives, so nothing waits for it forever.
    if (movementSetup || effectStarted || !reachedTarget) {
        movementSetup = effectStarted = false;
        onReachTarget();
    }
}

bool ProjectileBattleEffect::isAlive() const {
    const PositionLerp* lerp = positionLerp.get();
    // A flight in progress keeps the effect alive even when the base class would already count it
    // as over.
    return BattleEffect::isAlive() || (lerp && lerp->isIncreasing);
}

std::vector<std::string> ProjectileBattleEffect::getChildrenEffects() const {
    std::vector<std::string> out;
    for (const std::string* p : {&sourceEffect, &impactEffect})
        if (!p->empty())
            out.push_back(*p);
    return out;
}

}  // namespace qm
