// The missile between two objects: its frames, the arrival, the impact and what a shooter keeps.
#include "modes/campaign/view/missile_vfx.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// Writes down at every late step whether the shooter's missile is shown.
struct MissileWatch : engine::Component {
    std::vector<bool>* shown = nullptr;
    ShotMissileVFX* shooter = nullptr;
    void lateUpdate() override {
        // Looked up at every step, since the shooter's reference changes with each shot and is
        // empty once the missile is destroyed; nothing is recorded then.
        engine::GameObject* missile = shooter ? shooter->_missileVFX.get() : nullptr;
        if (shown && missile)
            shown->push_back(missile->activeSelf());
    }
};

// Builds a shooter with three minimal templates and a watcher that fills drawn, so a test can
// compare the missile's visibility frame by frame.
class MissileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.engine.registerTemplate("Flash", [](engine::GameObject&) {});
        world.engine.registerTemplate("Impact", [](engine::GameObject&) {});
        // The shooter looks for MissileVFX on the instantiated object itself. Without it the
        // missile would be created but never launched.
        world.engine.registerTemplate(
            "Missile", [](engine::GameObject& root) { root.addComponent<MissileVFX>(); });
        root = world.engine.createObject("Map");
        // The container, source and target share one parent, and the container is left unmoved, so
        // the target's local position is also the right end point in the container's space.
        container = world.engine.createObject("Container", root);
        source = world.engine.createObject("Source", root);
        target = world.engine.createObject("Target", root);
        source->transform().setLocalPosition({-100.f, 0.f, 0.f});
        target->transform().setLocalPosition({200.f, 50.f, 0.f});
        shooter = world.engine.createObject("Shooter", root)->addComponent<ShotMissileVFX>();
        shooter->_sourceTemplateVFX = "Flash";
        shooter->_targetTemplateVFX = "Impact";
        shooter->_missileTemplateVFX = "Missile";
        shooter->_containerMissile = container;
        auto* watch = world.engine.createObject("Watch")->addComponent<MissileWatch>();
        watch->shown = &drawn;
        watch->shooter = shooter;
    }
    void frame() { world.engine.step(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void advance(double seconds) {
        // The small margin absorbs the rounding of the repeated sums: 0.5 s should be 30 frames,
        // not 31 because the total came out slightly below 0.5.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            frame();
    }
    // Counts direct children whose name starts with the prefix and leaves out those already
    // destroyed.
    static std::size_t named(const engine::GameObject& parent, const std::string& prefix) {
        std::size_t n = 0;
        for (const auto* c : parent.children())
            n += !c->isDestroyed() && c->name().rfind(prefix, 0) == 0;
        return n;
    }

    engine::testing::TestWorld world;
    engine::LogCapture log;
    std::vector<bool> drawn;
    engine::GameObject* root = nullptr;
    engine::GameObject* container = nullptr;
    engine::GameObject* source = nullptr;
    engine::GameObject* target = nullptr;
    ShotMissileVFX* shooter = nullptr;
};

TEST_F(MissileTest, WithoutDelaysTheMissileShowsAFrameHidesAFrameThenFliesAndImpacts) {
    shooter->_timeDelayShotMissile = -1.f;  // counts as 0
    shooter->shotMissile(source, target, 0.5f);
    ASSERT_NE(shooter->_sourceVFX.get(), nullptr);
    EXPECT_TRUE(shooter->_sourceVFX->isChildOf(*source));
    ASSERT_NE(shooter->_missileVFX.get(), nullptr);
    EXPECT_FALSE(shooter->_missileVFX->activeSelf()) << "hidden until the launch task runs";
    // Drops whatever was recorded earlier, so the first entry belongs to the first frame after the
    // shot.
    drawn.clear();
    frames(4);
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, true}))
        << "shown a frame, hidden a frame, then flying";
    engine::GameObject* missile = shooter->_missileVFX.get();
    // The flight covers 300 units in 0.5 s, or 10 per frame at 60 frames per second. After the few
    // flying frames the missile is still well within 50 of x = -100.
    EXPECT_NEAR(missile->transform().position().x, -100.f, 50.f) << "it starts at the source";
    // Longer than the 0.5 s flight; both the impact delay and the destroy delay are 0 here.
    advance(0.6);
    EXPECT_EQ(shooter->_missileVFX.get(), nullptr) << "the missile is gone after its arrival";
    ASSERT_NE(shooter->_targetVFX.get(), nullptr);
    EXPECT_TRUE(shooter->_targetVFX->isChildOf(*target));
}

// The tween took its end point at launch, so it needs no living target to finish; only the impact
// depends on one.
TEST_F(MissileTest, ATargetDestroyedInFlightStillArrivesWithoutAnImpact) {
    shooter->shotMissile(source, target, 0.5f);
    // Four frames take the shot past its shown and hidden frames, so the target is destroyed
    // during the flight and not before the launch.
    frames(4);
    engine::Object::destroy(target);
    advance(0.7);
    EXPECT_EQ(shooter->_targetVFX.get(), nullptr);
    EXPECT_EQ(shooter->_missileVFX.get(), nullptr) << "the arrival ran and the missile went";
}

TEST_F(MissileTest, DisablingRemovesOnlyTheLastShotsObjects) {
    shooter->shotMissile(source, target, 0.2f);
    advance(0.5);
    // The references now point to this shot's objects, which puts the first shot's flash and
    // impact out of reach of destroyAllVFX().
    shooter->shotMissile(source, target, 0.2f);
    advance(0.5);
    EXPECT_EQ(named(*source, "Flash"), 2u);
    EXPECT_EQ(named(*target, "Impact"), 2u);
    // Triggers onDisable() and with it destroyAllVFX().
    shooter->setEnabled(false);
    frame();
    EXPECT_EQ(named(*source, "Flash"), 1u) << "the first shot's flash stays";
    EXPECT_EQ(named(*target, "Impact"), 1u);
}

TEST_F(MissileTest, AMissingTemplateIsAnErrorAndTheShotGoesOn) {
    shooter->_sourceTemplateVFX = "NoSuchFlash";
    shooter->shotMissile(source, target, 0.2f);
    // The flash is made within the call itself, so the error is there before any frame has run.
    EXPECT_TRUE(log.contains("no effect template NoSuchFlash"));
    advance(0.5);
    EXPECT_NE(shooter->_targetVFX.get(), nullptr) << "the impact still comes";
}

}  // namespace
}  // namespace qm
