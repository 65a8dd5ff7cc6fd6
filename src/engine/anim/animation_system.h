#pragma once
// The engine's animation step and what it drives: tweens, then animators, then particle
// systems, each group in the order it was started or enabled. One per engine
// (Engine::animation()); reset with the engine.
//
// Animators and particle systems join while enabled and active (their onEnable / onDisable
// do it); tweens join when started. Whatever joins during the step waits for the next frame.
// An exception escaping one of them is caught here, logged as an error, and the step goes on.
// In steady state (nothing started or stopped) the step allocates nothing.
//
// It also holds the presentation random source: particles, effect delays and other visual
// chance draw from it, never from the engine's random source that the computer opponent
// uses, so a battle plays the same with and without what is shown of it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/random.h"

namespace qm::engine {
class Engine;
}

namespace qm::engine::anim {

class Animator;
class ParticleSystem;
struct TweenState;

class AnimationSystem {
  public:
    static constexpr std::uint32_t kPresentationSeed = 20261u;

    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The current engine's.
    static AnimationSystem& current();

    Engine& engine() const { return *engine_; }
    void step();

    RandomSource& presentationRandom() { return presentationRandom_; }

    std::vector<std::shared_ptr<TweenState>>& tweens() { return tweens_; }
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    std::size_t animatorCount() const;
    std::size_t particleSystemCount() const;

  private:
    template <class T>
    static void removeFrom(std::vector<T*>& list, T& item, bool stepping);

    Engine* engine_;
    RandomSource presentationRandom_{kPresentationSeed};
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<Animator*> animators_;  // null where one left during the step
    std::vector<ParticleSystem*> particles_;
    bool stepping_ = false;
};

}  // namespace qm::engine::anim
