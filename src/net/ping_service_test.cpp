/*
 * Runs the ping exchange over a connected session: the test server pushes pings, pump waits for a
 * condition, and the frames the server received are searched for answers. The engine clock is
 * stepped by hand to test the inactivity limit.
 */
#include "net/ping_service.h"

#include <gtest/gtest.h>

#include "net/error_test_support.h"

namespace qm {
namespace {

using testing::ErrorTest;

class PingServiceTest : public ErrorTest {
  protected:
    // Collects from all frames the server has received so far, so the counts add up over a test.
    std::vector<std::string> pingResults() const {
        std::vector<std::string> out;
        for (const auto& frame : server.received())
            if (frame.find("pingResult") != std::string::npos)
                out.push_back(frame);
        return out;
    }
};

TEST_F(PingServiceTest, EveryPingIsAnsweredWithABarePingResultWhateverItsResult) {
    startSession();
    ASSERT_TRUE(connect());
    const char* pings[] = {
        R"({"message":"ping"})",
        R"({"message":"ping","result":"OK","resultCode":0})",
        R"({"message":"ping","result":"FAIL","resultCode":1})",
        R"({"message":"ping","result":7})",
    };
    // Cleared after connecting, so the log checks below cover only the pings and their answers.
    log.clear();
    for (const char* ping : pings)
        server.push(ping);
    ASSERT_TRUE(pump([&] { return pingResults().size() == std::size(pings); }));
    for (const auto& frame : pingResults())
        EXPECT_EQ(frame, R"({"message":"pingResult"})");
    EXPECT_FALSE(log.contains("pingResult"));
    EXPECT_FALSE(log.contains("\"ping\""));
    EXPECT_FALSE(popups->error());
}

TEST_F(PingServiceTest, UnansweredPingsStillKeepTheConnectionOpen) {
    PingService::answerPings = false;
    startSession();
    ASSERT_TRUE(connect());
    ASSERT_TRUE(pump([] { return CheckClientVersionService::hasFinishCheckingNewVersion(); }));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Three rounds add up to 150 s, far over the limit, while each gap stays under 60 s: only
        // the pings can keep the connection open.
        world.engine.step(50.0);
        server.sendPing();
        ASSERT_TRUE(pump([&] { return session->ws()->inactivity() < 1.0; }));
        EXPECT_TRUE(session->isConnected());
    }
    EXPECT_TRUE(pingResults().empty());
    // Without pings the connection closes after more than 60 s.
    world.engine.step(50.0);
    // This brings the silence to 61 s.
    world.engine.step(11.0);
    ASSERT_TRUE(pump([&] { return !session->isConnected(); }));
    // The switch is static and outlives the test, so it is set back here, before the ping that
    // must be answered.
    PingService::answerPings = true;
    ASSERT_TRUE(connect());
    server.sendPing();
    ASSERT_TRUE(pump([&] { return pingResults().size() == 1; }));
}

}  // namespace
}  // namespace qm
