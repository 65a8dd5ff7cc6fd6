// The touch counter logs when the first finger lands and when the last leaves, nothing between.
#include "devtools/testscene/test_mouse_out.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// Walks one probe through a scripted row of touches and compares the full list of count lines
// after each step. The list grows over the whole test, so a row that repeats the lines of the row
// before asserts that nothing new was logged.
TEST(TestMouseOut, LogsOnlyTheFirstFingerDownAndTheLastUp) {
    engine::testing::TestWorld world;
    engine::LogCapture log;
    auto* probe = world.engine.createObject("Probe")->addComponent<TestMouseOut>();
    auto& pointer = engine::Input::pointer();
    // Keeps the count lines only, so other messages in the log cannot upset the comparison.
    const auto counted = [&log] {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            if (line.starts_with("Count touches:"))
                out.push_back(line);
        return out;
    };
    const struct {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> logged;
    } steps[] = {
        {"nothing on the screen", [] {}, {}},
        {"a first finger",
         [&] {
             pointer.touchDown(1, {10.f, 10.f});
         },
         {"Count touches:1"}},
        {"a second finger",
         [&] {
             // The count is above zero before and after this finger, so no "Count touches:2" is
             // expected.
             pointer.touchDown(2, {20.f, 20.f});
         },
         {"Count touches:1"}},
        {"one of two leaves", [&] { pointer.touchUp(1); }, {"Count touches:1"}},
        {"the last leaves", [&] { pointer.touchUp(2); }, {"Count touches:1", "Count touches:0"}},
        {"none again", [] {}, {"Count touches:1", "Count touches:0"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        world.engine.step(1.0 / 60);
        // A second frame with the same touches shows that an unchanged count is not logged again.
        world.engine.step(1.0 / 60);
        EXPECT_EQ(counted(), s.logged);
    }
    EXPECT_FALSE(probe->_isTouching);
    probe->touch.phase = engine::TouchPhase::Ended;
    EXPECT_TRUE(probe->hasTouchEnded());
}

}  // namespace
}  // namespace qm
