#include "ui/tooltip_core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/services/notification_manager.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "platform/device_info.h"
#include "ui/testing/widget_fixture.h"
#include "ui/tooltip_templates.h"

namespace qm {
namespace {

using engine::Vector2;
using engine::Vector3;

// A panel of fixed size: root 300 x 100 with a background of `background` and a text.
void buildFixedPanel(engine::GameObject& root, Vector2 background) {
    root.ensureRectTransform();
    engine::UiFactory::place(root, {0.f, 0.f}, {300.f, 100.f});
    auto* panel = root.addComponent<TooltipCoreUI>();
    engine::Image* box = engine::UiFactory::image("Background", &root);
    engine::UiFactory::place(box->gameObject(), {0.f, 0.f}, background);
    box->raycastTarget = false;
    panel->_background = box;
    panel->_text = engine::UiFactory::text("Text", &root, "");
}

class TooltipTest : public testing::WidgetTest {
  protected:
    Vector2 panelBackground{300.f, 100.f};

    void SetUp() override {
        WidgetTest::SetUp();
        ToolTipCoreManager::reset();
        TooltipCore::setEnabledToolTips(true);
        world.engine.registerTemplate("TooltipCoreUI", [this](engine::GameObject& g) {
            buildFixedPanel(g, panelBackground);
        });
        world.driver.dt = 0.125;
    }
    void TearDown() override {
        platform::Device::set({});
        TooltipCore::setEnabledToolTips(true);
        engine::Time::setTimeScale(1.0);
        ToolTipCoreManager::reset();
        WidgetTest::TearDown();
    }

    static void setMobile(bool mobile) {
        platform::DeviceInfo info;
        info.platform = mobile ? platform::RuntimePlatform::Android
                               : platform::RuntimePlatform::LinuxPlayer;
        platform::Device::set(info);
    }

    // A 200 x 50 element with its tooltip, centred at `centre` (screen pixels).
    TooltipCore* element(const std::string& name, Vector2 centre, const std::string& id = "loading_wait") {
        engine::Image* box = world.box(name, centre, {200.f, 50.f});
        auto* tip = box->gameObject().addComponent<TooltipCore>();
        tip->_id = id;
        return tip;
    }
    // Frames of 0.125 s, the state after each.
    std::vector<TooltipState> frames(TooltipCore& tip, int count) {
        std::vector<TooltipState> states;
        for (int i = 0; i < count; ++i) {
            frame(0.125);
            states.push_back(tip.getState());
        }
        return states;
    }
    static bool panelShows(TooltipCore& tip) {
        TooltipCoreUI* panel = tip._toolTipUI.get();
        return panel && panel->gameObject().activeSelf();
    }
};

using S = TooltipState;

TEST_F(TooltipTest, DefaultsAndTheMobileValuesTakenBeforeInit) {
    struct Seen : TooltipCore {
        float showAtInit = -1.f;
        posFrom posAtInit = posFrom::Center;
        Vector3 offsetAtInit;
        void init() override {
            showAtInit = _timeToShow;
            posAtInit = _pos;
            offsetAtInit = _offset;
        }
    };
    struct Case {
        const char* name;
        bool mobile;
        float show;
        posFrom pos;
        Vector3 offset;
    };
    const Case cases[] = {
        {.name = "desktop", .mobile = false, .show = 0.5f, .pos = posFrom::Bottom, .offset = {0.f, -5.f, 0.f}},
        {.name = "mobile", .mobile = true, .show = 0.65f, .pos = posFrom::Top, .offset = {0.f, 5.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMobile(c.mobile);
        auto* tip = world.box(c.name, {500.f, 500.f}, {200.f, 50.f})->gameObject().addComponent<Seen>();
        EXPECT_EQ(tip->_timeToHide, 0.f);
        EXPECT_EQ(tip->_timeToHideMobile, 0.f);
        EXPECT_TRUE(tip->_useIcons);
        EXPECT_EQ(tip->getState(), S::hidden);
        frame();
        EXPECT_FLOAT_EQ(tip->showAtInit, c.show);
        EXPECT_EQ(tip->posAtInit, c.pos);
        EXPECT_EQ(tip->offsetAtInit, c.offset);
    }
    EXPECT_EQ(TooltipCore::_paddingOutOfScreen, (Vector3{5.f, 35.f, 0.f}));
}

TEST_F(TooltipTest, DelaysCountScaledGameTimeStrictly) {
    struct Case {
        const char* name;
        int leaveAfter;   // frames after entering; -1: stays
        double timeScale;
        bool switchedOff;  // enabledToolTips off for the first 8 frames
        std::vector<S> states;  // after each frame that follows the entering one
    };
    const Case cases[] = {
        {.name = "rest of exactly 0.5 s shows nothing; 0.625 s shows",
         .leaveAfter = -1, .timeScale = 1.0, .switchedOff = false,
         .states = {S::toShow, S::toShow, S::toShow, S::toShow, S::showing, S::showing}},
        {.name = "leaving after 0.25 s never shows",
         .leaveAfter = 2, .timeScale = 1.0, .switchedOff = false,
         .states = {S::toShow, S::toHide, S::hidden, S::hidden, S::hidden, S::hidden, S::hidden}},
        {.name = "time scale 0 freezes the count",
         .leaveAfter = -1, .timeScale = 0.0, .switchedOff = false,
         .states = {S::toShow, S::toShow, S::toShow, S::toShow, S::toShow, S::toShow, S::toShow}},
        {.name = "switched off it keeps waiting, then shows on the first frame back",
         .leaveAfter = -1, .timeScale = 1.0, .switchedOff = true,
         .states = {S::toShow, S::toShow, S::toShow, S::toShow, S::toShow, S::toShow, S::toShow,
                    S::toShow, S::showing}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TooltipCore* tip = element(c.name, {960.f, 540.f});
        world.driver.moveTo({0.f, 0.f});
        engine::Time::setTimeScale(c.timeScale);
        TooltipCore::setEnabledToolTips(!c.switchedOff);
        world.driver.moveTo({960.f, 540.f});
        ASSERT_EQ(tip->getState(), S::toShow);
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            if (c.leaveAfter >= 0 && static_cast<int>(i) == c.leaveAfter - 1) {
                world.driver.moveTo({0.f, 0.f});
            } else {
                if (c.switchedOff && i == 8)
                    TooltipCore::setEnabledToolTips(true);
                frame(0.125);
            }
            EXPECT_EQ(tip->getState(), c.states[i]) << "frame " << i + 1;
        }
        EXPECT_EQ(panelShows(*tip), c.states.back() == S::showing);
        engine::Time::setTimeScale(1.0);
        TooltipCore::setEnabledToolTips(true);
        TooltipCore::hideCurrentTooltip();
        engine::Object::destroy(&tip->gameObject());
        frame();
    }
}

TEST_F(TooltipTest, OneTooltipAtATime) {
    TooltipCore* first = element("First", {400.f, 540.f});
    TooltipCore* second = element("Second", {1400.f, 540.f});
    TooltipCore* third = element("Third", {960.f, 900.f});
    world.driver.moveTo({400.f, 540.f});
    frames(*first, 5);
    ASSERT_EQ(first->getState(), S::showing);
    EXPECT_EQ(TooltipCore::_currentShow, first);
    EXPECT_TRUE(TooltipCore::isShowingAnyTooltip());

    // Entering the second hides the first at once and starts the second's delay.
    world.driver.moveTo({1400.f, 540.f});
    EXPECT_EQ(first->getState(), S::hidden);
    EXPECT_FALSE(panelShows(*first));
    EXPECT_EQ(second->getState(), S::toShow);
    EXPECT_EQ(TooltipCore::_currentToShow, second);
    EXPECT_EQ(TooltipCore::_currentShow, nullptr);
    frames(*second, 5);
    ASSERT_EQ(second->getState(), S::showing);

    // Disabling any tooltip element hides the one that shows.
    third->gameObject().setActive(false);
    EXPECT_EQ(second->getState(), S::hidden);
    EXPECT_FALSE(TooltipCore::isShowingAnyTooltip());
}

TEST_F(TooltipTest, NothingStartsWhileABattleObjectIsDragged) {
    bool dragging = true;
    UiHooks::current().isMovingBattleObject = [&] { return dragging; };
    TooltipCore* tip = element("Pile", {960.f, 540.f});
    world.driver.moveTo({960.f, 540.f});
    EXPECT_TRUE(tip->_mouseOver);
    EXPECT_EQ(tip->getState(), S::hidden);
    frames(*tip, 6);
    EXPECT_EQ(tip->getState(), S::hidden);
    dragging = false;
    tip->setToShow();
    EXPECT_EQ(tip->getState(), S::toShow);
}

TEST_F(TooltipTest, OnAMobileDeviceLeavingOrLiftingTheFingerHidesAtOnce) {
    setMobile(true);
    struct Case {
        const char* name;
        bool lift;  // else the pointer leaves
    };
    for (const Case c : {Case{"finger lifted", true}, Case{"finger leaves", false}}) {
        SCOPED_TRACE(c.name);
        TooltipCore* tip = element(c.name, {960.f, 540.f});
        frame();
        world.driver.touchDown(0, {960.f, 540.f});
        EXPECT_EQ(tip->getState(), S::toShow);
        frames(*tip, 6);
        ASSERT_EQ(tip->getState(), S::showing) << "0.65 s on a mobile device";
        if (c.lift)
            world.driver.touchUp(0);
        else
            world.driver.touchMove(0, {10.f, 10.f});
        EXPECT_EQ(tip->getState(), S::hidden);
        EXPECT_FALSE(panelShows(*tip));
        world.driver.touchUp(0);
        engine::Object::destroy(&tip->gameObject());
        frame();
    }
}

TEST_F(TooltipTest, ThePanelIsLaidOutAwayForOneFrameThenPlaced) {
    TooltipCore* tip = element("Counter", {960.f, 540.f});
    frame();
    tip->show();
    TooltipCoreUI* panel = tip->_toolTipUI.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(&panel->gameObject().transform().parent()->gameObject(), &tip->gameObject());
    EXPECT_EQ(panel->transform().position(), (Vector3{-100.f, 100.f, 0.f}));
    EXPECT_EQ(panel->_text.get()->text(), "Loading");
    frame();
    EXPECT_EQ(panel->transform().localPosition(), (Vector3{0.f, -80.f, 0.f}));
}

TEST_F(TooltipTest, TheTemplateLoadsWithoutATagAndAFailedLoadMeansNoPanel) {
    struct Load {
        std::string name, tag;
        std::function<void(const std::string&)> done;
    };
    std::vector<Load> loads;
    UiHooks::current().loadTemplate = [&](const std::string& name, const std::string& tag,
                                          std::function<void(const std::string&)> done) {
        loads.push_back({name, tag, std::move(done)});
    };
    TooltipCore* tip = element("Waiting", {960.f, 540.f});
    frame();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].name, "TooltipCoreUI");
    EXPECT_EQ(loads[0].tag, "");

    tip->show();
    EXPECT_EQ(tip->getState(), S::showing);
    EXPECT_EQ(TooltipCore::_currentShow, tip);
    EXPECT_EQ(tip->_toolTipUI.get(), nullptr) << "not loaded: only the state changes";
    loads[0].done("");
    frame();
    tip->hide();
    tip->show();
    EXPECT_EQ(tip->_toolTipUI.get(), nullptr) << "a failed load leaves no template";

    loads[0].done("TooltipCoreUI");
    tip->hide();
    tip->show();
    EXPECT_NE(tip->_toolTipUI.get(), nullptr) << "retried on the next call";
    EXPECT_TRUE(panelShows(*tip));
}

TEST_F(TooltipTest, PlacementOnEachSide) {
    struct Case {
        const char* name;
        posFrom pos;
        Vector2 background;
        Vector2 scale;
        Vector3 local;  // offset (0, -5, 0) included
    };
    const Case cases[] = {
        {.name = "Bottom", .pos = posFrom::Bottom, .background = {300.f, 100.f}, .scale = {1.f, 1.f}, .local = {0.f, -80.f, 0.f}},
        {.name = "Top", .pos = posFrom::Top, .background = {300.f, 100.f}, .scale = {1.f, 1.f}, .local = {0.f, 70.f, 0.f}},
        {.name = "Right", .pos = posFrom::Right, .background = {300.f, 100.f}, .scale = {1.f, 1.f}, .local = {250.f, -5.f, 0.f}},
        {.name = "Left", .pos = posFrom::Left, .background = {300.f, 100.f}, .scale = {1.f, 1.f}, .local = {-250.f, -5.f, 0.f}},
        {.name = "Bottom, narrower background", .pos = posFrom::Bottom, .background = {200.f, 60.f}, .scale = {1.f, 1.f}, .local = {50.f, -60.f, 0.f}},
        {.name = "Right, element scaled 2", .pos = posFrom::Right, .background = {300.f, 60.f}, .scale = {2.f, 2.f}, .local = {500.f, 15.f, 0.f}},
        {.name = "Center keeps the place, offset added", .pos = posFrom::Center, .background = {300.f, 100.f}, .scale = {1.f, 1.f}, .local = {0.f, -5.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panelBackground = c.background;
        TooltipCore* tip = element(c.name, {600.f, 540.f});
        tip->transform().setLocalScale({c.scale.x, c.scale.y, 1.f});
        tip->_pos = c.pos;
        frame();
        tip->show();
        frame();
        ASSERT_NE(tip->_toolTipUI.get(), nullptr);
        const Vector3 p = tip->_toolTipUI.get()->transform().localPosition();
        if (c.pos == posFrom::Center) {
            // Unchanged from where it was laid out, plus the offset.
            tip->_toolTipUI.get()->transform().setLocalPosition({});
            tip->setPositionUI();
            EXPECT_EQ(tip->_toolTipUI.get()->transform().localPosition(), c.local);
        } else {
            EXPECT_NEAR(p.x, c.local.x, 1e-3);
            EXPECT_NEAR(p.y, c.local.y, 1e-3);
            EXPECT_EQ(p.z, 0.f);
        }
        tip->hide();
        engine::Object::destroy(&tip->gameObject());
        frame();
    }
}

TEST_F(TooltipTest, PanelsArePushedInsideTheSafeArea) {
    engine::Screen::setSafeArea({40.f, 20.f, 1840.f, 1040.f});
    struct Case {
        const char* name;
        Vector2 element;
        posFrom pos;
        Vector2 background;
        // Expected world edges of the panel (NaN: not checked).
        float left, bottom, right, top;
    };
    const float any = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {.name = "bottom edge: 35 above the area's bottom", .element = {960.f, 40.f}, .pos = posFrom::Bottom,
         .background = {300.f, 100.f}, .left = any, .bottom = 55.f, .right = any, .top = any},
        {.name = "left edge: 5 from the area's left", .element = {60.f, 540.f}, .pos = posFrom::Left,
         .background = {300.f, 100.f}, .left = 45.f, .bottom = any, .right = any, .top = any},
        {.name = "top edge: 35 below the area's top", .element = {960.f, 1050.f}, .pos = posFrom::Top,
         .background = {300.f, 100.f}, .left = any, .bottom = any, .right = any, .top = 1025.f},
        // The background (200 wide) measured from the panel's left edge ends at the limit.
        {.name = "right edge measures the background", .element = {1860.f, 540.f}, .pos = posFrom::Right,
         .background = {200.f, 100.f}, .left = 1675.f, .bottom = any, .right = any, .top = any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panelBackground = c.background;
        TooltipCore* tip = element(c.name, c.element);
        tip->_pos = c.pos;
        frame();
        tip->show();
        frame();
        const auto* rect = tip->_toolTipUI.get()->gameObject().rectTransform();
        Vector3 corners[4];
        rect->getWorldCorners(corners);
        const float edges[] = {corners[0].x, corners[0].y, corners[2].x, corners[1].y};
        const float wanted[] = {c.left, c.bottom, c.right, c.top};
        for (int e = 0; e < 4; ++e) {
            if (!std::isnan(wanted[e])) {
                EXPECT_NEAR(edges[e], wanted[e], 1e-3) << "edge " << e;
            }
        }
        EXPECT_EQ(tip->_toolTipUI.get()->transform().position().z, 0.f);
        tip->hide();
        engine::Object::destroy(&tip->gameObject());
        frame();
    }
}

TEST_F(TooltipTest, RightAndTopWinForAPanelLargerThanTheArea) {
    engine::Screen::setSafeArea({0.f, 0.f, 200.f, 100.f});
    ToolTipCoreManager::_tooltipUITemplate = "TooltipCoreUI";
    TooltipCoreUI* panel = ToolTipCoreManager::createToolTipUI(world.canvas);
    ASSERT_NE(panel, nullptr);
    panel->show();
    panel->transform().setPosition({100.f, 50.f, 3.f});
    frame();
    // 300 x 100 against an allowed area of 190 x 30: all four limits are crossed.
    TooltipCore::forceInsideScreen(panel, TooltipCore::_paddingOutOfScreen);
    const Vector3 p = panel->transform().position();
    EXPECT_NEAR(p.x, 195.f - 150.f, 1e-3);
    EXPECT_NEAR(p.y, 65.f - 50.f, 1e-3);
    EXPECT_EQ(p.z, 0.f);
    TooltipCore::forceInsideScreen(nullptr, TooltipCore::_paddingOutOfScreen);
}

TEST_F(TooltipTest, TextsFollowTheirKeysAndTheLanguage) {
    TooltipCore* keyed = element("Keyed", {400.f, 540.f}, "keyword_power");
    TooltipCore* set = element("Set", {1400.f, 540.f}, "");
    frame();
    const std::string withIcons =
        TextIconsParser::parseTextIcons("Power", false, TypeString::All, false);
    EXPECT_NE(withIcons, "Power");
    EXPECT_EQ(keyed->_text, withIcons);
    set->setText("Set by hand", false);
    set->setTextId("", true);
    EXPECT_EQ(set->_text, "Set by hand") << "an empty id keeps the old text";

    TextManager::updateTextId("keyword_power", "Mana");
    NotificationManager::post(NotificationManager::UPDATED_TEXT_MANAGER);
    EXPECT_EQ(keyed->_text,
              TextIconsParser::parseTextIcons("Mana", false, TypeString::All, false));
    EXPECT_EQ(set->_text, "Set by hand");

    keyed->_useIcons = false;
    keyed->setTextId("keyword_power", false);
    EXPECT_EQ(keyed->_text, "Mana");

    // Destroyed, it no longer listens.
    const std::size_t before =
        NotificationManager::Instance()->observerCount(NotificationManager::UPDATED_TEXT_MANAGER);
    engine::Object::destroy(&keyed->gameObject());
    frame();
    EXPECT_EQ(NotificationManager::Instance()->observerCount(NotificationManager::UPDATED_TEXT_MANAGER),
              before - 1);
}

TEST_F(TooltipTest, WithoutATextThePanelStaysInactive) {
    for (const char* id : {"", "no_such_key"}) {
        SCOPED_TRACE(id);
        TooltipCore* tip = element(id, {960.f, 540.f}, id);
        frame();
        EXPECT_EQ(tip->_text, "");
        tip->show();
        EXPECT_EQ(tip->getState(), S::showing);
        ASSERT_NE(tip->_toolTipUI.get(), nullptr);
        EXPECT_FALSE(panelShows(*tip));
        tip->hide();
        engine::Object::destroy(&tip->gameObject());
        frame();
    }
}

TEST_F(TooltipTest, ADestroyedTooltipLeavesTheStatics) {
    TooltipCore* shown = element("Shown", {400.f, 540.f});
    TooltipCore* waiting = element("Waiting", {1400.f, 540.f});
    frame();
    shown->show();
    TooltipCore::_currentToShow = waiting;
    engine::Object::destroy(&shown->gameObject());
    engine::Object::destroy(&waiting->gameObject());
    frame();
    EXPECT_EQ(TooltipCore::_currentShow, nullptr);
    EXPECT_EQ(TooltipCore::_currentToShow, nullptr);
    TooltipCore::hideCurrentTooltip();
}

TEST_F(TooltipTest, OurTemplatesCarryTheirPanels) {
    registerTooltipTemplates();
    struct Case {
        const char* name;
        bool titled;
    };
    for (const Case c : {Case{"TooltipCoreUI", false}, Case{"HintKeyword", true}}) {
        SCOPED_TRACE(c.name);
        ToolTipCoreManager::_tooltipUITemplate = "TooltipCoreUI";
        TooltipCoreUI* panel = ToolTipCoreManager::createToolTipUI(c.name, world.canvas);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_NE(panel->getBackground(), nullptr);
        EXPECT_EQ(dynamic_cast<TooltipCoreTitleUI*>(panel) != nullptr, c.titled);
        panel->show("A long tip that the panel wraps onto more than one line of text", "");
        frame();
        EXPECT_TRUE(panel->gameObject().activeSelf());
        const auto* background = panel->getBackground()->gameObject().rectTransform();
        EXPECT_EQ(background->rect().height, panel->gameObject().rectTransform()->rect().height);
        EXPECT_GT(panel->gameObject().rectTransform()->rect().height, 40.f);
        panel->show("", "");
        EXPECT_FALSE(panel->gameObject().activeSelf());
        panel->updateLayoutAlignment(engine::TextAnchor::LowerRight);
        EXPECT_EQ(panel->_layoutGroup.get()->childAlignment, engine::TextAnchor::LowerRight);
        panel->setCanvasOverrideSortingEnabled(true);  // no canvas of its own: nothing
        auto* own = panel->gameObject().addComponent<engine::Canvas>();
        panel->setCanvasOverrideSortingEnabled(true);
        EXPECT_TRUE(own->overrideSorting);
        panel->setCanvasOverrideSortingEnabled(false);
        EXPECT_FALSE(own->overrideSorting);
    }
}

}  // namespace
}  // namespace qm
