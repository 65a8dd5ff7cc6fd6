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
    };
    const Case cases[] = {
        {.name = "a battle runs", .battleRunning = true, .event = "LOGIN_SUCCESS"},
        {.name = "no battle runs", .battleRunning = false, .event = "WS_RECONNECT_TO_GAME_FAILED"},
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
        session->wsController()->game = std::make_shared<WSGame>();
        session->loginManager().doTokenLogin(token);
        ASSERT_TRUE(pump([&] { return lastPosted(c.event) != nullptr; }));
        const auto logins = framesNamed("login");
        ASSERT_FALSE(logins.empty());
        EXPECT_EQ(logins.back().value("reconnect", false), true);
    }
    server.setReconnectAllowed(nullptr);
}

}  // namespace
}  // namespace qm
