/*
 * Checks the analytics client through what it leaves behind: lines in the data folder, events in
 * the engine's recorder and calls to its handlers. The fixture gives each test a data folder and
 * engine world and resets the process-wide client around it. The last two tests use the same
 * fixture for the attribution client and the URL opener, which report to the same log or recorder.
 */
#include "platform/analytics_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "platform/attribution_client.h"
#include "platform/call_log.h"
#include "platform/data_folder.h"
#include "platform/test_data_folder.h"
#include "platform/url_opener.h"

namespace qm::platform {
namespace {

// A missing file counts as no lines, and a line that is not valid JSON throws and so fails the
// test.
std::vector<nlohmann::json> lines(std::string_view file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(DataFolder::readFile(file).value_or(""));
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

struct AnalyticsClientTest : ::testing::Test {
    // Reset on both sides, because the client outlives a test: listeners, queued parameters or a
    // switched-off availability would otherwise reach the next one.
    void SetUp() override { AnalyticsClient::reset(); }
    void TearDown() override { AnalyticsClient::reset(); }
    TestDataFolder folder;
    engine::testing::TestWorld world;
};

TEST_F(AnalyticsClientTest, EachEventIsOneLineInTheFileAndTheRecorder) {
    auto* client = AnalyticsClient::instance();
    ASSERT_NE(client, nullptr);
    client->recordEvent("newPlayer", {{"platform", "ANDROID"}, {"testAccount", false}});
    client->recordEventWithTriggers("loadTime", {{"startGame", -1.0}});
    const auto events = lines(AnalyticsClient::FILE);
    ASSERT_EQ(events.size(), 2u);
    // nlohmann::json sorts its keys, so this compares contents and not the order in which they
    // were written.
    EXPECT_EQ(events[0], nlohmann::json::parse(
                             R"({"event":"newPlayer","params":{"platform":"ANDROID","testAccount":false}})"));
    EXPECT_EQ(events[1]["event"], "loadTime");
    EXPECT_EQ(world.engine.recorder().count("analytics event"), 2u);
}

TEST_F(AnalyticsClientTest, TriggersDeliverQueuedParametersOnlyToEventsThatRunThem) {
    auto* client = AnalyticsClient::instance();
    std::vector<std::string> got;
    client->setDefaultGameParameterHandler(
        [&](const AnalyticsClient::Parameters& p) { got.push_back(p.dump()); });
    client->queueTriggerParameters({{"experiment", "x"}});
    // A plain event must leave the queue alone, so the parameters are still there for the next
    // call.
    client->recordEvent("plain", AnalyticsClient::Parameters::object());
    EXPECT_TRUE(got.empty());
    client->recordEventWithTriggers("gameStarted", AnalyticsClient::Parameters::object());
    EXPECT_EQ(got, std::vector<std::string>{R"({"experiment":"x"})"});
    // The second event with triggers finds the queue empty, so the count stays at 1.
    client->recordEventWithTriggers("gameStarted", AnalyticsClient::Parameters::object());
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(AnalyticsClientTest, AThrowingHandlerIsLoggedAndTheEventStays) {
    auto* client = AnalyticsClient::instance();
    client->setDefaultGameParameterHandler(
        [](const AnalyticsClient::Parameters&) { throw std::runtime_error("bad"); });
    client->queueTriggerParameters({{"a", 1}});
    // Capturing begins before the event, since the handler's failure is logged during the call.
    engine::LogCapture log;
    client->recordEventWithTriggers("e", AnalyticsClient::Parameters::object());
    EXPECT_TRUE(log.contains("bad"));
    // The event's line is written before the handler runs, so the exception cannot cost it.
    EXPECT_EQ(lines(AnalyticsClient::FILE).size(), 1u);
}

TEST_F(AnalyticsClientTest, StartRunsTheSessionListenersAndKeepsTheUser) {
    auto* client = AnalyticsClient::instance();
    int configured = 0;
    client->addSessionConfiguredListener([&](bool) { ++configured; });
    client->startWithoutConfiguration();
    client->start("<configuration/>", "42");
    // One listener, two starts: both ways of starting run it.
    EXPECT_EQ(configured, 2);
    EXPECT_EQ(client->userId(), "42");
    const auto calls = lines(CallLog::FILE);
    ASSERT_EQ(calls.size(), 2u);
    // Index 0 is the bare start, so the call carrying the user is at index 1.
    EXPECT_EQ(calls[1]["call"], "start");
    EXPECT_EQ(calls[1]["args"]["userId"], "42");
}

TEST_F(AnalyticsClientTest, AnAbsentClientIsNull) {
    // TearDown makes the client available again for the tests that follow.
    AnalyticsClient::setAvailable(false);
    EXPECT_EQ(AnalyticsClient::instance(), nullptr);
}

TEST_F(AnalyticsClientTest, TheAttributionKeyIsNeverWritten) {
    AttributionClient::init("SECRETKEY1234567890abc", "1234567");
    const std::string text = DataFolder::readFile(CallLog::FILE).value_or("");
    // Only the letters at the front of the key are searched for, because its digits also contain
    // the app id, which must be in the log.
    EXPECT_EQ(text.find("SECRETKEY"), std::string::npos) << text;
    // Shows that the call was logged at all; an empty file would pass the check above.
    EXPECT_NE(text.find("1234567"), std::string::npos);
}

TEST_F(AnalyticsClientTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {.url = "https://example.org/tos", .opened = true},
        {.url = "HTTP://example.org", .opened = true},
        {.url = "market://details?id=x", .opened = true},
        {.url = "file:///etc/passwd", .opened = false},
        {.url = "javascript:alert(1)", .opened = false},
        {.url = "https://", .opened = false},
        {.url = "", .opened = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The recorder keeps counting across the cases, so each one compares with the count just
        // before it. A refused address must add no event.
        const auto before = world.engine.recorder().count("url.open");
        EXPECT_EQ(UrlOpener::open(c.url), c.opened);
        EXPECT_EQ(world.engine.recorder().count("url.open") - before, c.opened ? 1u : 0u);
    }
}

}  // namespace
}  // namespace qm::platform
