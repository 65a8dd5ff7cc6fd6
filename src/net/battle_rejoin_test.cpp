// A login that asks to rejoin a game ("reconnect":true) against the local server: it rejoins
// while the server plays a battle for the account, and fails with 25 otherwise.
#include <gtest/gtest.h>

#include "net/session_test_support.h"

namespace qm {
namespace {

using testing::TestGameServer;

class BattleRejoinTest : public testing::SessionTest {};

TEST_F(BattleRejoinTest, AReconnectLoginRejoinsOnlyWhileTheServerPlaysABattle) {
    struct Case {
        const char* name;
        bool battleRunning;
        const char* event;
        std::vector<int> polls;  // the "lastSequenceNumber" of each poll sent
    };
    const Case cases[] = {
        {.name = "a battle runs: the moves missed are polled for at once",
         .battleRunning = true,
         .event = "LOGIN_SUCCESS",
         .polls = {6}},
        {.name = "no battle runs",
         .battleRunning = false,
         .event = "WS_RECONNECT_TO_GAME_FAILED",
         .polls = {}},
    };
    startSession({"LOGIN_SUCCESS", "WS_RECONNECT_TO_GAME_FAILED"});
    ASSERT_TRUE(connect());
    session->loginManager().doGuestLogin(false);
    ASSERT_TRUE(pump([&] { return lastPosted("LOGIN_SUCCESS") != nullptr; }));
    const std::string token = server.accounts().at(0).token;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        const bool running = c.battleRunning;
        server.setReconnectAllowed([running] { return running; });
        // A game in progress makes the login ask to rejoin it.
        auto game = std::make_shared<WSGame>();
        game->currentSequenceNumber = 6;
        session->wsController()->game = game;
        DataStore::session().UpdateOrAddData(game);
        const std::size_t pollsBefore = framesNamed("pollGameMessages").size();
        session->loginManager().doTokenLogin(token);
        ASSERT_TRUE(pump([&] { return lastPosted(c.event) != nullptr; }));
        const auto logins = framesNamed("login");
        ASSERT_FALSE(logins.empty());
        EXPECT_EQ(logins.back().value("reconnect", false), true);
        TestGameServer::waitUntil(
            [&] { return framesNamed("pollGameMessages").size() >= pollsBefore + c.polls.size(); });
        std::vector<int> polls;
        const auto pollFrames = framesNamed("pollGameMessages");
        for (std::size_t i = pollsBefore; i < pollFrames.size(); ++i)
            polls.push_back(pollFrames[i].value("lastSequenceNumber", -1));
        EXPECT_EQ(polls, c.polls);
    }
    server.setReconnectAllowed(nullptr);
}

}  // namespace
}  // namespace qm
