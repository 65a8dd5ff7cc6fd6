/*
 * Runs particle systems and their renderer inside a small engine world: a test sets fields, steps
 * the engine by chosen frame times and reads back counts, positions, sizes and states.
 * ParticleWorld supplies an object whose system is already playing a single burst. Settings
 * changed before the first step still shape that burst, because its particles are born only within
 * a step. Where a test has a table of cases, each case gets a fresh world, so no particles or play
 * state carry over.
 */
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/particle_renderer.h"
#include "engine/test_support.h"

namespace qm::engine::anim {
namespace {

// `go` has to stay declared before `ps`: members are initialised in that order, and the
// initialiser of `ps` uses the object.
struct ParticleWorld : engine::testing::TestWorld {
    GameObject* go = engine.createObject("Sparks");
    ParticleSystem* ps = addBurstSystem(*go);

    // A non-looping burst of 10 living 0.5 s, no rate; the way most effects are built.
    static ParticleSystem* addBurstSystem(GameObject& go) {
        // On an active object the system starts playing as soon as it is added, so the settings
        // below reach a system that is already playing, before its first step.
        auto* ps = go.addComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        // The default rate is 10 a second; without it the burst is the only source, and the tests
        // can count on exactly 10 particles.
        ps->emission.rateOverTime = 0.f;
        ps->emission.bursts = {{.time = 0.0, .count = 10}};
        return ps;
    }
};

TEST(ParticleSystem, ABurstLivesItsLifetimeAndTheSystemThenStops) {
    struct Case {
        const char* name;
        double dt;
        int aliveFrames;  // frames after which particles still live
    };
    const Case cases[] = {
        {.name = "0.1 s frames: alive after 4, gone at 0.5 s", .dt = 0.1, .aliveFrames = 4},
        {.name = "0.25 s frames: alive after 1, gone at 0.5 s", .dt = 0.25, .aliveFrames = 1},
        {.name = "one long frame: born and gone within it", .dt = 0.6, .aliveFrames = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleWorld w;
        EXPECT_TRUE(w.ps->isPlaying());  // played on awake
        // No particle has been born yet; the system counts as alive because its burst is still to
        // come.
        EXPECT_TRUE(w.ps->isAlive());
        for (int i = 0; i < c.aliveFrames; ++i) {
            w.engine.step(c.dt);
            EXPECT_EQ(w.ps->particleCount(), 10u);
            EXPECT_TRUE(w.ps->isAlive());
        }
        // This frame brings the age to the whole lifetime or past it: 5 x 0.1 and 2 x 0.25 both
        // make 0.5 s, and the long frame makes 0.6 s.
        w.engine.step(c.dt);
        EXPECT_EQ(w.ps->particleCount(), 0u);
        EXPECT_FALSE(w.ps->isAlive());
        // The default duration of 5 s is far from over. With no rate and its one burst fired,
        // emission has ended, so the last death stops the system.
        EXPECT_TRUE(w.ps->isStopped());
    }
}

// The world plays 0.1 s, is stopped, then runs to 0.3 s and to 0.5 s. A second burst at 0.2 s
// would show as 20 particles in the middle check.
TEST(ParticleSystem, StopKeepsTheLivingOnesAndStopWithClearEndsThem) {
    struct Case {
        const char* name;
        ParticleStopBehavior behavior;
        std::size_t countAfterStop;
        std::size_t countLater;
    };
    const Case cases[] = {
        {.name = "stop emitting",
         .behavior = ParticleStopBehavior::StopEmitting,
         .countAfterStop = 10,
         .countLater = 10},
        {.name = "stop and clear",
         .behavior = ParticleStopBehavior::StopEmittingAndClear,
         .countAfterStop = 0,
         .countLater = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleWorld w;
        w.ps->main.loop = true;
        w.ps->main.duration = 0.2;  // a burst every 0.2 s while it plays
        w.engine.step(0.1);
        w.ps->stop(true, c.behavior);
        EXPECT_FALSE(w.ps->isEmitting());
        EXPECT_EQ(w.ps->particleCount(), c.countAfterStop);
        w.engine.runFrames(2, 0.1);  // past the next burst's time: none comes
        EXPECT_EQ(w.ps->particleCount(), c.countLater);
        // The survivors are now 0.3 + 0.2 = 0.5 s old, which is their whole lifetime.
        w.engine.runFrames(2, 0.1);
        EXPECT_EQ(w.ps->particleCount(), 0u);
        EXPECT_FALSE(w.ps->isAlive());
    }
}

TEST(ParticleSystem, RateEmissionAndLoopingBursts) {
    // A plain world, since this test wants a fresh system with the default looping and a rate
    // rather than the single burst.
    engine::testing::TestWorld w;
    auto* ps = w.engine.createObject("Rain")->addComponent<ParticleSystem>();
    ps->main.startLifetime = 1.f;
    ps->emission.rateOverTime = 10.f;
    ps->emission.bursts = {{.time = 0.5, .count = 3}};
    ps->main.duration = 1.0;
    // 10 a second living 1 s, plus 3 at 0.5 s of every 1 s loop (living 1 s too); at each
    // whole second the one born a second ago dies: 9 + 3.
    w.engine.runFrames(4, 0.25);
    EXPECT_EQ(ps->particleCount(), 12u);
    w.engine.runFrames(4, 0.25);
    // The first loop's 3 burst particles died at 1.5 s, when the second loop's 3 were born, so the
    // count is the same as a second earlier.
    EXPECT_EQ(ps->particleCount(), 12u);
    EXPECT_TRUE(ps->isAlive());
    // Two seconds are exactly two loops of 1 s, so the time within the loop is back at 0.
    EXPECT_NEAR(ps->time(), 0.0, 1e-9);
}

TEST(ParticleSystem, AnExplicitSeedRepeatsAndTheAutomaticOneComesFromThePresentationSource) {
    // Plays a system for 0.3 s in a world of its own and returns the particle positions, so that
    // two calls differ only by the seeds passed in.
    const auto positions = [](bool autoSeed, std::uint32_t seed, std::uint32_t presentationSeed) {
        engine::testing::TestWorld w;
        w.engine.animation().presentationRandom().seed(presentationSeed);
        GameObject* go = w.engine.createObject("Sparks");
        go->setActive(false);  // configured before it plays on awake
        auto* ps = go->addComponent<ParticleSystem>();
        ps->useAutoRandomSeed = autoSeed;
        ps->randomSeed = seed;
        // A range rather than a constant, so that each particle draws its speed and a different
        // seed shows in the positions.
        ps->main.startSpeed = MinMax(1.f, 3.f);
        go->setActive(true);
        const float before = Random::value();
        w.engine.runFrames(3, 0.1);
        std::vector<Vector3> out;
        for (const auto& p : ps->particles())
            out.push_back(p.position);
        // The engine's own source is left alone.
        w.engine.random().seed(RandomSource::kDefaultSeed);
        EXPECT_EQ(before, Random::value());
        return out;
    };
    const auto a = positions(false, 7, 1);
    // 10 a second over 0.3 s gives 3 particles, and none dies, as the default lifetime is 5 s.
    EXPECT_EQ(a.size(), 3u);
    // The presentation seed differs here, yet the positions match: with an explicit seed that
    // source has no say.
    EXPECT_EQ(a, positions(false, 7, 2));
    EXPECT_NE(a, positions(false, 8, 1));
    // With the automatic seed, `randomSeed` stays 0 in these calls and only the presentation seed
    // decides the outcome.
    EXPECT_EQ(positions(true, 0, 5), positions(true, 0, 5));
    EXPECT_NE(positions(true, 0, 5), positions(true, 0, 6));
}

// At half the lifetime both factors stand midway: size 2 x 0.5 = 1, alpha 1 x 0.5 = 0.5. Green
// stays at its start value of 0.5, because the colour factor for it is 1 at both ends.
TEST(ParticleSystem, SizeAndColourFollowTheParticlesAge) {
    ParticleWorld w;
    w.ps->main.startSize = 2.f;
    w.ps->main.startColor = {1.f, 0.5f, 0.f, 1.f};
    w.ps->sizeOverLifetime = {.enabled = true, .atBirth = 1.f, .atDeath = 0.f};
    w.ps->colorOverLifetime = {
        .enabled = true, .atBirth = {1.f, 1.f, 1.f, 1.f}, .atDeath = {1.f, 1.f, 1.f, 0.f}};
    w.engine.step(0.25);  // halfway through the 0.5 s life
    ASSERT_EQ(w.ps->particleCount(), 10u);
    const Particle& p = w.ps->particles()[0];
    EXPECT_FLOAT_EQ(p.size, 1.f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    EXPECT_FLOAT_EQ(p.remainingLifetime, 0.25f);
}

TEST(ParticleSystem, ParticlesMoveFromTheShapeAndFall) {
    struct Case {
        const char* name;
        ParticleShape shape;
        float gravity;
        Vector3 expected;  // after 0.5 s at speed 2
    };
    const Case cases[] = {
        {.name = "a point emits upwards",
         .shape = ParticleShape::Point,
         .gravity = 0.f,
         .expected = {0.f, 1.f, 0.f}},
        // Born with 0.5 s of the step left: v = 2 - 9.81 x 0.5; y = v x 0.5.
        {.name = "gravity pulls it down",
         .shape = ParticleShape::Point,
         .gravity = 1.f,
         .expected = {0.f, (2.f - 9.81f * 0.5f) * 0.5f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleWorld w;
        w.ps->shape.type = c.shape;
        w.ps->main.startSpeed = 2.f;
        // Longer than the 0.5 s step; with the helper's lifetime of 0.5 s the particles would be
        // gone before they could be read.
        w.ps->main.startLifetime = 1.f;
        w.ps->main.gravityModifier = c.gravity;
        w.engine.step(0.5);
        ASSERT_EQ(w.ps->particleCount(), 10u);
        EXPECT_NEAR(w.ps->particles()[0].position.x, c.expected.x, 1e-5);
        // Gravity changes the velocity before the move: (2 - 4.905) x 0.5 = -1.4525. Moving first
        // would give y = 1 in this step.
        EXPECT_NEAR(w.ps->particles()[0].position.y, c.expected.y, 1e-5);
    }
    ParticleWorld w;
    w.ps->shape = {.type = ParticleShape::Circle, .radius = 2.f};
    // Without speed the particles stay at their birth points, so their distance from the centre
    // tests the shape alone.
    w.ps->main.startSpeed = 0.f;
    w.engine.step(0.1);
    for (const auto& p : w.ps->particles())
        EXPECT_LE(p.position.xy().magnitude(), 2.f + 1e-5f);
}

TEST(ParticleSystem, TimeScaleZeroAndSimulationSpeedZeroFreeze) {
    for (bool byTimeScale : {true, false}) {
        SCOPED_TRACE(byTimeScale ? "time scale 0" : "simulation speed 0");
        ParticleWorld w;
        // One ordinary step first, so that there are particles with 0.4 s left to freeze.
        w.engine.step(0.1);
        if (byTimeScale)
            w.engine.setTimeScale(0.0);
        else
            w.ps->main.simulationSpeed = 0.f;
        // Ten frames make 1 s, more than the 0.4 s left, so any leak of time would remove the
        // particles.
        w.engine.runFrames(10, 0.1);
        EXPECT_EQ(w.ps->particleCount(), 10u);
        EXPECT_FLOAT_EQ(w.ps->particles()[0].remainingLifetime, 0.4f);
    }
}

TEST(ParticleSystem, PauseFreezesAndPlayGoesOn) {
    ParticleWorld w;
    w.engine.step(0.1);
    w.ps->pause();
    EXPECT_TRUE(w.ps->isPaused());
    w.engine.runFrames(10, 0.1);
    EXPECT_EQ(w.ps->particleCount(), 10u);
    // Going on from the pause leaves 0.4 s to live, which the next 4 frames use up. A restart from
    // time 0 would fire the burst again and leave 10 particles alive.
    w.ps->play();
    w.engine.runFrames(4, 0.1);
    EXPECT_EQ(w.ps->particleCount(), 0u);
}

TEST(ParticleSystem, DisablingClearsAndEnablingPlaysAgain) {
    ParticleWorld w;
    w.engine.step(0.1);
    w.go->setActive(false);
    EXPECT_EQ(w.ps->particleCount(), 0u);
    EXPECT_FALSE(w.ps->isAlive());
    // A disabled system also leaves the animation system's list, so it is no longer stepped.
    EXPECT_EQ(w.engine.animation().particleSystemCount(), 0u);
    w.go->setActive(true);
    w.engine.step(0.1);
    // Enabling starts a new play from time 0, so the burst fires a second time.
    EXPECT_EQ(w.ps->particleCount(), 10u);
}

TEST(ParticleSystem, ChildrenFollowUnlessToldOtherwiseAndCountForAlive) {
    ParticleWorld w;
    GameObject* child = w.engine.createObject("Child", w.go);
    auto* inner = ParticleWorld::addBurstSystem(*child);
    inner->main.startLifetime = 2.f;
    w.engine.step(0.1);
    // Only the parent is stopped and cleared; the child keeps its 10, and they keep the parent
    // alive when children are counted.
    w.ps->stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(inner->particleCount(), 10u);
    EXPECT_FALSE(w.ps->isAlive(false));
    EXPECT_TRUE(w.ps->isAlive());
    w.ps->stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(w.ps->isAlive());
    w.ps->play();
    EXPECT_TRUE(inner->isPlaying());
}

TEST(ParticleSystem, MaxParticlesCapsEmissionAndEmitAddsAtOnce) {
    ParticleWorld w;
    w.ps->main.maxParticles = 4;
    w.engine.step(0.1);
    EXPECT_EQ(w.ps->particleCount(), 4u);
    // Raised to make room for emit(): 4 + 3 = 7 stays below 10. The count is read with no step in
    // between, as emit() adds its particles at once.
    w.ps->main.maxParticles = 10;
    w.ps->emit(3);
    EXPECT_EQ(w.ps->particleCount(), 7u);
}

TEST(ParticleRenderer, CollectsTheLivingParticlesInWorldSpace) {
    ParticleWorld w;
    w.go->transform().setPosition({100.f, 50.f, 0.f});
    w.go->transform().setLocalScale({2.f, 2.f, 1.f});
    auto* renderer = w.go->addComponent<ParticleRenderer>();
    renderer->sortingLayerName = "Particles Over Views";
    renderer->sortingOrder = 3;
    w.ps->shape.type = ParticleShape::Point;
    w.ps->main.startSpeed = 0.f;
    w.ps->main.startSize = 1.5f;
    w.ps->main.startColor = {0.f, 1.f, 0.f, 1.f};
    std::vector<ParticleVertex> out;
    // The burst has not been born before the first step, so there is nothing to collect.
    EXPECT_EQ(renderer->collect(out), 0u);
    w.engine.step(0.1);
    EXPECT_EQ(renderer->collect(out), 10u);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[0].position, (Vector3{100.f, 50.f, 0.f}));
    // The object's scale applies to the particle size too: 1.5 x 2 = 3.
    EXPECT_FLOAT_EQ(out[0].size, 3.f);
    EXPECT_EQ(out[0].color, (Color{0.f, 1.f, 0.f, 1.f}));
    // The particles are still alive; a disabled renderer gives out none of them.
    renderer->setEnabled(false);
    out.clear();
    EXPECT_EQ(renderer->collect(out), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhereTheyWereBorn) {
    ParticleWorld w;
    w.ps->main.space = SimulationSpace::World;
    w.ps->shape.type = ParticleShape::Point;
    w.ps->main.startSpeed = 0.f;
    w.go->transform().setPosition({5.f, 0.f, 0.f});
    w.engine.step(0.1);
    w.go->transform().setPosition({50.f, 0.f, 0.f});
    w.engine.step(0.1);
    // In local space the particle would have followed its object to x = 50.
    EXPECT_EQ(w.ps->worldPosition(w.ps->particles()[0]), (Vector3{5.f, 0.f, 0.f}));
}

TEST(ParticleSystem, ACustomSpaceCarriesItsParticlesWithThatObject) {
    struct Case {
        const char* name;
        SimulationSpace space;
        bool withSpaceObject;
        float expectedX;  // of the first particle after the carrier moved by 10
    };
    // Born at x = 0 with no speed; only the carrier's move of 10 can move them.
    const Case cases[] = {
        {.name = "custom space: moves with the carrier", .space = SimulationSpace::Custom,
         .withSpaceObject = true, .expectedX = 10.f},
        {.name = "world space: stays", .space = SimulationSpace::World, .withSpaceObject = true,
         .expectedX = 0.f},
        {.name = "custom without an object reads as local: stays with the emitter",
         .space = SimulationSpace::Custom, .withSpaceObject = false, .expectedX = 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleWorld w;
        GameObject* carrier = w.engine.createObject("Carrier");
        w.ps->main.startSpeed = 0.f;
        w.ps->main.startLifetime = 5.f;
        w.ps->shape.type = ParticleShape::Point;
        w.ps->main.space = c.space;
        if (c.withSpaceObject)
            w.ps->main.customSimulationSpace = carrier;
        w.ps->play();
        w.engine.step(0.1);
        ASSERT_GT(w.ps->particleCount(), 0u);
        // No step follows the move: worldPosition() reads the carrier's transform as it is now, so
        // the shift shows at once.
        carrier->transform().setLocalPosition({10.f, 0.f, 0.f});
        EXPECT_NEAR(w.ps->worldPosition(w.ps->particles()[0]).x, c.expectedX, 1e-4f);
    }
}

}  // namespace
}  // namespace qm::engine::anim
