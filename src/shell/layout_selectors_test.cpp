/*
 * Checks the layout components against a simulated screen whose size, safe area and platform the
 * tests set. A test usually builds a sleeping object, adds a component, fills in its fields and
 * activates it, then reads what the component left on its object or variants. Components that
 * follow later changes get a new screen state and a frame() before the next check. Most tests walk
 * a table of named cases, and in some of them the order counts because a case starts from the
 * state the one before left.
 */
#include <gtest/gtest.h>

#include "core/services/user_prefs.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/platform_selectors.h"
#include "shell/quality.h"
#include "shell/ratio_selectors.h"
#include "shell/resolution_manager.h"
#include "shell/screen_area.h"
#include "shell/shell_test_fixture.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// ResolutionManager keeps static state, so it is reset before a test and again after it, while the
// base fixture's world still stands.
class LayoutSelectorsTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResolutionManager::reset();
    }
    void TearDown() override {
        ResolutionManager::reset();
        ShellTest::TearDown();
    }
    void screenSize(int w, int h) { world.engine.screen().setSize(w, h); }
    // An inactive object under the canvas: components added to it wake once it is activated,
    // after their fields are set, as in a template.
    GameObject* asleep(const std::string& name) {
        GameObject* go = world.engine.createUIObject(name, world.canvas);
        go->setActive(false);
        return go;
    }
    // Not switched off here, so an activeSelf() of false seen later is the work of the component
    // under test.
    GameObject* variant(const std::string& name) { return world.engine.createObject(name); }
};

// The limit itself is not wide: 1400 x 1000 gives 1.4 and picks the normal variant, while 1401 x
// 1000 gives 1.401 and picks the wide one.
TEST_F(LayoutSelectorsTest, ScreenModeSelectorIsWideOnlyAbove1Point4) {
    const struct Case {
        const char* name;
        int width, height;
        bool wide;
    } cases[] = {
        {.name = "exactly 1.4", .width = 1400, .height = 1000, .wide = false},
        {.name = "4:3", .width = 1024, .height = 768, .wide = false},
        {.name = "just above", .width = 1401, .height = 1000, .wide = true},
        {.name = "16:9", .width = 1920, .height = 1080, .wide = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screenSize(c.width, c.height);
        GameObject* go = asleep("Mode");
        auto* selector = go->addComponent<ScreenModeSelector>();
        selector->_wide = variant("Wide");
        selector->_normal = variant("Normal");
        // Activation wakes the selector, so both variants have to be assigned before this line.
        go->setActive(true);
        EXPECT_FALSE(selector->_wide->activeSelf()) << "both off at creation";
        EXPECT_FALSE(selector->_normal->activeSelf());
        EXPECT_EQ(ScreenModeSelector::hasToShowWide(), c.wide);
        EXPECT_EQ(selector->getUI(), c.wide ? selector->_wide.get() : selector->_normal.get());
        // The lookup runs on the chosen variant, a bare object; the selector itself sits on "Mode"
        // and must not be found.
        EXPECT_EQ(selector->getUI<ScreenModeSelector>(), nullptr) << "no such component there";
    }
}

// 1920 x 1200 is 1.6 and takes the 4:3 variant, 1920 x 1080 is about 1.78 and takes the wide one.
// With _turnOffAtCreation unset the selector chooses nothing and does not listen, so the later
// change to 1024 x 768 leaves it without a variant.
TEST_F(LayoutSelectorsTest, RatioUISelectorFollowsRatioChangesOnlyWhenTurningOffAtCreation) {
    const struct Case {
        const char* name;
        bool turnOff;
        int width, height;
        const char* selected;  // after creation; then after a change to 4:3 announced
        const char* afterChange;
    } cases[] = {
        {.name = "16:10 is 4:3 layout", .turnOff = true, .width = 1920, .height = 1200,
         .selected = "43", .afterChange = "43"},
        {.name = "16:9 is wide", .turnOff = true, .width = 1920, .height = 1080,
         .selected = "Wide", .afterChange = "43"},
        {.name = "never selects nor listens", .turnOff = false, .width = 1920, .height = 1080,
         .selected = "", .afterChange = ""},
    };
    engine::ScreenState& screen = world.engine.screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request is applied by hand so that the case's size is in force before the manager
        // and the selector wake.
        screen.requestResolution(c.width, c.height, true);
        screen.applyPendingResolution();
        GameObject* host = world.engine.createObject("ResolutionManager");
        host->addComponent<ResolutionManager>();
        GameObject* go = asleep("Ratio");
        auto* selector = go->addComponent<RatioUISelector>();
        selector->_wide = variant("Wide");
        selector->_43 = variant("43");
        selector->_turnOffAtCreation = c.turnOff;
        go->setActive(true);
        // A selector without a choice returns null, which becomes an empty name to compare with
        // the table.
        auto name = [&] { return selector->getUI() ? selector->getUI()->name() : std::string(); };
        EXPECT_EQ(name(), c.selected);
        EXPECT_EQ(selector->listening(), c.turnOff);
        if (selector->getUI()) {
            EXPECT_TRUE(selector->getUI()->activeSelf());
            GameObject* other = selector->getUI() == selector->_wide.get() ? selector->_43.get()
                                                                          : selector->_wide.get();
            EXPECT_FALSE(other->activeSelf());
        }
        // The change goes through ResolutionManager, which the selector listens to, and shows
        // after one frame.
        ResolutionManager::setResolution(1024, 768, true);
        frame();
        EXPECT_EQ(name(), c.afterChange);
        // Selector and manager both go before the next case, so its resolution change meets only
        // the pair it creates.
        engine::Object::destroy(go);
        engine::Object::destroy(host);
        frame();
        ResolutionManager::reset();
    }
}

// The whole set of components is built anew for each platform setting, because they take their
// values when they wake. Only PlatformScale is also asked to apply its value a second time.
TEST_F(LayoutSelectorsTest, PlatformComponentsFollowTheSmallScreenRule) {
    const struct Case {
        const char* name;
        bool mobile;
        int title, body, button, tutorialInfo;
        Vector3 scale;
        Vector2 cell;
        float minWidth;
        bool smallScreenActive, normalActive;
    } cases[] = {
        {.name = "standard", .mobile = false, .title = 33, .body = 30, .button = 30,
         .tutorialInfo = 28, .scale = {2.f, 2.f, 1.f}, .cell = {100.f, 80.f}, .minWidth = 200.f,
         .smallScreenActive = false, .normalActive = true},
        {.name = "small screen", .mobile = true, .title = 41, .body = 36, .button = 36,
         .tutorialInfo = 36, .scale = {3.f, 3.f, 1.f}, .cell = {150.f, 120.f}, .minWidth = 300.f,
         .smallScreenActive = true, .normalActive = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the activations below, which read the platform.
        GamePlatform::setForceMobile(c.mobile);
        // Returns the size the component wrote: the upper limit of the range with best fit, the
        // font size without. The label starts at 14 with a range of 10 to 20, so an expected value
        // such as 30 or 41 cannot be left over from the setup.
        auto textSize = [&](PlatformTextSize::type kind, bool bestFit) {
            auto* text = engine::UiFactory::text("Label", world.canvas, "Hello", 14);
            GameObject* go = &text->gameObject();
            go->setActive(false);
            text->setResizeTextForBestFit(bestFit);
            text->setResizeTextRange(10, 20);
            go->addComponent<PlatformTextSize>()->_type = kind;
            go->setActive(true);
            return bestFit ? text->resizeTextMaxSize() : text->fontSize();
        };
        EXPECT_EQ(textSize(PlatformTextSize::type::title, false), c.title);
        EXPECT_EQ(textSize(PlatformTextSize::type::body, false), c.body);
        EXPECT_EQ(textSize(PlatformTextSize::type::button, true), c.button) << "best fit";
        EXPECT_EQ(textSize(PlatformTextSize::type::tutorialInfo, false), c.tutorialInfo);

        GameObject* scaled = asleep("Scaled");
        auto* scale = scaled->addComponent<PlatformScale>();
        scale->_scaleStandalone = {2.f, 2.f, 1.f};
        scale->_scaleMobile = {3.f, 3.f, 1.f};
        scaled->setActive(true);
        EXPECT_EQ(scaled->transform().localScale(), c.scale);
        // Spoils the scale first, so that the next check shows updateScale() writing it again.
        scaled->transform().setLocalScale(Vector3::one());
        scale->updateScale();
        EXPECT_EQ(scaled->transform().localScale(), c.scale) << "again after a move";

        GameObject* grid = asleep("Grid");
        // The two platform components write to the grid group and the layout element beside them
        // on this object.
        grid->addComponent<engine::GridLayoutGroup>();
        auto* cells = grid->addComponent<PlatformGridElementSize>();
        cells->_sizeNormal = {100.f, 80.f};
        cells->_sizeMobile = {150.f, 120.f};
        auto* element = grid->addComponent<engine::LayoutElement>();
        auto* width = grid->addComponent<PlatformLayoutElementMinWidth>();
        width->_minWidth = 200.f;
        width->_mobileMinWidth = 300.f;
        grid->setActive(true);
        EXPECT_EQ(grid->getComponent<engine::GridLayoutGroup>()->cellSize, c.cell);
        EXPECT_EQ(element->minWidthValue, c.minWidth);

        GameObject* small = asleep("SmallOnly");
        small->addComponent<PlatformActivate>()->_plaform = PlatformActivate::Platform::SmallScreen;
        small->setActive(true);
        GameObject* normal = asleep("NormalOnly");
        // _plaform keeps its default here, which the table expects to be active only when the
        // small-screen rule is off.
        normal->addComponent<PlatformActivate>();
        normal->setActive(true);
        EXPECT_EQ(small->activeSelf(), c.smallScreenActive);
        EXPECT_EQ(normal->activeSelf(), c.normalActive);

        // The selector and the activator differ in what they switch: the selector turns both
        // variants off and only returns its choice, while the activator leaves the matching one
        // on.
        GameObject* pick = asleep("Pick");
        auto* selector = pick->addComponent<PlatformUISelector>();
        selector->_mobileUI = variant("Mobile");
        selector->_standaloneUI = variant("Standalone");
        auto* activator = pick->addComponent<PlatformUIActivator>();
        activator->_mobileUI = variant("MobileShown");
        activator->_standaloneUI = variant("StandaloneShown");
        pick->setActive(true);
        EXPECT_FALSE(selector->_mobileUI->activeSelf());
        EXPECT_FALSE(selector->_standaloneUI->activeSelf());
        EXPECT_EQ(selector->getUI()->name(), c.mobile ? "Mobile" : "Standalone");
        EXPECT_EQ(activator->_mobileUI->activeSelf(), c.mobile);
        EXPECT_EQ(activator->_standaloneUI->activeSelf(), !c.mobile);
    }
}

// ratio_all has the same value as the widest listed ratio, 20:9, while ratio_max is a plain 10.
TEST_F(LayoutSelectorsTest, RatiosRangeNarrowsWidensOrStretches) {
    EXPECT_FLOAT_EQ(RatiosRange::setRatioValue(RatiosRange::Ratios::ratio_4_3), 1.3333334f);
    EXPECT_FLOAT_EQ(RatiosRange::setRatioValue(RatiosRange::Ratios::ratio_20_9), 2.2222223f);
    EXPECT_FLOAT_EQ(RatiosRange::setRatioValue(RatiosRange::Ratios::ratio_all), 2.2222223f);
    EXPECT_FLOAT_EQ(RatiosRange::setRatioValue(RatiosRange::Ratios::ratio_max), 10.f);
    // At 2600 x 1000 the ratio is 2.6 and the limit 2.222, so m is about 0.073 and the anchors
    // become 0.073 and 0.927. At 1000 x 1000 the limit is 1.333 and m is about -0.167, so the
    // anchors, -0.167 and 1.167, reach past the parent on both sides.
    const struct Case {
        const char* name;
        int width, height;
        float anchorMinX, anchorMaxX;
    } cases[] = {
        // m = (1 - limit / ratio) / 2
        {.name = "wider than 20:9 is narrowed", .width = 2600, .height = 1000,
         .anchorMinX = (1.f - (20.f / 9.f) / 2.6f) / 2.f,
         .anchorMaxX = 1.f - (1.f - (20.f / 9.f) / 2.6f) / 2.f},
        {.name = "in range stretches", .width = 1920, .height = 1080, .anchorMinX = 0.f,
         .anchorMaxX = 1.f},
        {.name = "narrower than 4:3 is widened", .width = 1000, .height = 1000,
         .anchorMinX = (1.f - 4.f / 3.f) / 2.f, .anchorMaxX = 1.f - (1.f - 4.f / 3.f) / 2.f},
    };
    GameObject* go = asleep("Range");
    auto* range = go->addComponent<RatiosRange>();
    // Only the lower limit is set; the narrowed case relies on the default upper limit being 20:9.
    range->_minRatio = RatiosRange::Ratios::ratio_4_3;
    go->setActive(true);
    auto& rect = *go->rectTransform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screenSize(c.width, c.height);
        // Anchors that no case expects horizontally, so a match proves that the component wrote
        // them in this frame.
        rect.setAnchorMin({0.3f, 0.25f});
        rect.setAnchorMax({0.7f, 0.75f});
        frame();
        EXPECT_NEAR(rect.anchorMin().x, c.anchorMinX, 1e-5);
        EXPECT_NEAR(rect.anchorMax().x, c.anchorMaxX, 1e-5);
        // A zero marks the stretched case, whose vertical anchors are not checked.
        if (c.anchorMinX != 0.f) {
            EXPECT_EQ(rect.anchorMin().y, 0.25f) << "the vertical anchors stay";
            EXPECT_EQ(rect.anchorMax().y, 0.75f);
        }
    }
    // A change under 0.01 is ignored.
    rect.setAnchorMin({0.3f, 0.f});
    // The last case left a ratio of 1.0 and 1005 / 1000 is 1.005, a step of 0.005, so the 0.3 set
    // by hand stays.
    screenSize(1005, 1000);
    frame();
    EXPECT_EQ(rect.anchorMin().x, 0.3f);
}

// With the width option the area starts at the left inset and runs to the screen's right edge,
// whatever the right inset: 2400 - 100 gives 2300, not the safe width of 2200. A ratio above
// _maxRatio then cuts the width from the right: 2268 x 1080 is 2.1, so the width becomes 1080 * 16
// / 9 = 1920 and the area spans 80 to 2000. A _maxRatio of 0 sets no limit.
TEST_F(LayoutSelectorsTest, ScreenAreaKeepsTheLeftInsetAndCutsWideScreensOnTheRight) {
    const struct Case {
        const char* name;
        int width, height;
        Rect safe;
        bool useWidth, useHeight;
        float maxRatio;
        Rect area;
    } cases[] = {
        {.name = "a notch on the left", .width = 2400, .height = 1080,
         .safe = {100.f, 0.f, 2200.f, 1080.f}, .useWidth = true, .useHeight = false,
         .maxRatio = 0.f, .area = {100.f, 0.f, 2300.f, 1080.f}},
        {.name = "2.1:1 gets 16:9 from the inset", .width = 2268, .height = 1080,
         .safe = {80.f, 0.f, 2108.f, 1080.f}, .useWidth = true, .useHeight = false,
         .maxRatio = 16.f / 9.f, .area = {80.f, 0.f, 1080.f * 16.f / 9.f, 1080.f}},
        {.name = "rows of the safe area", .width = 1920, .height = 1080,
         .safe = {0.f, 40.f, 1920.f, 1000.f}, .useWidth = false, .useHeight = true,
         .maxRatio = 0.f, .area = {0.f, 40.f, 1920.f, 1000.f}},
        {.name = "no safe area asked", .width = 1920, .height = 1080,
         .safe = {60.f, 40.f, 1800.f, 1000.f}, .useWidth = false, .useHeight = false,
         .maxRatio = 16.f / 9.f, .area = {0.f, 0.f, 1920.f, 1080.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screenSize(c.width, c.height);
        // Set before the activation, because the area is read straight after it with no frame
        // between.
        world.engine.screen().setSafeArea(c.safe);
        GameObject* go = asleep("Panel");
        auto* area = go->addComponent<ScreenArea>();
        area->_useWidthSafeArea = c.useWidth;
        area->_useHeightSafeArea = c.useHeight;
        area->_maxRatio = c.maxRatio;
        go->setActive(true);
        EXPECT_EQ(area->area(), c.area);
        // The anchors are the area's edges as fractions of the screen: 80 / 2268 is about 0.035
        // and 2000 / 2268 about 0.882.
        const auto& rect = *go->rectTransform();
        EXPECT_NEAR(rect.anchorMin().x, c.area.x / c.width, 1e-6);
        EXPECT_NEAR(rect.anchorMax().x, (c.area.x + c.area.width) / c.width, 1e-6);
        EXPECT_NEAR(rect.anchorMin().y, c.area.y / c.height, 1e-6);
        EXPECT_NEAR(rect.anchorMax().y, (c.area.y + c.area.height) / c.height, 1e-6);
        engine::Object::destroy(go);
        frame();
    }
}

// One panel lives through all the steps, so a step starts from the size and safe area the one
// before left.
TEST_F(LayoutSelectorsTest, ScreenAreaReappliesOnASafeAreaChangeOrARatioStepAboveATenth) {
    screenSize(2400, 1080);
    world.engine.screen().setSafeArea({100.f, 0.f, 2300.f, 1080.f});
    GameObject* go = asleep("Panel");
    auto* area = go->addComponent<ScreenArea>();
    area->_useWidthSafeArea = true;
    area->_maxRatio = 0.f;
    go->setActive(true);
    const struct Step {
        const char* name;
        std::function<void(engine::ScreenState&)> change;
        float x;  // the area's x after the next frame
    } steps[] = {
        {.name = "nothing changed", .change = {}, .x = 100.f},
        // 2400 x 1080 is 2.222; 2300 x 1080 is 2.130: a step of 0.093.
        {.name = "a small ratio step with the same safe area", .change = [](auto& s) {
             s.setSize(2300, 1080);
         }, .x = 100.f},
        {.name = "a new safe area", .change = [](auto& s) {
             s.setSafeArea({50.f, 0.f, 2250.f, 1080.f});
         }, .x = 50.f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The first step has no change, and calling an empty std::function would throw.
        if (s.change)
            s.change(world.engine.screen());
        frame();
        EXPECT_EQ(area->area().x, s.x);
    }
    // The stored ratio is now that of the 2300 x 1080 screen, about 2.130, and no longer the
    // starting 2.222.
    EXPECT_FLOAT_EQ(area->ratioSet(), 2300.f / 1080.f);
}

// The dropdown offers five options, so that index 4 can be picked and shown not to reach the
// stored preference.
TEST_F(LayoutSelectorsTest, QualityStartsAt2AndStoresOnlyZeroToThree) {
    // Builds a dropdown with a Quality beside it. The options and isFirst are set before the
    // activation, and a frame runs before the caller reads the result. The returned pointers are
    // borrowed from the world.
    auto make = [&](bool isFirst) {
        GameObject* go = asleep("Quality");
        auto* dropdown = go->addComponent<engine::Dropdown>();
        dropdown->addOptions({"low", "medium", "high", "ultra", "extra"});
        auto* quality = go->addComponent<Quality>();
        quality->isFirst = isFirst;
        go->setActive(true);
        frame();
        return std::pair{quality, dropdown};
    };
    auto [quality, dropdown] = make(false);
    // The fallback of -1 tells a missing key from a stored 2.
    EXPECT_EQ(UserPrefs::GetInt("quality", -1), 2) << "first use";
    EXPECT_EQ(dropdown->value(), 2);
    // The order matters: picking 4 is expected to leave the 3 that the case before it stored.
    const struct Case {
        const char* name;
        int picked;
        int stored;
    } cases[] = {
        {.name = "0 is stored", .picked = 0, .stored = 0},
        {.name = "3 is stored", .picked = 3, .stored = 3},
        {.name = "4 is not", .picked = 4, .stored = 3},
        {.name = "1 is stored", .picked = 1, .stored = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dropdown->setValue(c.picked);
        EXPECT_EQ(UserPrefs::GetInt("quality", -1), c.stored);
    }
    // What a new Quality makes of a value already stored. A float under the same key and a 9,
    // which is outside 0 to 3, both fall back to 2, as does a good value when isFirst is set.
    const struct Stored {
        const char* name;
        std::function<void()> store;
        bool isFirst;
        int shown;
    } stored[] = {
        {.name = "a stored choice is shown", .store = [] { UserPrefs::SetInt("quality", 3); },
         .isFirst = false, .shown = 3},
        {.name = "isFirst resets it", .store = [] { UserPrefs::SetInt("quality", 3); },
         .isFirst = true, .shown = 2},
        {.name = "not a whole number", .store = [] { UserPrefs::SetFloat("quality", 1.5f); },
         .isFirst = false, .shown = 2},
        {.name = "out of range", .store = [] { UserPrefs::SetInt("quality", 9); },
         .isFirst = false, .shown = 2},
    };
    for (const auto& s : stored) {
        SCOPED_TRACE(s.name);
        // The preference has to be written before make(), since the new component reads it as it
        // starts up.
        s.store();
        auto [q, d] = make(s.isFirst);
        EXPECT_EQ(d->value(), s.shown);
        // The component's own selectedItem has to agree with what the dropdown shows.
        EXPECT_EQ(q->selectedItem, s.shown);
    }
}

}  // namespace
}  // namespace qm
