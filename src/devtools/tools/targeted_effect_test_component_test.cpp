// The projectile trigger fires once per raise of `run`, as a test move without a battle.
#include "devtools/tools/targeted_effect_test_component.h"

#include <gtest/gtest.h>

#include "battle/view/effects/projectile_battle_effect.h"
#include "engine/game_object.h"
#include "engine/test_support.h"

namespace qm {
namespace {

TEST(TargetedEffectTest, EachRaiseOfRunFliesTheEffectOnceWithoutABattle) {
    engine::testing::TestWorld world;
    engine::GameObject* scene = world.engine.createObject("Scene");
    auto* trigger = scene->addComponent<TargetedEffectTest>();
    auto* bolt = engine::GameObject::create("Bolt", scene)->addComponent<ProjectileBattleEffect>();
    trigger->source = engine::GameObject::create("Source", scene);
    trigger->target = engine::GameObject::create("Target", scene);
    world.engine.step(1.0 / 60);
    // The arrival callback is told once per flight; it is set again before each.
    int arrivals = 0;
    const auto expectFlight = [&] { bolt->setReachTargetCallback([&arrivals] { ++arrivals; }); };

    expectFlight();
    world.engine.step(1.0 / 60);
    EXPECT_EQ(arrivals, 0) << "nothing before run is raised";
    trigger->run = true;
    world.engine.step(1.0 / 60);
    EXPECT_FALSE(trigger->run) << "the trigger clears itself";
    EXPECT_EQ(arrivals, 0) << "no effect set: nothing flies";

    trigger->effect = bolt;
    for (int raise = 1; raise <= 2; ++raise) {
        SCOPED_TRACE(raise);
        expectFlight();
        trigger->run = true;
        world.engine.runFrames(5, 1.0 / 60);
        EXPECT_FALSE(trigger->run);
        EXPECT_EQ(arrivals, raise) << "one flight per raise";
        EXPECT_EQ(bolt->battleController, nullptr) << "no battle";
        world.engine.runFrames(5, 1.0 / 60);
        EXPECT_EQ(arrivals, raise) << "and none until the next";
    }
}

}  // namespace
}  // namespace qm
