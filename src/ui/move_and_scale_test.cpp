/*
 * Checks the small motion components by stepping a test world through time and reading the
 * transforms or the active state. Tests build their own objects, start a component and let run()
 * step frames past the end of the motion. Values read before a frame has run show what a call does
 * by itself; values read after a run show where the motion ends. The scaling test needs no frames,
 * as its calls act at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/message.h"
#include "engine/anim/particle_system.h"
#include "engine/transform.h"
#include "ui/roll_over_resize.h"
#include "ui/testing/widget_fixture.h"
#include "ui/timer_text.h"
#include "ui/tween_move_ui.h"

namespace qm {
namespace {

using testing::WidgetTest;

// Sits beside the mover on the missile and counts the arrival messages that reach it; other names
// get false and are not counted.
class Arrival : public engine::Component, public engine::anim::MessageReceiver {
  public:
    int arrived = 0;
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg&) override {
        if (name != "onArriveMissile")
            return false;
        ++arrived;
        return true;
    }
};

class MoveTest : public WidgetTest {
  protected:
    engine::GameObject* plain(const std::string& name, engine::GameObject* parent = nullptr) {
        return world.engine.createObject(name, parent);
    }
};

TEST_F(MoveTest, ASlideInStartsOffsetAndASlideOutReturnsThere) {
    engine::GameObject* panel = plain("Chapter");
    panel->transform().setLocalPosition({10.f, 20.f, 0.f});
    auto* slide = panel->addComponent<TweenMoveInOutUI>();
    slide->fromOffset = {100.f, 0.f, 0.f};
    slide->time = 0.5f;
    slide->moveIn();
    // 10 + 100, with no frame run yet: moveIn itself puts the panel at the offset.
    EXPECT_EQ(panel->transform().localPosition().x, 110.f);
    run(0.75, 0.25);
    EXPECT_EQ(panel->transform().localPosition().x, 10.f);
    slide->moveOut();
    run(0.75, 0.25);
    EXPECT_EQ(panel->transform().localPosition().x, 110.f);
    // The panel stands at 110 here, so a position captured now would leave it there; coming back
    // to 10 shows that the first one was kept.
    slide->setStartLocation();  // the first position, captured once
    EXPECT_EQ(panel->transform().localPosition().x, 10.f);
}

TEST_F(MoveTest, AMissileFliesToItsTargetsXAndYAndSaysSo) {
    engine::GameObject* target = plain("Target");
    // z differs from the missile's 2, so a copied z would show.
    target->transform().setPosition({50.f, -30.f, 9.f});
    engine::GameObject* missile = plain("Missile");
    missile->transform().setPosition({0.f, 0.f, 2.f});
    auto* arrival = missile->addComponent<Arrival>();
    auto* move = missile->addComponent<MoveToAnim>();
    move->_target = target;
    move->_time = 0.5f;
    run(1.0, 0.25);
    EXPECT_EQ(missile->transform().position().x, 50.f);
    EXPECT_EQ(missile->transform().position().y, -30.f);
    EXPECT_EQ(missile->transform().position().z, 2.f);  // z is not moved
    // The run lasts twice the flight time of 0.5, so a message repeated after arrival would raise
    // the count.
    EXPECT_EQ(arrival->arrived, 1);
}

TEST_F(MoveTest, HoverGrowsFromAFixedStartAndDisabledIgnoresThePointer) {
    engine::GameObject* bookmark = plain("Bookmark");
    bookmark->transform().setLocalScale({2.f, 2.f, 1.f});
    auto* r = bookmark->addComponent<RollOverResize>();
    engine::PointerEventData e;
    r->onPointerEnter(e);
    run(0.75, 0.25);
    EXPECT_NEAR(bookmark->transform().localScale().x, 2.1f, 1e-5f);
    EXPECT_EQ(bookmark->transform().localScale().z, 1.f);
    r->onPointerEnter(e);  // again: from the start, never drifting
    // No frame has run since the second enter, so the call itself makes the jump from 2.1 back to
    // 2.
    EXPECT_EQ(bookmark->transform().localScale().x, 2.f);
    r->onPointerExit(e);
    // The exit starts from the full hover size, although the restarted growth still stood at 2.
    EXPECT_NEAR(bookmark->transform().localScale().x, 2.1f, 1e-5f);
    run(0.75, 0.25);
    EXPECT_NEAR(bookmark->transform().localScale().x, 2.f, 1e-5f);
    r->activate(false);
    r->onPointerEnter(e);
    run(0.75, 0.25);
    EXPECT_EQ(bookmark->transform().localScale().x, 2.f);
}

TEST_F(MoveTest, ScalingAnEffectScalesItsParticleSystems) {
    engine::GameObject* effect = plain("Effect");
    effect->transform().setLocalScale({2.f, 2.f, 2.f});
    engine::GameObject* sparks = plain("Sparks", effect);
    sparks->addComponent<engine::anim::ParticleSystem>();
    engine::GameObject* holder = plain("Holder", effect);
    engine::GameObject* deep = plain("Deep", holder);
    deep->addComponent<engine::anim::ParticleSystem>();
    auto* s = effect->addComponent<ScaleFxChilds>();
    s->scaleRelative(3.f);
    EXPECT_EQ(effect->transform().localScale().x, 3.f);
    EXPECT_EQ(sparks->transform().localScale().x, 1.5f);  // 3 / 2
    EXPECT_EQ(deep->transform().localScale().y, 1.5f);
    EXPECT_EQ(holder->transform().localScale().x, 1.f);  // no particles: untouched
    // Sets the scale outright: multiplying the earlier 1.5 by 0.5 would give 0.75.
    s->scaleChilds(0.5f);
    EXPECT_EQ(deep->transform().localScale().z, 0.5f);
}

TEST_F(MoveTest, AnObjectShowsAfterItsDelay) {
    engine::GameObject* shown = object("Later");
    auto* t = object("Timer")->addComponent<EnableObjectTimer>();
    t->_object = shown;
    t->_time = 1.f;
    frame(0.25);
    EXPECT_FALSE(shown->activeSelf());
    // Together with the first frame's 0.25 this makes 1.25, past the delay of 1.
    run(1.0, 0.25);
    EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
}  // namespace qm
