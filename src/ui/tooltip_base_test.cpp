/*
 * Drives the press-and-hold tooltip, the hover adapter, the list hider and the mobile button
 * switch through simulated frames. HoldTest holds the pointer on a box and counts the frames until
 * a small subclass shows its object; HoverAdapterTest works on TooltipCore states directly or
 * through the adapter. Hooks, device info and template names are shared by the whole process, so
 * the tests set them before the action that reads them. Time passes only when a test advances
 * frames, which makes the frame counts exact.
 */
#include "ui/tooltip_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "core/text/text_icons_parser.h"
#include "platform/device_info.h"
#include "ui/testing/widget_fixture.h"
#include "ui/tooltip_core.h"

namespace qm {
namespace {

// Builds its tooltip object on show, as the battle's icon tooltips do, and may veto.
class HeldTip : public TooltipBase {
  public:
    bool veto = false;
    int shows = 0;
    bool canShowTooltip() override { return !veto; }
    void showTooltip() override {
        // The base call sets showingTooltip, which the tests read to find the frame of showing.
        TooltipBase::showTooltip();
        ++shows;
        // Parented to the icon itself, so its child count later tells whether the object is really
        // gone.
        tooltipGO = engine::UiFactory::object("Shown", &gameObject());
    }
};

class HoldTest : public testing::WidgetTest {
  protected:
    HeldTip* tip = nullptr;

    void SetUp() override {
        WidgetTest::SetUp();
        // 0.125 has an exact binary form, so two frames add up to exactly 0.25 and pass the 0.2 s
        // delay without rounding doubts.
        world.driver.dt = 0.125;
        tip = world.box("Icon", {960.f, 540.f}, {80.f, 80.f})->gameObject().addComponent<HeldTip>();
        // The pointer rests at the centre of the 80 by 80 box, so a later press lands on the tip.
        world.driver.moveTo({960.f, 540.f});
    }
};

TEST_F(HoldTest, AHoldShowsOnTheFrameItsTimeReachesTheDelay) {
    struct Case {
        const char* name;
        double dt;
        int holdFrames;  // frames held, the press frame included
        bool managed;
        bool dragging;
        int vetoFrames;  // the first frames vetoed
        bool pressTwice;
        bool shown;
        int shownOnFrame;  // held frame at which it showed; 0: never
    };
    // The press frame already counts: with 0.125 s frames the timer is 0.125 on frame 1 and 0.25
    // on frame 2, while with 0.05 s frames it needs frame 4 to reach 0.2.
    const Case cases[] = {
        {.name = "frames of 0.125 s: the second", .dt = 0.125, .holdFrames = 3, .managed = false, .dragging = false, .vetoFrames = 0, .pressTwice = false, .shown = true, .shownOnFrame = 2},
        {.name = "released at 0.15 s", .dt = 0.05, .holdFrames = 3, .managed = false, .dragging = false, .vetoFrames = 0, .pressTwice = false, .shown = false, .shownOnFrame = 0},
        {.name = "reached exactly at 0.2 s", .dt = 0.05, .holdFrames = 5, .managed = false, .dragging = false, .vetoFrames = 0, .pressTwice = false, .shown = true, .shownOnFrame = 4},
        {.name = "a veto pauses the count", .dt = 0.125, .holdFrames = 5, .managed = false, .dragging = false, .vetoFrames = 2, .pressTwice = false, .shown = true, .shownOnFrame = 4},
        {.name = "a second press does not restart it", .dt = 0.125, .holdFrames = 3, .managed = false, .dragging = false, .vetoFrames = 0, .pressTwice = true, .shown = true, .shownOnFrame = 2},
        {.name = "managed by other: the pointer does nothing", .dt = 0.125, .holdFrames = 4, .managed = true, .dragging = false, .vetoFrames = 0, .pressTwice = false, .shown = false, .shownOnFrame = 0},
        {.name = "pressed during a battle drag", .dt = 0.125, .holdFrames = 4, .managed = false, .dragging = true, .vetoFrames = 0, .pressTwice = false, .shown = false, .shownOnFrame = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tip->managedByOther = c.managed;
        bool dragging = c.dragging;
        // Captured by reference, so the assignment after the press changes what the hook answers
        // for the rest of the hold.
        UiHooks::current().isMovingBattleObject = [&] { return dragging; };
        world.driver.dt = c.dt;
        tip->veto = c.vetoFrames > 0;
        tip->shows = 0;
        world.driver.press();
        // The drag ends before the release: the press stays ignored.
        dragging = false;
        // The press has run frame 1, so a tooltip showing already would count as frame 1 and the
        // loop starts at 2.
        int shownOn = tip->showingTooltip ? 1 : 0;
        for (int f = 2; f <= c.holdFrames; ++f) {
            // Lifted before the step, so with two vetoed frames the count begins on frame 3 and
            // reaches 0.25 on frame 4.
            if (f > c.vetoFrames)
                tip->veto = false;
            // If this call restarted the timer, frame 2 would reach only 0.125 and the tooltip
            // would show on frame 3 instead of 2.
            if (c.pressTwice && f == 2)
                tip->checkStart();
            world.engine.step(c.dt);
            if (tip->showingTooltip && shownOn == 0)
                shownOn = f;
        }
        EXPECT_EQ(shownOn, c.shownOnFrame);
        EXPECT_EQ(tip->showingTooltip, c.shown);
        EXPECT_EQ(tip->tooltipGO.get() != nullptr, c.shown);
        // Holding on after the tooltip has shown must not build a second object; the first case
        // holds one frame longer to prove it.
        EXPECT_LE(tip->shows, 1);
        world.driver.release();
        EXPECT_FALSE(tip->showingTooltip) << "released";
        EXPECT_EQ(tip->tooltipGO.get(), nullptr);
        // Releasing clears the reference at once, but the child leaves its parent only when a
        // further frame has run.
        world.engine.step(c.dt);
        EXPECT_EQ(tip->gameObject().transform().childCount(), 0u) << "the object is destroyed";
        // One component serves all cases, and a managed one ignores the pointer, so the hold is
        // also ended by a direct call.
        tip->stop();
    }
}

TEST_F(HoldTest, DirectCallsDriveAManagedTooltipAndDisablingDestroysIt) {
    tip->managedByOther = true;
    tip->checkStart();
    world.engine.step(0.125);
    world.engine.step(0.125);
    ASSERT_TRUE(tip->showingTooltip);
    engine::GameObject* shown = tip->tooltipGO.get();
    ASSERT_NE(shown, nullptr);
    // A second reference to the same object, because hiding clears the tip's own and could not
    // prove the destruction.
    engine::Ref<engine::GameObject> watch(shown);
    tip->setEnabled(false);
    EXPECT_FALSE(tip->showingTooltip);
    EXPECT_FALSE(tip->pointing);
    world.engine.step(0.125);
    EXPECT_EQ(watch.get(), nullptr);
}

TEST_F(HoldTest, TheResolutionHandlerComesAndGoes) {
    std::vector<std::string> calls;
    UiHooks::current().addChangedResolutionHandler = [&](std::function<void()> handler) {
        calls.push_back("add");
        if (handler)
            handler();  // does nothing
        // An arbitrary id; the same number must come back in the remove call.
        return 7;
    };
    UiHooks::current().removeChangedResolutionHandler = [&](int id) {
        calls.push_back("remove " + std::to_string(id));
    };
    auto* other = world.box("Other", {100.f, 100.f}, {10.f, 10.f})->gameObject().addComponent<HeldTip>();
    // This step lets the new component start and register; the step after destroy() carries the
    // destruction out.
    world.engine.step(0.125);
    engine::Object::destroy(&other->gameObject());
    world.engine.step(0.125);
    EXPECT_EQ(calls, (std::vector<std::string>{"add", "remove 7"}));
}

class HoverAdapterTest : public testing::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The template names are statics that outlive a test, so each one begins and ends with
        // none loaded.
        ToolTipCoreManager::reset();
    }
    void TearDown() override {
        platform::Device::set({});
        ToolTipCoreManager::reset();
        WidgetTest::TearDown();
    }
};

TEST_F(HoverAdapterTest, TheAdapterStartsStopsAndFillsItsTooltip) {
    engine::GameObject* a = &world.box("A", {400.f, 400.f}, {100.f, 40.f})->gameObject();
    engine::GameObject* b = &world.box("B", {1400.f, 400.f}, {100.f, 40.f})->gameObject();
    // A has no TooltipCore, so its adapter must add one, while B gets its own first and its
    // adapter must find that one.
    auto* adapterA = a->addComponent<Tooltip>();
    auto* own = b->addComponent<TooltipCore>();
    auto* adapterB = b->addComponent<Tooltip>();
    frame();
    ASSERT_NE(adapterA->_toolTipCore.get(), nullptr) << "added when missing";
    EXPECT_EQ(adapterB->_toolTipCore.get(), own) << "the object's own";

    TooltipCore* core = adapterA->_toolTipCore.get();
    // A value other than the default 0, so that the reset done by SetTooltipText can be seen.
    core->_timeToHide = 3.f;
    adapterA->SetTooltipText("Gain Power", "unused");
    EXPECT_EQ(core->_text, TextIconsParser::parseTextIcons("Gain Power", false, TypeString::All, false));
    EXPECT_EQ(core->_timeToHide, 0.f);

    adapterA->checkStart();
    EXPECT_EQ(core->getState(), TooltipState::toShow);
    // update() needs more than the default 0.5 s to have passed, which 0.6 s in steps of 0.1
    // gives.
    run(0.6, 0.1);
    EXPECT_EQ(core->getState(), TooltipState::showing);
    EXPECT_TRUE(Tooltip::isTooltipVisible());
    EXPECT_TRUE(adapterB->isTooltipVisible()) << "any tooltip, not only its own";

    adapterA->stop(false);
    EXPECT_EQ(core->getState(), TooltipState::toHide);
    adapterA->showLabel();
    EXPECT_EQ(core->getState(), TooltipState::toHide) << "entering acts only on hidden";
    // With a hide delay of 0, one frame of 0.1 s is already later than the moment of leaving.
    frame(0.1);
    EXPECT_EQ(core->getState(), TooltipState::hidden);
    EXPECT_FALSE(Tooltip::isTooltipVisible());

    core->show();
    adapterA->stop(true);
    EXPECT_EQ(core->getState(), TooltipState::hidden);

    HideToolTips* holder = world.canvas->addComponent<HideToolTips>();
    holder->_tooltip = {core, own};
    // Both tooltips are hidden at this point, yet both move to toHide, because setToHide() does
    // not look at the state.
    holder->removeAllToolTips();
    EXPECT_EQ(core->getState(), TooltipState::toHide);
    EXPECT_EQ(own->getState(), TooltipState::toHide);
    frame(0.1);
    EXPECT_EQ(own->getState(), TooltipState::hidden) << "through toHide back to hidden";
}

TEST_F(HoverAdapterTest, OnAMobileDeviceTheButtonIsOffExactlyWhileShowing) {
    struct Case {
        const char* name;
        bool mobile;
    };
    for (const Case c : {Case{"mobile", true}, Case{"desktop", false}}) {
        SCOPED_TRACE(c.name);
        platform::DeviceInfo info;
        info.platform = c.mobile ? platform::RuntimePlatform::IPhonePlayer
                                 : platform::RuntimePlatform::LinuxPlayer;
        // Set before the guard is added, since the guard decides on creation whether it stays
        // enabled.
        platform::Device::set(info);
        engine::Button* button = engine::UiFactory::button(c.name, world.canvas, "Go");
        auto* core = button->gameObject().addComponent<TooltipCore>();
        auto* guard = button->gameObject().addComponent<DisableButtonOnToolTip>();
        EXPECT_EQ(guard->enabled(), c.mobile);
        // A finger rests elsewhere, so the tooltip is not hidden for a lifted one.
        world.driver.touchDown(0, {5.f, 5.f});
        std::vector<bool> seen;
        for (TooltipState s : {TooltipState::showing, TooltipState::toHide, TooltipState::hidden,
                               TooltipState::toShow, TooltipState::showing}) {
            // Writes the state field alone, without touching the delay's start time or the shared
            // current tooltip.
            core->setState(s);
            frame();
            seen.push_back(button->enabled());
        }
        const std::vector<bool> expected = c.mobile
            ? std::vector<bool>{false, true, true, true, false}
            : std::vector<bool>{true, true, true, true, true};
        EXPECT_EQ(seen, expected);
        // Hidden before the finger lifts, so the next case starts with no tooltip left showing.
        core->setState(TooltipState::hidden);
        world.driver.touchUp(0);
        engine::Object::destroy(&button->gameObject());
        frame();
    }
}

}  // namespace
}  // namespace qm
