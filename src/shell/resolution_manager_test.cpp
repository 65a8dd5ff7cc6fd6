#include "shell/resolution_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_factory.h"
#include "shell/resolution_select.h"
#include "shell/shell_test_fixture.h"

namespace qm {
namespace {

using engine::Resolution;

class ResolutionTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResolutionManager::reset();
        screen().setResolutions({{1280, 720}, {1600, 900}, {1920, 1080}});
        showNow(1920, 1080, true);
        manager = world.engine.createObject("ResolutionManager")->addComponent<ResolutionManager>();
        ResolutionManager::onChangedResolution().addListener(
            [this](ResolutionManager* sender) {
                events.push_back(sender == manager ? "resolution" : "resolution from elsewhere");
            });
        ResolutionManager::onChangedRatio().addListener(
            [this](ResolutionManager*) { events.push_back("ratio"); });
    }
    void TearDown() override {
        ResolutionManager::reset();
        ShellTest::TearDown();
    }
    engine::ScreenState& screen() { return world.engine.screen(); }
    // The display takes a size and mode at once (set-up only).
    void showNow(int w, int h, bool fullScreen) {
        screen().requestResolution(w, h, fullScreen);
        screen().applyPendingResolution();
    }

    ResolutionManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(ResolutionTest, ChangesAreAnnouncedOnceSeenAndRatioStepsAboveATenth) {
    const struct Case {
        const char* name;
        int width, height;
        bool fullScreen;
        std::vector<std::string> events;
        float ratio;  // the ratio last announced, after the change
    } cases[] = {
        {.name = "the current size and mode again", .width = 1920, .height = 1080,
         .fullScreen = true, .events = {}, .ratio = 1920.f / 1080},
        {.name = "16:9 to 5:4 steps the ratio", .width = 1280, .height = 1024,
         .fullScreen = true, .events = {"resolution", "ratio"}, .ratio = 1.25f},
        {.name = "back to 16:9", .width = 1600, .height = 900, .fullScreen = true,
         .events = {"resolution", "ratio"}, .ratio = 1600.f / 900},
        {.name = "16:9 to 16:9 only resizes", .width = 1920, .height = 1080, .fullScreen = true,
         .events = {"resolution"}, .ratio = 1600.f / 900},
        {.name = "16:10 is a step of 0.18", .width = 1680, .height = 1050, .fullScreen = true,
         .events = {"resolution", "ratio"}, .ratio = 1.6f},
        {.name = "14:9 is a step of 0.044", .width = 1680, .height = 1080, .fullScreen = true,
         .events = {"resolution"}, .ratio = 1.6f},
        {.name = "only the mode changes", .width = 1680, .height = 1080, .fullScreen = false,
         .events = {"resolution"}, .ratio = 1.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const bool same = screen().width() == c.width && screen().height() == c.height &&
                          screen().fullScreen() == c.fullScreen;
        ResolutionManager::setResolution(c.width, c.height, c.fullScreen);
        EXPECT_EQ(screen().hasPendingResolution(), !same) << "the engine is asked only for a change";
        EXPECT_EQ(ResolutionManager::isChangingMode(), !same);
        EXPECT_TRUE(events.empty()) << "nothing before the display has it";
        frame();
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(ResolutionManager::isChangingMode());
        EXPECT_EQ(ResolutionManager::timeStartedChangingResolution(), 0.f);
        EXPECT_FLOAT_EQ(ResolutionManager::currentRatio(), c.ratio);
        EXPECT_EQ(ResolutionManager::currentResolution().x, static_cast<float>(c.width));
        EXPECT_EQ(ResolutionManager::onFullScreen(), c.fullScreen);
        frame();
        EXPECT_EQ(events, c.events) << "announced once";
    }
}

TEST_F(ResolutionTest, WindowModeUsesTheLastWindowSizeOrHalfTheLargest) {
    EXPECT_EQ(ResolutionManager::lastWindowSize().x, 0.f);
    ResolutionManager::setFullScreen(false);
    frame();
    EXPECT_EQ(screen().width(), 960);
    EXPECT_EQ(screen().height(), 540);
    EXPECT_FALSE(screen().fullScreen());
    EXPECT_EQ(ResolutionManager::lastWindowSize().x, 960.f) << "a window size seen is kept";

    ResolutionManager::setResolution(1280, 720, false);
    frame();
    ResolutionManager::setFullScreen(true);
    frame();
    EXPECT_EQ(screen().width(), 1920);
    EXPECT_TRUE(screen().fullScreen());
    EXPECT_EQ(ResolutionManager::lastWindowSize().x, 1280.f) << "full screen leaves it";
    ResolutionManager::setFullScreen(false);
    frame();
    EXPECT_EQ(screen().width(), 1280);
    EXPECT_EQ(screen().height(), 720);

    // A display that lists no modes: the current size is the largest.
    screen().setResolutions({});
    ResolutionManager::reset();
    showNow(1000, 800, true);
    ResolutionManager::setFullScreen(false);
    frame();
    EXPECT_EQ(screen().width(), 500);
    EXPECT_EQ(screen().height(), 400);
}

TEST_F(ResolutionTest, ASizeTheDisplayNeverReachesAnnouncesNothingUntilTheNextChange) {
    frame();  // game time moves on
    ResolutionManager::setResolution(1280, 720, true);
    screen().requestResolution(1270, 720, true);  // the display fits it otherwise
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ResolutionManager::isChangingMode());
    EXPECT_GT(ResolutionManager::timeStartedChangingResolution(), 0.f);
    ResolutionManager::setResolution(1600, 900, true);
    frame();
    EXPECT_EQ(events, std::vector<std::string>{"resolution"}) << "the old checks were replaced";
    EXPECT_FALSE(ResolutionManager::isChangingMode());
}

TEST_F(ResolutionTest, OfferedSizesStartAt4To3WidestFirstWithTheCurrentOne) {
    const struct Case {
        const char* name;
        std::vector<Resolution> modes;
        Resolution current;
        std::vector<Resolution> offered;
    } cases[] = {
        {.name = "5:4 is dropped, 4:3 kept",
         .modes = {{1024, 768}, {1280, 960}, {1280, 1024}, {1920, 1080}},
         .current = {1920, 1080},
         .offered = {{1920, 1080}, {1280, 960}, {1024, 768}}},
        {.name = "the current size joins the list",
         .modes = {{1280, 720}, {1920, 1080}},
         .current = {1500, 1000},
         .offered = {{1920, 1080}, {1500, 1000}, {1280, 720}}},
        {.name = "equal widths come in reverse",
         .modes = {{1280, 720, 60}, {1280, 800, 60}, {1280, 720, 75}},
         .current = {1280, 720},
         .offered = {{1280, 720, 75}, {1280, 800, 60}, {1280, 720, 60}}},
        {.name = "a current size below 4:3 is still offered",
         .modes = {{1920, 1080}},
         .current = {1000, 1000},
         .offered = {{1920, 1080}, {1000, 1000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen().setResolutions(c.modes);
        showNow(c.current.width, c.current.height, true);
        const auto got = ResolutionManager::getListResolutions();
        ASSERT_EQ(got.size(), c.offered.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].width, c.offered[i].width) << i;
            EXPECT_EQ(got[i].height, c.offered[i].height) << i;
            EXPECT_EQ(got[i].refreshRate, c.offered[i].refreshRate) << i;
        }
    }
}

TEST_F(ResolutionTest, WithoutAnInstanceAChangeIsAppliedButNothingFollowsIt) {
    engine::Object::destroy(manager);
    frame();
    ASSERT_EQ(ResolutionManager::instance(), nullptr);
    ResolutionManager::setResolution(1280, 720, true);
    EXPECT_FALSE(ResolutionManager::isChangingMode());
    frame();
    EXPECT_EQ(screen().width(), 1280);
    EXPECT_TRUE(events.empty());
}

TEST_F(ResolutionTest, TheScreenRatioNeverDividesByZero) {
    EXPECT_FLOAT_EQ(ResolutionManager::getScreenRatio(), 1920.f / 1080);
    showNow(0, 0, true);  // raised to 1 x 1 by the screen
    EXPECT_FLOAT_EQ(ResolutionManager::getScreenRatio(), 1.f);
}

class ResolutionSelectTest : public ResolutionTest {
  protected:
    ResolutionSelect* makeSelect() {
        engine::GameObject* go = world.engine.createUIObject("Resolution", world.canvas);
        go->setActive(false);
        dropdown = go->addComponent<engine::Dropdown>();
        auto* select = go->addComponent<ResolutionSelect>();
        go->setActive(true);
        return select;
    }
    std::vector<std::string> options() const {
        std::vector<std::string> out;
        for (const auto& o : dropdown->options)
            out.push_back(o.text);
        return out;
    }
    engine::Dropdown* dropdown = nullptr;
};

TEST_F(ResolutionSelectTest, TheListShowsEachTextOnceShrinkingAndNoNarrowSizesInFullScreen) {
    const struct Case {
        const char* name;
        bool fullScreen;
        std::vector<std::string> options;
        int value;
    } cases[] = {
        // 1280x960 is larger than 1366x768 before it; 512x384 is narrower than 600.
        {.name = "full screen", .fullScreen = true,
         .options = {"1920x1080", "1600x900", "1366x768", "1280x720"}, .value = 0},
        {.name = "window", .fullScreen = false,
         .options = {"1920x1080", "1600x900", "1366x768", "1280x720", "512x384"}, .value = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen().setResolutions({{512, 384}, {1280, 720}, {1280, 960}, {1366, 768}, {1600, 900},
                                 {1920, 1080, 60}, {1920, 1080, 144}});
        showNow(1920, 1080, c.fullScreen);
        ResolutionSelect* select = makeSelect();
        EXPECT_EQ(options(), c.options);
        EXPECT_EQ(select->resolutions().size(), c.options.size());
        EXPECT_EQ(dropdown->value(), c.value);
        showNow(1278, 722, c.fullScreen);
        EXPECT_EQ(select->currentPosition(), 3) << "within 5 pixels";
        showNow(1275, 720, c.fullScreen);
        EXPECT_EQ(select->currentPosition(), -1);
        engine::Object::destroy(&select->gameObject());
        frame();
    }
}

TEST_F(ResolutionSelectTest, PickingAppliesTheSizeOnlyOnceTheListenersAreBack) {
    showNow(1920, 1080, false);
    makeSelect();
    ASSERT_EQ(options(), (std::vector<std::string>{"1920x1080", "1600x900", "1280x720"}));
    dropdown->setValue(1);  // within the first 0.1 s: the drop-down's own refill
    frame();
    EXPECT_EQ(screen().width(), 1920);
    world.engine.step(0.1);
    dropdown->setValue(2);
    EXPECT_TRUE(screen().hasPendingResolution());
    frame();
    EXPECT_EQ(screen().width(), 1280);
    EXPECT_FALSE(screen().fullScreen()) << "the current mode is kept";
    EXPECT_EQ(events, std::vector<std::string>{"resolution"});

    // A change made elsewhere selects the new size 0.05 s after it is announced.
    world.engine.step(0.1);
    ResolutionManager::setResolution(1600, 900, false);
    frame();
    world.engine.step(0.06);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(screen().width(), 1600) << "selecting it asked for nothing";
    // One not offered refills the list with it.
    world.engine.step(0.1);
    ResolutionManager::setResolution(1440, 960, false);
    frame();
    world.engine.step(0.06);
    EXPECT_EQ(options(), (std::vector<std::string>{"1920x1080", "1600x900", "1440x960", "1280x720"}));
    EXPECT_EQ(dropdown->value(), 2);
}

}  // namespace
}  // namespace qm
