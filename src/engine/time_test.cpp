/*
 * Checks the engine's static services (time, random numbers, input, screen, recorder) and how
 * engines nest. Each test first builds a TestWorld, whose engine becomes the current one that the
 * static calls reach. Time moves only when a test steps the engine or ticks the manual clock, so
 * expected values are exact sums. Input and frame numbers likewise change at a step, which makes
 * the order of calls part of what is tested.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::engine {
namespace {

using testing::TestWorld;

TEST(Time, FrameValuesComeFromTheOneClock) {
    TestWorld w;
    w.clock.setUtcMilliseconds(1'000'000);
    EXPECT_EQ(Time::frameCount(), 0u);
    w.engine.step(0.5);
    // The new scale applies from the next step: that frame lasts 0.25 * 0.5 = 0.125, and scaled
    // time becomes 0.5 + 0.125 = 0.625.
    w.engine.setTimeScale(0.5);
    w.engine.step(0.25);
    EXPECT_EQ(Time::frameCount(), 2u);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(Time::time(), 0.625);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.75);
    w.clock.tick(1.0);  // between frames: only the live values move
    // Both steps and the tick count here: 0.5 + 0.25 + 1.0 = 1.75 s, which is also the 1750 ms
    // added to the wall clock.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.75);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.75);
    EXPECT_EQ(Time::utcNowMilliseconds(), 1'001'750);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(Time::now().time_since_epoch())
                  .count(),
              1'001'750);

    LogCapture log;
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        w.engine.setTimeScale(bad);
    // The earlier 0.5 survives all three refused values, and each refusal logs one error.
    EXPECT_EQ(Time::timeScale(), 0.5);
    EXPECT_EQ(log.size(), 3u);
}

TEST(Random, SeededRangesFollowTheirBounds) {
    TestWorld w;
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::range(0, 1000));
    // Seeding again with the same number must replay the same sequence.
    Random::seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::range(0, 1000), first[static_cast<std::size_t>(i)]);

    struct Case {
        int min, max, low, high;  // every value in [low, high] must appear, nothing else
    };
    // The integer maximum is excluded, also when the bounds are reversed: 5 down to 2 yields 3, 4
    // and 5. Equal bounds return that value.
    for (const Case& k :
         {Case{0, 5, 0, 4}, Case{-3, 2, -3, 1}, Case{7, 7, 7, 7}, Case{5, 2, 3, 5}}) {
        std::set<int> seen;
        // With at most five possible values, 500 draws leave practically no chance of missing one.
        for (int i = 0; i < 500; ++i)
            seen.insert(Random::range(k.min, k.max));
        EXPECT_EQ(*seen.begin(), k.low) << k.min << ".." << k.max;
        EXPECT_EQ(*seen.rbegin(), k.high) << k.min << ".." << k.max;
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(k.high - k.low + 1));
    }
    // Equal bounds at the lowest int guard against computing max - 1, which would overflow.
    EXPECT_EQ(Random::range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
              std::numeric_limits<int>::min());
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        // Unlike the integer form, the float range may return its upper bound.
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_EQ(Random::range(3.f, 3.f), 3.f);
}

TEST(Input, SampledKeysLastOneFrameAsPressedAndStayHeld) {
    TestWorld w;
    Keyboard& keys = Input::keyboard();
    keys.press(KeyCode::Escape);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));  // nothing until the frame samples
    w.engine.step(0.1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    // No new press arrives, so the second frame drops the pressed state but keeps the key held.
    w.engine.step(0.1);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    keys.release(KeyCode::Escape);
    keys.press(KeyCode::Return);
    keys.release(KeyCode::Return);  // a tap between two frames still shows as pressed
    w.engine.step(0.1);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Return));
    // Escape was released and Return's tap is over, so nothing is held although Return still
    // counts as pressed in this frame.
    EXPECT_FALSE(Input::anyKey());
    // A code outside the known keys and None must both be ignored.
    keys.press(static_cast<KeyCode>(9999));
    keys.press(KeyCode::None);
    w.engine.step(0.1);
    EXPECT_FALSE(Input::anyKey());
}

TEST(Screen, SafeAreaFollowsTheScreenUntilSet) {
    TestWorld w;
    Screen::setSize(1280, 720);
    EXPECT_EQ(Screen::safeArea(), (Rect{0.f, 0.f, 1280.f, 720.f}));
    Screen::setSafeArea({0.f, 40.f, 1280.f, 640.f});
    // Sizes below 1 are raised to 1, and a safe area set explicitly no longer follows the screen.
    Screen::setSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::safeArea(), (Rect{0.f, 40.f, 1280.f, 640.f}));
}

TEST(Recorder, KeepsNamedEventsInOrderWithTheirFrame) {
    TestWorld w;
    // Recorded before any step, so this event carries frame 0; the later ones carry frame 1.
    Recorder::current().record("sound", "click");
    w.engine.step(0.1);
    Recorder::current().record("toast", "Saved");
    Recorder::current().record("sound", "whoosh");
    auto& r = w.engine.recorder();
    EXPECT_EQ(r.count("sound"), 2u);
    ASSERT_NE(r.last("sound"), nullptr);
    EXPECT_EQ(r.last("sound")->payload, "whoosh");
    EXPECT_EQ(r.last("sound")->frame, 1u);
    EXPECT_EQ(r.eventsNamed("sound").front().frame, 0u);
    EXPECT_EQ(r.last("video"), nullptr);
}

TEST(EngineContext, NestedEnginesRestoreThePreviousOne) {
    TestWorld outer;
    outer.engine.step(0.1);
    {
        // The inner engine is current only while this object lives, and it counts its own frames
        // from 0.
        TestWorld inner;
        EXPECT_EQ(&Engine::current(), &inner.engine);
        EXPECT_EQ(Time::frameCount(), 0u);
    }
    EXPECT_EQ(&Engine::current(), &outer.engine);
    EXPECT_EQ(Time::frameCount(), 1u);

    outer.engine.createObject("A")->addComponent<testing::Probe>(outer.journal);
    outer.engine.setTimeScale(0.5);
    // A reset destroys the objects, with their onDestroy calls, and puts frame count and time
    // scale back to their defaults; one scene remains.
    outer.engine.reset();
    EXPECT_EQ(outer.journal.back(), "A.onDestroy");
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1.0);
    EXPECT_EQ(outer.engine.findObject("A"), nullptr);
    EXPECT_EQ(outer.engine.sceneCount(), 1u);

    Engine given(std::make_unique<ManualClock>());
    given.step(0.5);  // steps its own manual clock
    EXPECT_DOUBLE_EQ(given.time(), 0.5);
}

}  // namespace
}  // namespace qm::engine
