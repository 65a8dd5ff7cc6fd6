// The statistics overlay on a manual clock: the frame-rate label's average and refresh, the
// memory text, the second label's count of passes, the build label and the "stats" toggle.
#include <gtest/gtest.h>

#include "devtools/console/command_line.h"
#include "devtools/console/console_services.h"
#include "devtools/overlays/development_build_overlay.h"
#include "devtools/overlays/fps_controller.h"
#include "devtools/overlays/memory_controller.h"
#include "devtools/overlays/memory_stats.h"
#include "devtools/overlays/show_fps_settings.h"
#include "devtools/overlays/stats_controller.h"
#include "engine/game_object.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "net/hm_config.h"

namespace qm {
namespace {

// Fixture holding one engine world and the overlay under test; the tests drive frames by hand and
// compare the labels' text.
class StatsOverlayTest : public ::testing::Test {
  protected:
    // The figures' source, the time scale and the console services are static state that outlives
    // a test, so they are reset for the next one.
    void TearDown() override {
        MemoryStats::source = nullptr;
        engine::Time::setTimeScale(1.0);
        ConsoleServices::restoreDefaults();
    }
    // A missing object, or one without a Text, gives "(none)", so a wrong path shows as a mismatch
    // and is not mistaken for an empty label.
    std::string text(const char* path) const {
        engine::GameObject* object = stats->gameObject().find(path);
        const auto* label = object ? object->getComponent<engine::Text>() : nullptr;
        return label ? label->text() : "(none)";
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            world.engine.step(dt);
    }
    engine::GameObject* panel(const char* name) const { return stats->gameObject().find(name); }

    engine::testing::TestWorld world;
    StatsController* stats = nullptr;
};

TEST_F(StatsOverlayTest, TheFrameRateIsAnAverageOfRealFrameTimes) {
    // 1/60 s frames from an average of 0: after 30 frames 60 / (1 - 0.9^30) = 62.7, after 60
    // frames 60.1.
    for (const double scale : {1.0, 0.1}) {
        SCOPED_TRACE(scale);
        // The second round needs a fresh overlay whose average begins at 0 again; the first is
        // destroyed before its pointer is overwritten.
        if (stats)
            engine::Object::destroy(&stats->gameObject());
        stats = StatsController::create(nullptr, {.fps = true});
        engine::Time::setTimeScale(scale);
        // 29 frames of 1/60 s make 0.483 s, short of the 0.5 s interval; the 30th reaches it and
        // the first text is written.
        frames(29);
        EXPECT_EQ(text("PanelFPS/Text"), "") << "nothing before 0.5 s";
        frames(1);
        EXPECT_EQ(text("PanelFPS/Text"), " 63");
        frames(30);
        EXPECT_EQ(text("PanelFPS/Text"), " 60");
        frames(60);
        EXPECT_EQ(text("PanelFPS/Text"), " 60");
    }
}

TEST_F(StatsOverlayTest, TheMemoryTextUsesWholeMegabytes) {
    MemoryStats::source = [] {
        // One byte short of 4 MiB, so rounding up or to nearest would show 4 instead of 3.
        return MemoryFigures{.allocatedBytes = 3 * 1048576 + 1048575,
                             .reservedBytes = 10 * 1048576,
                             .systemMemoryMB = 2048};
    };
    EXPECT_EQ(MemoryController::label(MemoryStats::read()),
              "Used Total 3 mb\nReserved Total 10 mb TotalS 2048 mb");
    stats = StatsController::create(nullptr, {.memory = true});
    // 31 frames of 1/60 s pass the 0.5 s wait once, so the text has been written from the fixed
    // source.
    frames(31);
    EXPECT_EQ(text("PanelMem/Text"), "Used Total 3 mb\nReserved Total 10 mb TotalS 2048 mb");
    const MemoryFigures machine = MemoryStats::fromMachine();
    EXPECT_GT(machine.allocatedBytes, 0);
    EXPECT_GE(machine.reservedBytes, 0);
}

TEST_F(StatsOverlayTest, TheSecondLabelChangesEveryThirtyOnePassesOfNonZeroFrames) {
    engine::GameObject* object = world.engine.createObject("FPS60");
    auto* label = object->addComponent<engine::Text>();
    auto* counter = object->addComponent<ShowFPS_settings>();
    for (int i = 0; i < 30; ++i)
        counter->onGUI(0.02);
    counter->onGUI(0.0);  // not counted
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(counter->cont, 30);
    // The 31st counted pass: its own 0.03 s sets the rate, though the 30 before it took 0.02 s,
    // which would give 50.
    counter->onGUI(0.03);
    EXPECT_EQ(label->text(), "FPS 60 / 33") << "1 / 0.03 truncated";
    EXPECT_EQ(counter->cont, 0);
    for (int i = 0; i < 30; ++i)
        counter->onGUI(0.016);
    EXPECT_EQ(label->text(), "FPS 60 / 33");
    counter->onGUI(0.016);
    // 1 / 0.016 is 62.5, cut to 62.
    EXPECT_EQ(label->text(), "FPS 60 / 62");
}

TEST_F(StatsOverlayTest, TheBuildLabelNamesTheEnvironmentAndTheBuild) {
    // Kept so that the setting, which TearDown() does not reset, can be put back at the end.
    const auto server = HMConfig::server;
    HMConfig::server = HMConfig::eServer::LOCAL;
    stats = StatsController::create(nullptr, {.build = true});
    // One step lets start() run and write the label.
    frames(1);
    EXPECT_EQ(text("Build"), "Build LOCAL " + DevelopmentBuildOverlay::buildId());
    EXPECT_FALSE(DevelopmentBuildOverlay::buildId().empty());
    HMConfig::server = server;
}

TEST_F(StatsOverlayTest, StatsTwiceRestoresThePanels) {
    ConsoleServices::current().closeWindow = [] {};
    stats = StatsController::create(nullptr, {});
    EXPECT_FALSE(stats->gameObject().activeSelf()) << "a hidden overlay draws nothing";
    CommandLine::executeCommand("stats");
    EXPECT_TRUE(panel("PanelFPS")->activeSelf());
    EXPECT_TRUE(panel("PanelMem")->activeSelf());
    EXPECT_TRUE(stats->gameObject().activeSelf());
    CommandLine::executeCommand("stats");
    EXPECT_FALSE(panel("PanelFPS")->activeSelf());
    EXPECT_FALSE(panel("PanelMem")->activeSelf());
    EXPECT_FALSE(stats->gameObject().activeSelf());
    // From here the panels differ: the frame-rate one is on, the memory one off. Each toggles on
    // its own, so two commands must bring back this mixed state, not both on or both off.
    stats->switchFPS();
    CommandLine::executeCommand("stats");
    CommandLine::executeCommand("stats");
    EXPECT_TRUE(panel("PanelFPS")->activeSelf()) << "each panel back where it was";
    EXPECT_FALSE(panel("PanelMem")->activeSelf());
}

}  // namespace
}  // namespace qm
