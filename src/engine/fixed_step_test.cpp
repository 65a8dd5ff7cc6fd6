// Fixed steps: one per whole fixed delta of game time, before the start step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::engine {
namespace {

// Keeps the fixed time seen by each call besides the count, so a test can check which moments of
// game time the steps stood for as well as how many ran.
struct FixedCounter : Component {
    int fixedSteps = 0;
    std::vector<double> fixedTimes;
    void fixedUpdate() override {
        ++fixedSteps;
        fixedTimes.push_back(Time::fixedTime());
    }
};

TEST(FixedStep, OnePerWholeFixedDeltaOfGameTime) {
    struct Case {
        const char* name;
        double fixedDelta;
        double dt;
        double timeScale;
        int frames;
        int steps;
    };
    // Steps follow the scaled game time summed over the frames, not each frame alone. In the first
    // case, frame one reaches 0.05 and runs the steps at 0.02 and 0.04; the 0.01 left over carries
    // on, so frame two reaches 0.10 and runs 0.06, 0.08 and 0.10, five in all.
    const Case cases[] = {
        {.name = "0.05 s frames at 0.02: 2, then 3",
         .fixedDelta = 0.02,
         .dt = 0.05,
         .timeScale = 1.0,
         .frames = 2,
         .steps = 5},
        {.name = "frames shorter than a step",
         .fixedDelta = 0.1,
         .dt = 0.025,
         .timeScale = 1.0,
         .frames = 8,
         .steps = 2},
        {.name = "half time scale halves them",
         .fixedDelta = 0.02,
         .dt = 0.1,
         .timeScale = 0.5,
         .frames = 2,
         .steps = 5},
        {.name = "time scale 0 runs none",
         .fixedDelta = 0.02,
         .dt = 0.1,
         .timeScale = 0.0,
         .frames = 3,
         .steps = 0},
        {.name = "a long frame runs at most the cap",
         .fixedDelta = 0.02,
         .dt = 1.0,
         .timeScale = 1.0,
         .frames = 1,
         .steps = Engine::kMaxFixedSteps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestWorld w;
        w.engine.setFixedDeltaTime(c.fixedDelta);
        w.engine.setTimeScale(c.timeScale);
        auto* counter = w.engine.createObject("Physics")->addComponent<FixedCounter>();
        // Fixed steps come before the start step within a frame, so a component started in the
        // first measured frame would miss that frame's steps. A delta of 0 starts it without
        // adding game time.
        w.engine.step(0.0);  // starts it
        w.engine.runFrames(c.frames, c.dt);
        EXPECT_EQ(counter->fixedSteps, c.steps);
    }
}

TEST(FixedStep, ALongFrameIsNotCaughtUpLater) {
    testing::TestWorld w;
    auto* counter = w.engine.createObject("Physics")->addComponent<FixedCounter>();
    w.engine.step(0.0);
    w.engine.step(1.0);
    // One second holds 50 steps of 0.02 but only 10 run. Fixed time still ends at 1.0, so the
    // other 40 are dropped rather than owed, and the next 0.02 frame runs a single step at 1.02.
    EXPECT_NEAR(w.engine.fixedTime(), 1.0, 1e-9);
    w.engine.step(0.02);
    EXPECT_EQ(counter->fixedSteps, Engine::kMaxFixedSteps + 1);
    EXPECT_NEAR(counter->fixedTimes.back(), 1.02, 1e-9);
}

TEST(FixedStep, TheWaitResumesAtEachFixedStep) {
    testing::TestWorld w;
    auto* host = w.engine.createObject("Host")->addComponent<FixedCounter>();
    std::vector<std::uint64_t> frames;
    host->startTask([&]() -> Task {
        for (int i = 0; i < 4; ++i) {
            co_await fixedStep();
            frames.push_back(Time::frameCount());
        }
    });
    w.engine.step(0.01);  // no fixed step yet
    w.engine.step(0.05);  // game time 0.06: steps at 0.02, 0.04 and 0.06
    w.engine.step(0.02);  // 0.08
    // Awaiting again inside a fixed step waits for the following one, even within the same frame:
    // three resumes fall in frame 2 and the fourth in frame 3.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 2, 2, 3}));
}

TEST(FixedStep, ABadFixedDeltaIsRefused) {
    testing::TestWorld w;
    for (double bad : {0.0, -0.02, std::nan(""), std::numeric_limits<double>::infinity()}) {
        LogCapture log;
        w.engine.setFixedDeltaTime(bad);
        EXPECT_TRUE(log.contains("Fixed delta time must be"));
        EXPECT_DOUBLE_EQ(Time::fixedDeltaTime(), 0.02);
    }
    // The static facade acts on the current engine, which is this world's.
    Time::setFixedDeltaTime(0.1);
    EXPECT_DOUBLE_EQ(Time::fixedDeltaTime(), 0.1);
    w.engine.reset();
    EXPECT_DOUBLE_EQ(Time::fixedDeltaTime(), 0.02);
}

}  // namespace
}  // namespace qm::engine
