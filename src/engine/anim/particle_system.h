#pragma once
// Particle systems: particles emitted at a rate and in bursts, each living its lifetime while
// it moves, grows or shrinks and changes colour; a renderer (particle_renderer.h) reads the
// living ones. Deterministic: each play draws the system's random seed from the presentation
// random source (animation_system.h), or uses `randomSeed` when `useAutoRandomSeed` is off,
// and every draw of that play comes from the system's own generator.
//
// Stepping, in the animation step, by the frame's scaled time x `simulationSpeed` (unscaled
// with `useUnscaledTime`): living particles age and move first, then the particles due in the
// step are born at their own moment within it and age by the rest of the step. A particle
// whose remaining lifetime reaches 0 is gone. Emission runs while playing: for `duration`
// seconds, again and again when looping. A non-looping system whose emission is over (its
// duration passed, or no rate and every burst fired) stops by itself when its last particle
// dies.
//
// States: stopped, playing, paused. play() starts emission from time 0 (a paused system goes
// on where it was); stop() ends emission and, with StopEmittingAndClear, the living particles
// too (else they live out their lifetimes); pause() freezes everything; clear() removes the
// living particles. These act on the child systems as well unless told otherwise. Enabling
// the system with `playOnAwake` plays it; disabling it stops it and clears its particles.
// isAlive() is true while emission goes on or any particle lives.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/random.h"

namespace qm::engine::anim {

// A constant, or a random value between two constants drawn per particle.
struct MinMax {
    float min = 0.f;
    float max = 0.f;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    double time = 0.0;  // seconds into the duration
    int count = 0;
    int cycles = 1;
    double interval = 0.01;
};

enum class ParticleShape {
    Point,   // from the origin, along +y
    Circle,  // inside a circle in the x-y plane, outwards
    Box,     // inside a box, along +y
};

// Custom: the particles live in the space of `Main::customSimulationSpace` and move with that
// object (Local while it is not set).
enum class SimulationSpace { Local, World, Custom };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position{};  // in the simulation space
    Vector3 velocity{};
    float startSize = 1.f;
    float size = 1.f;
    Color startColor = Color::white();
    Color color = Color::white();
    float startLifetime = 1.f;
    float remainingLifetime = 1.f;
};

class ParticleSystem : public Component {
  public:
    struct Main {
        double duration = 5.0;
        bool loop = true;
        bool playOnAwake = true;
        MinMax startLifetime{5.f};
        MinMax startSpeed{5.f};
        MinMax startSize{1.f};
        Color startColor = Color::white();
        float gravityModifier = 0.f;  // x 9.81 units/s² downwards
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        SimulationSpace space = SimulationSpace::Local;
        Ref<GameObject> customSimulationSpace{};
    };
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.f;  // particles per second
        std::vector<ParticleBurst> bursts{};
    };
    struct Shape {
        ParticleShape type = ParticleShape::Circle;
        float radius = 1.f;
        Vector3 boxSize{1.f, 1.f, 0.f};
    };
    // A factor on the start size and start colour, from the first value at birth to the second
    // at death.
    struct SizeOverLifetime {
        bool enabled = false;
        float atBirth = 1.f;
        float atDeath = 0.f;
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Color atBirth = Color::white();
        Color atDeath{1.f, 1.f, 1.f, 0.f};
    };

    Main main;
    Emission emission;
    Shape shape;
    SizeOverLifetime sizeOverLifetime;
    ColorOverLifetime colorOverLifetime;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    void play(bool withChildren = true);
    void stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    // Emits `count` particles now, playing or not; the next step ages them.
    void emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && !emissionOver(); }
    bool isAlive(bool withChildren = true) const;
    // Seconds of emission time since play, within the current loop.
    double time() const;
    std::size_t particleCount() const { return particles_.size(); }
    std::span<const Particle> particles() const { return particles_; }
    // A particle's position in world space.
    Vector3 worldPosition(const Particle& p) const;
    // The seed of the current play.
    std::uint32_t currentSeed() const { return seed_; }

    // The animation step's part for this system.
    void advance(double deltaTime, double unscaledDeltaTime);

    void onEnable() override;
    void onDisable() override;

  private:
    enum class State { Stopped, Playing, Paused };

    // Calls f on this system and, with children, on every system below its object (inactive
    // ones too), depth first; without allocating, as isAlive is asked every frame.
    template <class F>
    void forEach(bool withChildren, F&& f) const;
    bool emissionOver() const;
    void spawn(double age);
    void simulate(double dt);
    void emitDue(double from, double to);
    void updateLook(Particle& p) const;
    // The transform the particles live in; null for world space.
    const Transform* simulationTransform() const;

    State state_ = State::Stopped;
    std::vector<Particle> particles_;
    RandomSource random_;
    std::uint32_t seed_ = 0;
    double elapsed_ = 0.0;       // emission time since play, loops included
    double nextRateEmit_ = 0.0;  // emission time of the next particle of the rate
    bool registered_ = false;
};

}  // namespace qm::engine::anim
