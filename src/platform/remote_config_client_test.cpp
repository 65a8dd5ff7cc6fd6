/*
 * Drives the client through its data-folder file and a stepped engine clock. The fixture's helper
 * does a full fetch, checks that the same frame brings nothing, then steps and polls and returns
 * the origins heard. The tests cover good, missing, broken and unanswered files, and the order of
 * several fetches.
 */
#include "platform/remote_config_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "platform/data_folder.h"
#include "platform/test_data_folder.h"

namespace qm::platform {
namespace {

struct RemoteConfigClientTest : ::testing::Test {
    // The client lives as long as the process, so it is dropped on both sides of a test to keep
    // values and listeners from leaking into another.
    void SetUp() override { RemoteConfigClient::reset(); }
    void TearDown() override { RemoteConfigClient::reset(); }

    std::vector<int> fetchAndAnswer(int frames = 1) {
        std::vector<int> origins;
        auto& client = RemoteConfigClient::instance();
        const int token =
            client.addListener([&](const RemoteConfigClient::Response& r) { origins.push_back(r.origin); });
        client.fetch(nlohmann::ordered_json::object(), nlohmann::ordered_json::object());
        client.poll();  // same frame: not yet
        EXPECT_TRUE(origins.empty());
        for (int i = 0; i < frames; ++i) {
            // Stepping the engine moves the frame count on; without it poll() would keep holding
            // the answer back.
            world.engine.step(1.0 / 60);
            client.poll();
        }
        // The listener refers to the local `origins`, so it must be gone before this function
        // returns.
        client.removeListener(token);
        return origins;
    }

    TestDataFolder folder;
    engine::testing::TestWorld world;
};

TEST_F(RemoteConfigClientTest, AnswersFromTheFileOnTheNextFrame) {
    ASSERT_TRUE(DataFolder::writeFile(
        RemoteConfigClient::FILE,
        R"({"origin": 2, "values": {"EnableRateUs": true, "TestMessage": "hi", "n": 3},
            "assignmentId": "a-7"})"));
    EXPECT_EQ(fetchAndAnswer(), std::vector<int>{2});
    auto& client = RemoteConfigClient::instance();
    EXPECT_TRUE(client.getBool("EnableRateUs").value);
    EXPECT_EQ(client.getString("TestMessage").value, "hi");
    EXPECT_EQ(client.assignmentId(), "a-7");
    // "n" holds 3, so asking for a bool finds the key but reports the type, unlike the absent key
    // below.
    const auto wrong = client.getBool("n");
    EXPECT_TRUE(wrong.found);
    EXPECT_TRUE(wrong.wrongType);
    EXPECT_FALSE(client.getBool("absent").found);
    EXPECT_FALSE(client.hasKey("absent"));
}

TEST_F(RemoteConfigClientTest, WithoutAFileTheDefaultsAnswer) {
    EXPECT_EQ(fetchAndAnswer(), std::vector<int>{0});
    EXPECT_FALSE(RemoteConfigClient::instance().hasKey("EnableRateUs"));
}

TEST_F(RemoteConfigClientTest, ABrokenFileAnswersTheDefaultsWithOneLine) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {.name = "not JSON", .text = "{origin"},
        {.name = "origin not a number", .text = R"({"origin": "2", "values": {"a": true}})"},
        {.name = "values not an object", .text = R"({"origin": 2, "values": [1]})"},
        {.name = "a list", .text = "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no values held, so the check on "a" speaks for this file alone.
        RemoteConfigClient::reset();
        ASSERT_TRUE(DataFolder::writeFile(RemoteConfigClient::FILE, c.text));
        engine::LogCapture log;
        EXPECT_EQ(fetchAndAnswer(), std::vector<int>{0});
        EXPECT_EQ(log.size(), 1u);
        // The second case has a valid "values" beside its bad origin; taking the good half would
        // make "a" appear here.
        EXPECT_FALSE(RemoteConfigClient::instance().hasKey("a"));
    }
}

TEST_F(RemoteConfigClientTest, NoAnswerIsNeverAnswered) {
    ASSERT_TRUE(DataFolder::writeFile(RemoteConfigClient::FILE, R"({"noAnswer": true})"));
    // Five frames rather than one, to show that the answer is not just late. The queue is empty
    // because such a fetch is not queued at all.
    EXPECT_TRUE(fetchAndAnswer(5).empty());
    EXPECT_EQ(RemoteConfigClient::instance().pendingAnswers(), 0u);
}

TEST_F(RemoteConfigClientTest, EachFetchIsAnsweredOnceInOrder) {
    auto& client = RemoteConfigClient::instance();
    std::vector<int> origins;
    client.addListener([&](const RemoteConfigClient::Response& r) { origins.push_back(r.origin); });
    ASSERT_TRUE(DataFolder::writeFile(RemoteConfigClient::FILE, R"({"origin": 1})"));
    client.fetch({}, {});
    // Rewriting the file between two fetches of one frame shows that each keeps what it read when
    // it was asked.
    ASSERT_TRUE(DataFolder::writeFile(RemoteConfigClient::FILE, R"({"origin": 2})"));
    client.fetch({}, {});
    EXPECT_EQ(client.pendingAnswers(), 2u);
    world.engine.step(1.0 / 60);
    client.poll();
    // Both answers went out in the first poll; a second in the same frame must not repeat them.
    client.poll();
    EXPECT_EQ(origins, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace qm::platform
