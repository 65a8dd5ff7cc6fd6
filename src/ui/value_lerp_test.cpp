/*
 * Steps an engine world by hand and checks the timing, callbacks and hiding of the value
 * animations, mostly through CanvasGroupFader and at the end through PositionLerp. Each test makes
 * its own object, starts an animation and advances it with run or frame, so the expected values
 * follow from linear easing. Several checks sit inside the callbacks, because there the order of
 * applying, hiding and notifying can be seen.
 */
#include "ui/value_lerp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/transform.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using testing::WidgetTest;

class ValueLerpTest : public WidgetTest {
  protected:
    // Every call makes a new object, so loops over cases share no state. Without a group, one is
    // added to the fader's own object; overrideCanvasGroup then takes that group's alpha as the
    // starting value.
    CanvasGroupFader& fader(engine::CanvasGroup* g = nullptr) {
        engine::GameObject* o = object("Fader");
        if (!g)
            g = o->addComponent<engine::CanvasGroup>();
        auto* f = o->addComponent<CanvasGroupFader>();
        f->overrideCanvasGroup(g);
        return *f;
    }
};

TEST_F(ValueLerpTest, RiseTimeFollowsTheResetFlag) {
    struct Case {
        const char* name;
        bool reset;
        float start;
        double expectedSeconds;  // reset: the whole second from 0; else (1 - 0.75) x 1 s
    };
    const Case cases[] = {
        {.name = "without reset the distance left", .reset = false, .start = 0.75f, .expectedSeconds = 0.25},
        {.name = "with reset the whole way from 0", .reset = true, .start = 0.75f, .expectedSeconds = 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasGroupFader& f = fader();
        f.resetBeforeAnimatingUp = c.reset;
        f.setValueDirect(c.start);
        int finished = 0;
        std::vector<float> seen;
        f.animateUp(1.0f, [&] { ++finished; }, [&](float v) { seen.push_back(v); });
        // The reset reports its 0 inside animateUp, before a frame has run.
        if (c.reset) {
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.front(), 0.f);
        } else {
            EXPECT_TRUE(seen.empty());  // no jump to 0
        }
        // Stops one 0.05 s frame before the expected end, at 0.20 of 0.25 s or 0.95 of 1 s. The
        // single frame after it must finish the rise, so a time that is too short fails as well as
        // one that is too long.
        run(c.expectedSeconds - 0.05, 0.05);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(f.isIncreasing);
        frame(0.05);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(f.isAnimating());
        EXPECT_FLOAT_EQ(f.currentValue, 1.f);
        EXPECT_FLOAT_EQ(f.canvasGroup->alpha, 1.f);
    }
}

TEST_F(ValueLerpTest, ASecondRiseIsIgnoredWithItsCallbacks) {
    CanvasGroupFader& f = fader();
    int first = 0, second = 0, secondUpdates = 0;
    f.animateUp(0.5f, [&] { ++first; });
    // 0.2 s of 0.5 s brings the value to about 0.4. The 0.4 s run after the ignored call goes past
    // the first rise's end at 0.5 s, so its callback is due exactly once.
    run(0.2, 0.1);
    const float reached = f.currentValue;
    f.animateUp(0.5f, [&] { ++second; }, [&](float) { ++secondUpdates; });
    EXPECT_FLOAT_EQ(f.currentValue, reached);  // no restart from 0
    run(0.4, 0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(secondUpdates, 0);
}

TEST_F(ValueLerpTest, AFallCutsARiseAndHidesBeforeCallingBack) {
    CanvasGroupFader& f = fader();
    int riseDone = 0;
    bool inactiveWhenCalled = false;
    // A fall does not produce -1, so the later check for 0 also proves that the callback ran.
    float valueWhenCalled = -1.f;
    f.animateUp(1.0f, [&] { ++riseDone; });
    run(0.5, 0.1);  // linear: 0.5
    ASSERT_NEAR(f.currentValue, 0.5f, 1e-4f);
    std::vector<float> fall;
    // Set on the field because animateDown takes no update callback, and after animateUp because
    // that call stored an empty one.
    f.onUpdate = [&](float v) { fall.push_back(v); };
    // Reads the state at the moment of the call, which tells hiding before the callback from
    // hiding after it.
    f.animateDown(0.5f, [&] {
        inactiveWhenCalled = !f.gameObject().activeSelf();
        valueWhenCalled = f.currentValue;
    });
    run(0.5, 0.1);
    EXPECT_EQ(riseDone, 0);
    ASSERT_FALSE(fall.empty());
    EXPECT_NEAR(fall.front(), 0.4f, 1e-4f);  // from 0.5, a fifth of the way each 0.1 s
    EXPECT_TRUE(inactiveWhenCalled);
    EXPECT_EQ(valueWhenCalled, 0.f);
    EXPECT_EQ(f.canvasGroup->alpha, 0.f);
}

TEST_F(ValueLerpTest, ReplicasGetTheSameOpacityAtEveryStep) {
    engine::CanvasGroup* a = group("A");
    engine::CanvasGroup* b = group("B");
    CanvasGroupFader& f = fader();
    f.addReplica(a);
    f.addReplica(b);
    int steps = 0;
    // Checking inside the callback shows that the main group and both replicas are written before
    // onUpdate is called, at the reset as well as at each tween step.
    f.animateUp(0.3f, {}, [&](float v) {
        ++steps;
        EXPECT_EQ(f.canvasGroup->alpha, v);
        EXPECT_EQ(a->alpha, v);
        EXPECT_EQ(b->alpha, v);
    });
    run(0.3, 0.1);
    EXPECT_GE(steps, 4);  // the reset and three tween steps
    EXPECT_FLOAT_EQ(b->alpha, 1.f);
}

TEST_F(ValueLerpTest, DurationsThatAreNoPositiveNumberEndAtOnce) {
    // No frame is run in this loop: the rise and the fall both have to finish, callbacks included,
    // before their calls return.
    for (float d : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(std::to_string(d));
        CanvasGroupFader& f = fader();
        int up = 0, down = 0;
        f.animateUp(d, [&] { ++up; });
        EXPECT_EQ(up, 1);
        EXPECT_EQ(f.currentValue, 1.f);
        f.animateDown(d, [&] { ++down; });
        EXPECT_EQ(down, 1);
        EXPECT_EQ(f.currentValue, 0.f);
        EXPECT_FALSE(f.gameObject().activeSelf());
        EXPECT_FALSE(f.isAnimating());
    }
}

TEST_F(ValueLerpTest, ShowHideAndTheInvisibleShow) {
    CanvasGroupFader& f = fader();
    f.hide();
    EXPECT_FALSE(f.gameObject().activeSelf());
    f.setFadeValue(0.f);
    EXPECT_FALSE(f.gameObject().activeSelf());  // 0 does not wake it
    f.setFadeValue(0.3f);
    EXPECT_TRUE(f.gameObject().activeSelf());
    f.hide();
    f.showInvisible();
    EXPECT_TRUE(f.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(f.canvasGroup->alpha, 0.001f);
    // With the flag off, hide only takes the opacity to 0 and the object stays active.
    f.deactivateWhenHidden = false;
    f.hide();
    EXPECT_TRUE(f.gameObject().activeSelf());
    f.show();
    EXPECT_EQ(f.canvasGroup->alpha, 1.f);
}

TEST_F(ValueLerpTest, ValuesAfterStopAreIgnored) {
    CanvasGroupFader& f = fader();
    f.animateUp(1.f);
    f.stop();
    // stop has cleared both flags, so 0.7 is dropped and the value stays at the 0 set by the
    // rise's reset.
    f.setValue(0.7f);
    EXPECT_EQ(f.currentValue, 0.f);
}

TEST_F(ValueLerpTest, APositionLerpFollowsItsMovingEnds) {
    engine::GameObject* mover = world.engine.createObject("Mover");
    engine::GameObject* end = world.engine.createObject("End");
    auto* lerp = mover->addComponent<PositionLerp>();
    // The 999 end must not show up: the target object set next takes precedence over targetPos. No
    // origin object is set, so the start stays at originPos.
    lerp->setup({0.f, 0.f, 0.f}, {999.f, 999.f, 0.f});
    lerp->target = end;
    end->transform().setPosition({100.f, 0.f, 0.f});
    lerp->animateUp(1.f);
    run(0.5, 0.25);
    EXPECT_NEAR(mover->transform().position().x, 50.f, 1e-3f);
    // The end moves in the middle of the rise. At 0.75 s the position is worked out from the new
    // end, 0.75 x 200 = 150 and 0.75 x 40 = 30, not continued from the old path.
    end->transform().setPosition({200.f, 40.f, 0.f});
    frame(0.25);
    EXPECT_NEAR(mover->transform().position().x, 150.f, 1e-3f);
    EXPECT_NEAR(mover->transform().position().y, 30.f, 1e-3f);
    lerp->setValueDirect(2.f);  // clamped to the target
    EXPECT_NEAR(mover->transform().position().x, 200.f, 1e-3f);
}

}  // namespace
}  // namespace qm
