/*
 * Steps an engine by chosen frame lengths and compares what a VideoPlayer reports with the
 * expected list. Events are noted with their frame number, so a test fixes the frame of each
 * report as well as the order. Clip time is checked between the steps.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/test_support.h"

namespace qm::engine {
namespace {

// A world with one player whose events go into a list. The handlers hold a pointer to this object,
// so it must stay where it was built.
struct Journaled {
    testing::TestWorld world;
    VideoPlayer* player = nullptr;
    std::vector<std::string> events;

    explicit Journaled(VideoClipPtr clip) {
        player = world.engine.createObject("Video")->addComponent<VideoPlayer>();
        player->setClip(std::move(clip));
        // Makes a handler that notes its event with the current frame, such as "started@2". Errors
        // are noted with their message instead.
        auto note = [this](const char* what) {
            return [this, what](VideoPlayer&) {
                events.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()));
            };
        };
        player->prepareCompleted = note("prepared");
        player->started = note("started");
        player->loopPointReached = note("end");
        player->errorReceived = [this](VideoPlayer&, const std::string& m) {
            events.push_back("error:" + m);
        };
    }
};

// At 0.5 s a frame the clip lasts six frames.
VideoClipPtr threeSeconds() {
    return std::make_shared<const VideoClip>("logo", 3.0, 1280, 720, 30.0);
}

TEST(VideoPlayer, PreparesAndStartsOnTheNextFramesAndEndsAtItsLength) {
    const struct Case {
        const char* name;
        bool loop;
        double timeScale;
        std::vector<std::string> events;
    } cases[] = {
        // prepare between frames 0 and 1, play after frame 1; frames of 0.5 s.
        {.name = "once", .loop = false, .timeScale = 1.0,
         .events = {"prepared@1", "started@2", "end@8"}},
        {.name = "looping ends each pass", .loop = true, .timeScale = 1.0,
         .events = {"prepared@1", "started@2", "end@8", "end@14"}},
        {.name = "time is unscaled", .loop = false, .timeScale = 0.0,
         .events = {"prepared@1", "started@2", "end@8"}},
    };
    // Time is 0 in frame 2, so 3 s are reached six frames later, in frame 8, and a second pass
    // ends in frame 14. The steps below add up to 14 frames, just enough for that second end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journaled j(threeSeconds());
        j.world.engine.setTimeScale(c.timeScale);
        j.player->setLooping(c.loop);
        j.player->prepare();
        EXPECT_FALSE(j.player->isPrepared()) << "never inside the call";
        j.world.engine.step(0.5);
        EXPECT_TRUE(j.player->isPrepared());
        j.player->play();
        EXPECT_FALSE(j.player->isPlaying());
        j.world.engine.step(0.5);
        EXPECT_TRUE(j.player->isPlaying());
        EXPECT_EQ(j.player->time(), 0.0) << "waits for its first frame";
        j.world.engine.step(0.5);
        EXPECT_DOUBLE_EQ(j.player->time(), 0.5);
        EXPECT_EQ(j.player->frame(), 15u);
        j.world.engine.runFrames(11, 0.5);
        EXPECT_EQ(j.events, c.events);
        // After its end a player that does not loop is back to prepared; a looping one is in its
        // next pass.
        EXPECT_EQ(j.player->isPlaying(), c.loop);
    }
}

TEST(VideoPlayer, PlayAloneStartsTheFrameAfterAndPauseHoldsTime) {
    Journaled j(threeSeconds());
    j.world.engine.step(0.5);
    j.player->play();
    j.world.engine.step(0.5);
    // play() on an idle player prepares first, and both events fall in the same frame.
    EXPECT_EQ(j.events, (std::vector<std::string>{"prepared@2", "started@2"}));
    j.world.engine.step(1.0);
    j.player->pause();
    j.world.engine.step(5.0);
    EXPECT_TRUE(j.player->isPaused());
    EXPECT_DOUBLE_EQ(j.player->time(), 1.0);
    // Resuming takes effect at once, without waiting for a frame. The 5 s spent paused do not
    // count, so the next 1 s step leads from 1.0 to 2.0.
    j.player->play();
    j.world.engine.step(1.0);
    EXPECT_DOUBLE_EQ(j.player->time(), 2.0);
}

TEST(VideoPlayer, AMissingOrBrokenClipReportsAnErrorAndNeverStarts) {
    const auto broken = std::filesystem::temp_directory_path() / "qm-broken.video";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a player reads it.
    std::ofstream(broken) << R"({"length": -3})";
    const struct Case {
        const char* name;
        std::string url;
        std::string error;
    } cases[] = {
        {.name = "no clip", .url = "", .error = "No video clip"},
        {.name = "a missing file", .url = "/nonexistent/logo.video", .error = "Cannot open video '/nonexistent/logo.video'"},
        {.name = "a broken description", .url = broken.string(), .error = "length is missing or out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journaled j(nullptr);
        // Without a url the player keeps the null clip it was built with, which is the first case.
        if (!c.url.empty())
            j.player->setUrl(c.url);
        j.player->play();
        j.world.engine.runFrames(5, 0.5);
        // One entry after five frames shows that a failed player neither tries again by itself nor
        // reports prepared or started.
        ASSERT_EQ(j.events.size(), 1u);
        EXPECT_NE(j.events[0].find(c.error), std::string::npos) << j.events[0];
        EXPECT_FALSE(j.player->isPlaying());
    }
    std::filesystem::remove(broken);
}

TEST(VideoPlayer, KeepsItsCameraAndRenderMode) {
    Journaled j(threeSeconds());
    j.player->setTargetCamera(&Camera::main());
    j.player->setRenderMode(VideoRenderMode::CameraNearPlane);
    EXPECT_EQ(j.player->targetCamera(), &Camera::main());
    EXPECT_EQ(j.player->renderMode(), VideoRenderMode::CameraNearPlane);
    // The copy takes this setting over, and its awake() then calls play().
    j.player->setPlayOnAwake(true);
    GameObject* copy = j.world.engine.instantiate(j.player->gameObject());
    auto* other = copy->getComponent<VideoPlayer>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->renderMode(), VideoRenderMode::CameraNearPlane);
    // Compares pointers: the copy shares the same clip object.
    EXPECT_EQ(other->clip(), j.player->clip());
    j.world.engine.step(0.5);
    EXPECT_TRUE(other->isPlaying()) << "a copy with play on awake starts by itself";
}

}  // namespace
}  // namespace qm::engine
