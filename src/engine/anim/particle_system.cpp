/*
 * Emits particles over time and in bursts, moves and ages them, and drops them at the end of their
 * lives. onEnable() registers the system with the engine's animation system and onDisable() takes
 * it out again. Each advance() first ages the existing particles and then spawns those due in the
 * same step, already aged by what is left of it. play() resets the clock and seeds the random
 * sequence that spawn() draws from. Positions are kept in the simulation space and turned into
 * world space by worldPosition().
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/anim/animation_system.h"
#include "engine/engine.h"

namespace qm::engine::anim {
namespace {

// Emission times are sums of doubles; the slack keeps a moment that rounding put just beside a
// step's edge from being missed or fired twice.
constexpr double kTimeSlack = 1e-9;
// Lifetimes count down in floats; a particle within a microsecond of its end is gone.
constexpr float kLifetimeSlack = 1e-6f;
constexpr float kGravity = 9.81f;
// Storage for particles is taken at play, up to this many, so steps never allocate.
constexpr int kReserveLimit = 100000;

}  // namespace

// Copies the settings only. State, clock, particles and registered_ are left out; a copied
// registered_ would make onEnable() skip adding the new system.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetime(o.colorOverLifetime),
      useAutoRandomSeed(o.useAutoRandomSeed),
      randomSeed(o.randomSeed) {}

namespace {
// Visits an object's own systems before those of its children, whether or not the objects are
// active.
template <class F>
void forEachBelow(const GameObject& go, F& f) {
    for (std::size_t i = 0; i < go.componentCount(); ++i)
        if (auto* ps = dynamic_cast<ParticleSystem*>(go.componentAt(i)))
            f(*ps);
    for (std::size_t i = 0; i < go.childCount(); ++i)
        forEachBelow(*go.child(i), f);
}
}  // namespace

// The const_cast lets the const isAlive() share this walk with the methods that change the
// systems. With children, it also covers other systems on the same object.
template <class F>
void ParticleSystem::forEach(bool withChildren, F&& f) const {
    if (withChildren)
        forEachBelow(gameObject(), f);
    else
        f(const_cast<ParticleSystem&>(*this));
}

void ParticleSystem::play(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        // Resuming keeps the clock, the seed and the particles; only a start from Stopped resets
        // the first two.
        if (ps.state_ == State::Paused) {
            ps.state_ = State::Playing;
            return;
        }
        if (ps.state_ == State::Playing)
            return;
        ps.state_ = State::Playing;
        ps.elapsed_ = 0.0;
        ps.nextRateEmit_ = 0.0;
        ps.seed_ = ps.useAutoRandomSeed
                       ? static_cast<std::uint32_t>(
                             ps.gameObject().engine().animation().presentationRandom().range(
                                 0, std::numeric_limits<int>::max()))
                       : ps.randomSeed;
        // Seeding at each start makes a system with a fixed randomSeed repeat the same draws every
        // time it plays.
        ps.random_.seed(ps.seed_);
        ps.particles_.reserve(
            static_cast<std::size_t>(std::clamp(ps.main.maxParticles, 0, kReserveLimit)));
    });
}

// Without clearing, the particles already out live on: advance() still ages them while the system
// is stopped.
void ParticleSystem::stop(bool withChildren, ParticleStopBehavior behavior) {
    forEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.state_ = State::Stopped;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
            ps.particles_.clear();
    });
}

void ParticleSystem::pause(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        // A stopped system with particles left can be paused too, which freezes them; an empty one
        // stays stopped.
        if (ps.state_ == State::Playing || !ps.particles_.empty())
            ps.state_ = State::Paused;
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn(0.0);
}

bool ParticleSystem::isAlive(bool withChildren) const {
    bool alive = false;
    forEach(withChildren, [&alive](const ParticleSystem& ps) {
        alive = alive || ps.isEmitting() || !ps.particles_.empty();
    });
    return alive;
}

// With a duration of 2 and 5 seconds elapsed, a looping system is at 1 and a single run at 2.
double ParticleSystem::time() const {
    if (main.duration <= 0.0)
        return 0.0;
    return main.loop ? std::fmod(elapsed_, main.duration) : std::min(elapsed_, main.duration);
}

bool ParticleSystem::emissionOver() const {
    const bool hasRate = emission.enabled && emission.rateOverTime > 0.f;
    bool burstsLeft = false;
    if (emission.enabled)
        for (const auto& b : emission.bursts) {
            if (b.count <= 0 || b.cycles <= 0)
                continue;
            // The start of the last cycle: time 1 with 3 cycles 0.5 apart gives 2.
            const double last = b.time + (b.cycles - 1) * b.interval;
            // In a loop a burst comes round again, so it is enough that it starts within the
            // duration; in a single run its last cycle must still lie ahead.
            if (main.loop ? b.time < main.duration : last >= elapsed_ && last < main.duration)
                burstsLeft = true;
        }
    if (!hasRate && !burstsLeft)
        return true;
    if (main.loop)
        return main.duration <= 0.0;
    return elapsed_ + kTimeSlack >= main.duration;
}

// Null stands for world space. A custom space whose object is missing falls back to the emitter's
// own transform.
const Transform* ParticleSystem::simulationTransform() const {
    switch (main.space) {
        case SimulationSpace::World:
            return nullptr;
        case SimulationSpace::Custom:
            if (const GameObject* space = main.customSimulationSpace.get())
                return &space->transform();
            return &transform();
        default:
            return &transform();
    }
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    const Transform* space = simulationTransform();
    return space ? space->transformPoint(p.position) : p.position;
}

void ParticleSystem::updateLook(Particle& p) const {
    // The share of life used up: 0.5 left of 2 gives 0.75. It runs from 0 at birth to 1 at death.
    const float f = p.startLifetime > 0.f
                        ? std::clamp(1.f - p.remainingLifetime / p.startLifetime, 0.f, 1.f)
                        : 1.f;
    // Starts again from the birth values each time, so the factors do not pile up from step to
    // step.
    p.size = p.startSize;
    if (sizeOverLifetime.enabled)
        p.size *=
            sizeOverLifetime.atBirth + (sizeOverLifetime.atDeath - sizeOverLifetime.atBirth) * f;
    p.color = p.startColor;
    if (colorOverLifetime.enabled)
        p.color = p.color * Color::lerp(colorOverLifetime.atBirth, colorOverLifetime.atDeath, f);
}

// The age is the time between the particle's birth moment and the end of the current step; emit()
// passes 0.
void ParticleSystem::spawn(double age) {
    const auto draw = [this](MinMax m) { return random_.range(m.min, m.max); };
    // Every draw happens whether or not the particle is kept, so the sequence stays the same.
    const float lifetime = draw(main.startLifetime);
    const float speed = draw(main.startSpeed);
    const float size = draw(main.startSize);
    Vector3 position;
    Vector3 direction{0.f, 1.f, 0.f};
    switch (shape.type) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Circle: {
            const float angle = random_.value() * 2.f * std::numbers::pi_v<float>;
            // The square root spreads the particles evenly over the area: a quarter of the disc
            // lies within half the radius, so a draw of 0.25 gives half.
            const float r = shape.radius * std::sqrt(random_.value());
            direction = {std::cos(angle), std::sin(angle), 0.f};
            position = direction * r;
            break;
        }
        case ParticleShape::Box:
            position = {(random_.value() - 0.5f) * shape.boxSize.x,
                        (random_.value() - 0.5f) * shape.boxSize.y,
                        (random_.value() - 0.5f) * shape.boxSize.z};
            break;
    }
    // Drops a particle with no positive lifetime (NaN included), one that would already be dead by
    // the end of the step, and one above the maximum.
    if (!(lifetime > 0.f) || age + kLifetimeSlack >= lifetime ||
        particles_.size() >= static_cast<std::size_t>(std::max(main.maxParticles, 0)))
        return;
    Particle p;
    p.velocity = direction * speed;
    p.position = position;
    if (const Transform* space = simulationTransform(); space != &transform()) {
        // Born at the emitter, then kept in world space or in the custom object's space.
        const Transform& t = transform();
        const Vector3 from = t.transformPoint(position);
        // The velocity travels as a second point. The difference of the two converted points keeps
        // rotation and scale but loses the translation.
        const Vector3 to = t.transformPoint(position + p.velocity);
        p.position = space ? space->inverseTransformPoint(from) : from;
        p.velocity = (space ? space->inverseTransformPoint(to) : to) - p.position;
    }
    p.startSize = size;
    p.startColor = main.startColor;
    p.startLifetime = lifetime;
    p.remainingLifetime = lifetime;
    const float a = static_cast<float>(age);
    // Velocity before position, as in simulate(), so the first partial step moves a particle by
    // the same rule as later ones.
    p.velocity.y -= kGravity * main.gravityModifier * a;
    p.position = p.position + p.velocity * a;
    p.remainingLifetime -= a;
    updateLook(p);
    particles_.push_back(p);
}

void ParticleSystem::simulate(double dt) {
    const float step = static_cast<float>(dt);
    for (Particle& p : particles_) {
        p.remainingLifetime -= step;
        p.velocity.y -= kGravity * main.gravityModifier * step;
        p.position = p.position + p.velocity * step;
        updateLook(p);
    }
    // Removal waits until the loop is done and keeps the order, so the oldest particle stays
    // first.
    std::erase_if(particles_,
                  [](const Particle& p) { return p.remainingLifetime <= kLifetimeSlack; });
}

void ParticleSystem::emitDue(double from, double to) {
    // Emission moments in [from, limit) are due; each particle ages by the rest of the step.
    const double limit = main.loop ? to : std::min(to, main.duration);
    if (!emission.enabled || limit <= from)
        return;
    const double d = main.duration;
    for (const auto& b : emission.bursts) {
        if (b.count <= 0)
            continue;
        // A long step can touch several loops. With duration 2 and a step from 1.9 to 4.1, loops 0
        // to 2 are tried and a burst at time 0 fires at 2 and at 4.
        const double firstLoop = main.loop && d > 0.0 ? std::floor(from / d) : 0.0;
        const double lastLoop = main.loop && d > 0.0 ? std::floor(limit / d) : 0.0;
        for (double loop = firstLoop; loop <= lastLoop; ++loop)
            for (int k = 0; k < b.cycles; ++k) {
                const double inLoop = b.time + k * std::max(b.interval, 0.0);
                const double at = loop * d + inLoop;
                // Cycles that would start after the loop's end are dropped. The range is half
                // open, so a moment on the edge between two steps belongs to the later one.
                if (inLoop < d && at + kTimeSlack >= from && at + kTimeSlack < limit)
                    for (int i = 0; i < b.count; ++i)
                        spawn(to - at);
            }
    }
    if (emission.rateOverTime > 0.f) {
        const double interval = 1.0 / emission.rateOverTime;
        // nextRateEmit_ carries over between steps, so the rate does not depend on their length.
        // At 10 a second a first step of 0.25 spawns at 0, 0.1 and 0.2, and 0.3 waits for the
        // next.
        while (nextRateEmit_ + kTimeSlack < limit) {
            spawn(to - nextRateEmit_);
            nextRateEmit_ += interval;
        }
    }
}

void ParticleSystem::advance(double deltaTime, double unscaledDeltaTime) {
    if (state_ == State::Paused)
        return;
    const double dt = (main.useUnscaledTime ? unscaledDeltaTime : deltaTime) *
                      static_cast<double>(main.simulationSpeed);
    // Also skips a NaN or negative step, so time never runs backwards.
    if (!(dt > 0.0))
        return;
    // Must come before emitDue(): spawn() has already aged the new particles, and they would
    // otherwise move twice in this step.
    simulate(dt);
    if (state_ != State::Playing)
        return;
    if (!emissionOver())
        emitDue(elapsed_, elapsed_ + dt);
    elapsed_ += dt;
    // A single run stays Playing until its last particle is gone, not just until emission ends.
    if (!main.loop && emissionOver() && particles_.empty())
        state_ = State::Stopped;
}

void ParticleSystem::onEnable() {
    // The flag keeps add() and remove() paired, so the system is not registered twice.
    if (!registered_) {
        gameObject().engine().animation().add(*this);
        registered_ = true;
    }
    if (main.playOnAwake)
        play(false);
}

void ParticleSystem::onDisable() {
    if (registered_) {
        gameObject().engine().animation().remove(*this);
        registered_ = false;
    }
    // Clears the particles as well, so none are left over when the component is enabled again.
    stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace qm::engine::anim
