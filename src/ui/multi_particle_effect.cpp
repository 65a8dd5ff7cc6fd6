#include "ui/multi_particle_effect.h"

#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/time.h"

namespace qm {

void MultiParticleEffect::show() {
    if (!gameObject().activeSelf())
        gameObject().setActive(true);
    ++shown_;
    const float delay = computeStartDelay();
    for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true)) {
        ps->stop(false);
        ps->clear(false);
    }
    if (delay <= 0.f) {
        for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
            ps->play(false);
        return;
    }
    startTask([this, delay]() -> engine::Task {
        co_await engine::seconds(delay);
        for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
            ps->play(false);
    });
}

void MultiParticleEffect::tint(engine::Color color) {
    tint_ = color;
    for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
        ps->main.startColor = color;
}

bool MultiParticleEffect::isAlive() const {
    for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
        if (ps->isAlive(false))
            return true;
    return false;
}

}  // namespace qm
