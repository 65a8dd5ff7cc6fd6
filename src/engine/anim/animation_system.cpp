/*
 * Advances tweens, animators and particle systems once per step and keeps the lists of the latter
 * two. Items may leave from inside a callback, and `stepping_` decides how: erased at once outside
 * a step, replaced by null inside one. The nulls are swept at the end of the step, so loops and
 * counts must skip them. The lists hold raw pointers and own nothing, so an item has to be removed
 * before it is destroyed.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>
#include <exception>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/engine.h"
#include "engine/log_console.h"

namespace qm::engine::anim {
namespace {

// An exception that got past this would skip the end of step() and leave `stepping_` true.
template <class T, class F>
void guarded(T& item, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error, std::string("Exception in ") + what + " on '" +
                                         item.gameObject().name() + "': " + e.what());
    } catch (...) {
        writeLog(LogSeverity::Error,
                 std::string("Exception in ") + what + " on '" + item.gameObject().name() + "'");
    }
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(&engine) {}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::current() {
    return Engine::current().animation();
}

// Removing B from {A, B, C} during a step gives {A, null, C}, so C is neither skipped nor run
// twice. An item that is not listed is ignored.
template <class T>
void AnimationSystem::removeFrom(std::vector<T*>& list, T& item, bool stepping) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end())
        return;
    if (stepping)
        *it = nullptr;  // dropped after the step, so the step's indices hold
    else
        list.erase(it);
}

// Does not look for duplicates: an item added twice would advance twice per step, so callers must
// keep track.
void AnimationSystem::add(Animator& animator) {
    animators_.push_back(&animator);
}
void AnimationSystem::remove(Animator& animator) {
    removeFrom(animators_, animator, stepping_);
}
void AnimationSystem::add(ParticleSystem& system) {
    particles_.push_back(&system);
}
void AnimationSystem::remove(ParticleSystem& system) {
    removeFrom(particles_, system, stepping_);
}

std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a != nullptr; }));
}
std::size_t AnimationSystem::particleSystemCount() const {
    return static_cast<std::size_t>(
        std::count_if(particles_.begin(), particles_.end(), [](auto* p) { return p != nullptr; }));
}

// The loops go by index because an add during the step may reallocate the vector.
void AnimationSystem::step() {
    const double dt = engine_->deltaTime();
    const double unscaled = engine_->unscaledDeltaTime();
    stepping_ = true;
    detail::stepTweens(tweens_, engine_->frameCount(), dt, unscaled);
    // Those that join during the step (index past n) wait for the next frame.
    for (std::size_t i = 0, n = animators_.size(); i < n; ++i)
        if (Animator* a = animators_[i])
            guarded(*a, "Animator", [&] { a->advance(dt); });
    // The size is read when this loop starts, so it counts systems that a tween or animator has
    // just enabled, but not those enabled by a particle system.
    for (std::size_t i = 0, n = particles_.size(); i < n; ++i)
        if (ParticleSystem* p = particles_[i])
            guarded(*p, "ParticleSystem", [&] { p->advance(dt, unscaled); });
    stepping_ = false;
    std::erase(animators_, nullptr);
    std::erase(particles_, nullptr);
}

}  // namespace qm::engine::anim
