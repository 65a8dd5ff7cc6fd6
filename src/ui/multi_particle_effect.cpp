/*
 * Runs a group of particle systems through a wait, a start and an end. show() resets the group and
 * arms the wait; update() counts it down, calls play(), and from the next frame polls isAlive()
 * until finish() is due. Methods that work on the lists call gather() first, so they can be used
 * before the first update. List entries are checked for null at each use, because a reference may
 * no longer resolve.
 */
#include "ui/multi_particle_effect.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/services/logger.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui/sprite.h"
#include "engine/transform.h"
#include "ui/ui_hooks.h"

namespace qm {

// Fills only a list that is empty, each judged on its own, so lists set beforehand are kept. A
// list still empty is searched again on the next call; gathered_ merely spares update() the
// repeat.
void MultiParticleEffect::gather() {
    gathered_ = true;
    if (particles.empty())
        for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
            particles.emplace_back(ps);
    if (renderers.empty())
        for (auto* r : gameObject().getComponentsInChildren<engine::anim::ParticleRenderer>(true))
            renderers.emplace_back(r);
}

void MultiParticleEffect::initParticles() {
    gather();
}

void MultiParticleEffect::show() {
    gather();
    if (!gameObject().activeSelf())
        gameObject().setActive(true);
    ++shown_;
    playing_ = false;
    for (auto& ref : particles)
        if (auto* ps = ref.get()) {
            ps->stop(false);
            ps->clear(false);
        }
    // Virtual, so a subclass can supply its own delay. waitTime restarts at zero, so showing again
    // during a wait waits the new delay in full.
    delay = calculateDelay();
    waitTime = 0;
    waitingToPlay = true;
}

// Stored before the start. The overloads without a callback leave endCallback alone, so one that
// has not been called yet also serves the next showing.
void MultiParticleEffect::show(EndCallback callback) {
    endCallback = std::move(callback);
    show();
}

void MultiParticleEffect::show(engine::Vector3 position) {
    transform().setPosition(position);
    show();
}

void MultiParticleEffect::show(engine::Vector3 position, EndCallback callback) {
    endCallback = std::move(callback);
    show(position);
}

void MultiParticleEffect::hide() {
    // Without this the next update() would go on counting and start an effect that was just
    // hidden.
    waitingToPlay = false;
    if (persistent)
        for (auto& ref : particles)
            if (auto* ps = ref.get()) {
                ps->stop(false);
                ps->clear(false);
            }
    finish();
}

// With a maximum of 0 the delay is 0; with minimum 2 and maximum 1 it is exactly 1; with 0.5 and 2
// it is drawn between the two.
float MultiParticleEffect::calculateDelay() {
    float value = 0;
    if (randomDelayMax <= 0)
        value = 0;
    else if (randomDelayMax <= randomDelayMin)
        value = randomDelayMax;
    else
        value = engine::anim::AnimationSystem::current().presentationRandom().range(randomDelayMin,
                                                                                  randomDelayMax);
    Logger::debug(*this, "Effect {0} delayed for {1}", gameObject().name(), value);
    return value;
}

bool MultiParticleEffect::isAlive() const {
    // The wait counts as life, so an effect that has not started yet is not taken for a finished
    // one.
    if (waitingToPlay)
        return true;
    // A const method cannot fill the lists, so before the first gather() it searches the children
    // without storing them.
    if (!gathered_ && particles.empty()) {
        for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
            if (ps->isAlive(false))
                return true;
        return false;
    }
    for (const auto& ref : particles)
        if (const auto* ps = ref.get(); ps && ps->isAlive(false))
            return true;
    return false;
}

void MultiParticleEffect::play() {
    // Runs before the sound and the systems start, so a subclass can still prepare them;
    // waitingToPlay is still true at this point.
    onPlay();
    if (!sound.empty())
        if (auto& hook = UiHooks::current().playSfx)
            hook(sound, "UNDEFINED");
    waitingToPlay = false;
    playing_ = true;
    for (auto& ref : particles)
        if (auto* ps = ref.get())
            ps->play(false);
}

void MultiParticleEffect::finish() {
    playing_ = false;
    onFinish();
    if (endCallback) {
        // The callback is moved out and the field emptied before the call, so it may call show()
        // with a new callback without that one being wiped afterwards.
        EndCallback callback = std::move(endCallback);
        endCallback = nullptr;
        callback(*this);
    }
}

void MultiParticleEffect::testPlayNow() {
    show();
    delay = 0;
    // play() also clears waitingToPlay, which show() has just set, so update() does not start the
    // effect a second time.
    play();
}

void MultiParticleEffect::update() {
    if (!gathered_)
        gather();
    if (waitingToPlay) {
        waitTime += static_cast<float>(engine::Time::deltaTime());
        // With a delay of 0.5 and frames of 0.2 the sum goes 0.2, 0.4, 0.6, and the third frame
        // plays. A delay of 0 plays on the first update, not inside show().
        if (waitTime >= delay)
            play();
    } else if (!persistent && !isAlive()) {
        finish();
    }
}

void MultiParticleEffect::tint(engine::Color color) {
    gather();
    tint_ = color;
    if (tintUsingStartColor) {
        for (auto& ref : particles)
            if (auto* ps = ref.get())
                ps->main.startColor = color;
        return;
    }
    for (auto& ref : renderers) {
        auto* r = ref.get();
        if (!r)
            continue;
        try {
            r->ownMaterial().setColor("_TintColor", color);
        } catch (const std::exception& e) {
            Logger::error(*this, "Could not tint renderer " + r->gameObject().name() +
                                     ". Exception=" + e.what());
        }
    }
}

void MultiParticleEffect::iterateRenderers(
    const std::function<void(engine::anim::ParticleRenderer&)>& action) {
    // Calling an empty std::function would throw.
    if (!action)
        return;
    gather();
    for (auto& ref : renderers)
        if (auto* r = ref.get())
            action(*r);
}

void MultiParticleEffect::updateLayerOrder(int order) {
    iterateRenderers([order](engine::anim::ParticleRenderer& r) { r.sortingOrder = order; });
}

// Keeps the renderers' order among themselves: 1 and 3 raised by 10 become 11 and 13, where
// updateLayerOrder gives all the same value.
void MultiParticleEffect::increaseLayerOrder(int increase) {
    iterateRenderers([increase](engine::anim::ParticleRenderer& r) { r.sortingOrder += increase; });
}

void MultiParticleEffect::changeLayer(const std::string& layerName) {
    iterateRenderers([&](engine::anim::ParticleRenderer& r) { r.sortingLayerName = layerName; });
}

void MultiParticleEffect::pointTowards(engine::Vector3 source, engine::Vector3 target) {
    engine::Vector3 local = transform().localPosition();
    local.z = 0;
    transform().setLocalPosition(local);
    const float dx = target.x - source.x, dy = target.y - source.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float angle = 0;
    // acos gives 0 to 180 degrees and the next step adds the sign: a target straight above gives
    // 90, straight below -90. Equal points skip the division by zero and give 0. The clamp stops a
    // rounding error just outside -1 to 1 from producing NaN.
    if (length > 0)
        angle = std::acos(std::clamp(dx / length, -1.f, 1.f)) * 180.f / 3.14159265358979f;
    angle = source.y < target.y ? angle : -angle;
    Logger::debug(*this, "Angle calculated is {0}", angle);
    transform().setLocalRotationZ(angle);
}

}  // namespace qm
