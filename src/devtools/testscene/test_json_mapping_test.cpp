// The mapping probe logs the resources it read from both texts; an unreadable text is an error
// line, not an exception.
#include "devtools/testscene/test_json_mapping.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// The helper builds a world and a fresh probe, sets both texts before the first frame so that
// start() finds them, steps once and returns the captured lines by value, since the capture and
// the world end with the call. The tests then check those lines by position.
std::vector<std::string> run(const std::string& first, const std::string& second) {
    engine::testing::TestWorld world;
    engine::LogCapture log;
    auto* probe = world.engine.createObject("Probe")->addComponent<TestJsonMapping>();
    probe->jsonString = first;
    probe->jsonString2 = second;
    world.engine.step(1.0 / 60);
    return log.lines();
}

TEST(TestJsonMapping, LogsEachResourceOfBothTexts) {
    const auto lines = run(R"({"user": "u1", "resources": {"Gold": 10, "Shards": 3}})",
                           R"({"userResources": {"resources": {"Emeralds": 7}}})");
    // Two lines for the first text, one for each of its two resources and two for the second text.
    // The assertion ends the test here if any is missing, before the indexing below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].starts_with("UR: {")) << lines[0];
    EXPECT_NE(lines[0].find("\"Gold\":10"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "UR.resources: {Gold: 10, Shards: 3}");
    EXPECT_EQ(lines[2], "\t--> Gold\t10");
    EXPECT_EQ(lines[3], "\t--> Shards\t3");
    EXPECT_NE(lines[4].find("\"Emeralds\":7"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "2UR.resources: {Emeralds: 7}");
}

TEST(TestJsonMapping, AStatusWithoutResourcesAndABadTextAreLogged) {
    const auto none = run(R"({"resources": {}})", "{}");
    EXPECT_EQ(none.back(), "2UR.resources: null");
    const auto bad = run("not json", "{}");
    // The first text fails before anything is logged, so the error stands alone and the second
    // text is not reached.
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_TRUE(bad[0].starts_with("TestJsonMapping: ")) << bad[0];
}

}  // namespace
}  // namespace qm
