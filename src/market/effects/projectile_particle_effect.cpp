/*
 * Flies a particle effect to a target and reports the arrival once. show() starts two rivals, the
 * position lerp and a coroutine watching the particles, and both lead to onReachTarget(). The
 * reachedTarget flag lets only the first through, while the shows_ number makes a rival left from
 * an earlier show() harmless. End effects are played on copies that a second coroutine destroys.
 */
#include "market/effects/projectile_particle_effect.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "market/effects/pack_sounds.h"
#include "ui/multi_particle_effect.h"
#include "ui/value_lerp.h"

namespace qm {

namespace {

// MultiParticleEffect.pointTowards: turned about z to face from `from` to `to`.
void pointTowards(MultiParticleEffect& fx, engine::Vector3 from, engine::Vector3 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Equal points give no direction, so the rotation is kept. Otherwise the angle is in degrees:
    // from (0, 0) to (0, 5) gives 90.
    if (dx == 0.f && dy == 0.f)
        return;
    fx.transform().setRotationZ(std::atan2(dy, dx) * 180.f / 3.14159265358979f);
}

}  // namespace

void ProjectileParticleEffect::show(engine::Vector3 source, engine::Vector3 target,
                                    std::function<void()> onReach) {
    onReachTargetCallback = std::move(onReach);
    targetPosition = target;
    reachedTarget = false;
    // Each show takes its own number. If show 2 begins while show 1 is in flight, shows_ is 2 and
    // the endings that captured 1 are ignored.
    const int thisShow = ++shows_;
    transform().setPosition(source);
    if (auto* fx = sourceEffect.get())
        if (auto* copy = cloneAndPlay(*fx, source); copy && pointToTarget)
            pointTowards(*copy, source, target);
    const auto& o = projectileLocalOffset;
    // The limit is the smallest positive normal float, so in effect only a zero offset is skipped.
    // The offset is added before the projectile is placed and the lerp set up, so both start from
    // the shifted point.
    if (std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z) > std::numeric_limits<float>::min())
        transform().setLocalPosition(transform().localPosition() + o);
    if (auto* fx = projectileEffect.get()) {
        fx->transform().setPosition(transform().position());
        fx->show();
        startTask(watchProjectile(engine::Ref<MultiParticleEffect>(fx), thisShow));
    }
    if (auto* lerp = positionLerp.get()) {
        lerp->stop();
        lerp->setup(transform().position(), target);
        lerp->setValueDirect(0.f);
        lerp->animateUp(duration, [this, thisShow] {
            if (thisShow == shows_)
                onReachTarget();
        });
    }
    PackSounds::play("ui_store_single_core_pack_pt1");
}

engine::Task ProjectileParticleEffect::watchProjectile(engine::Ref<MultiParticleEffect> fx,
                                                       int show) {
    // The particles start after the effect's delay; it has ended once they lived and died.
    co_await engine::nextFrame();
    // A shown count of 0 means the particles have not started yet, so being not alive does not
    // count as finished then. The Ref is tested again after each frame because the effect may be
    // destroyed meanwhile.
    while (fx.get() && (fx->isAlive() || fx->shownCount() == 0))
        co_await engine::nextFrame();
    if (auto* done = fx.get(); done && show == shows_ && !reachedTarget)
        onFinishProjectileEffect(*done);
}

// The returned copy belongs to the clean-up task, which destroys it later, so callers should use
// the pointer at once and not keep it. Null means that no copy with the component could be made.
MultiParticleEffect* ProjectileParticleEffect::cloneAndPlay(MultiParticleEffect& effect,
                                                            engine::Vector3 position) {
    engine::GameObject* copy =
        engine::Engine::current().instantiate(effect.gameObject(), effect.gameObject().parent());
    auto* fx = copy ? copy->getComponent<MultiParticleEffect>() : nullptr;
    if (!fx)
        return nullptr;
    copy->transform().setPosition(position);
    fx->show();
    startTask(destroyWhenDone(engine::Ref<MultiParticleEffect>(fx)));
    return fx;
}

engine::Task ProjectileParticleEffect::destroyWhenDone(engine::Ref<MultiParticleEffect> fx) {
    co_await engine::nextFrame();
    while (fx.get() && fx->isAlive())
        co_await engine::nextFrame();
    if (auto* done = fx.get())
        engine::Object::destroy(&done->gameObject());
}

void ProjectileParticleEffect::onFinishProjectileEffect(MultiParticleEffect&) {
    // The particles ended first, so the flight is stopped before the arrival is handled.
    if (auto* lerp = positionLerp.get())
        lerp->stop();
    onReachTarget();
}

void ProjectileParticleEffect::onReachTarget() {
    if (reachedTarget)
        return;
    reachedTarget = true;
    if (auto* fx = projectileEffect.get())
        fx->gameObject().setActive(false);
    if (auto* fx = targetEffect.get())
        cloneAndPlay(*fx, targetPosition);
    // The member is emptied before the call, so a callback that calls show() again can store a new
    // callback without it being lost.
    if (auto callback = std::exchange(onReachTargetCallback, nullptr))
        callback();
    PackSounds::play("ui_store_single_core_pack_pt2");
}

}  // namespace qm
