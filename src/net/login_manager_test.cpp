#include "net/login_manager.h"

#include <gtest/gtest.h>

#include "core/user/user_login_status.h"
#include "net/session_test_support.h"

namespace qm {
namespace {

using nlohmann::json;
using testing::TestGameServer;

class LoginManagerTest : public testing::SessionTest {
  protected:
    const std::vector<std::string> events{
        "LOGIN_INITIALIZED", "LOGIN_AUTHENTICATED",         "LOGIN_SUCCESS",
        "LOGIN_FAILED",      "WS_RECONNECT_TO_GAME_FAILED", "WS_SIGN_OUT"};
    LoginManager& manager() { return session->loginManager(); }
    std::size_t count(const std::string& name) const {
        const auto names = postedNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(LoginManagerTest, AGuestIsAuthenticatedFirstAndLoggedInOnceItsFullStatusArrives) {
    // The server holds the status back until the test sends it.
    server.onRequest("login", [](const TestGameServer::Request& r) {
        return std::vector<std::string>{TestGameServer::replyTo(
            r, {{"name", "Guest 1001"}, {"token", "t-1"}, {"playerId", "1001"}})};
    });
    startSession(events);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(pump([&] { return lastPosted("LOGIN_INITIALIZED") != nullptr; }));
    EXPECT_EQ(std::any_cast<LoginManagerStatus>(lastPosted("LOGIN_INITIALIZED")->argument),
              LoginManagerStatus::NOT_LOGGED_IN);
    EXPECT_TRUE(framesNamed("login").empty());

    manager().doGuestLogin(false);
    const std::string uid = prefs->GetString("guest_space_uid_");
    EXPECT_EQ(prefs->GetString("guest_provider_"), "android");
    ASSERT_TRUE(pump([&] { return count("LOGIN_AUTHENTICATED") == 1; }));
    const auto sent = framesNamed("login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("uid", ""), uid);

    EXPECT_TRUE(manager().isLoggedIn(false));
    EXPECT_EQ(manager().status, LoginManagerStatus::LOGGING_IN);
    EXPECT_EQ(session->ws()->messageLevel(), WSMessageLevel::USER);
    EXPECT_EQ(count("LOGIN_AUTHENTICATED"), 1u);
    EXPECT_EQ(count("LOGIN_SUCCESS"), 0u);

    TestGameServer::Account account;
    account.id = 1001;
    account.nickname = "Guest 1001";
    account.token = "t-2";
    server.push(TestGameServer::statusFrame("userLoginResult",
                                            TestGameServer::fullStatusFor(account), true));
    ASSERT_TRUE(pump([&] { return count("LOGIN_SUCCESS") == 1; }));
    EXPECT_EQ(manager().status, LoginManagerStatus::LOGGED_IN);
    EXPECT_EQ(prefs->GetString("lastUserName_"), "Guest 1001");
    EXPECT_EQ(prefs->GetString("token-p_"), "t-2");
    EXPECT_EQ(prefs->GetString("uid_"), "1001");
    ASSERT_NE(session->GetData<UserLoginStatus>(), nullptr);
    EXPECT_EQ(session->GetData<UserResources>()->getGold(), 250);
    EXPECT_FALSE(log.contains("t-2"));
    EXPECT_FALSE(log.contains(uid));
}

TEST_F(LoginManagerTest, FailedTokenLoginsPostTheFailureAndOnlyAnUnknownSecretForgetsTheLogin) {
    int hidden = 0;
    SessionHooks::current().hideLoadingPopup = [&] { ++hidden; };
    struct Case {
        int code;
        bool forgets;
        std::size_t reconnectEvents;
    } cases[] = {{25, false, 1}, {12, false, 0}, {7, true, 0}};
    int code = 0;
    server.onRequest("login", [&code](const TestGameServer::Request& r) {
        return std::vector<std::string>{TestGameServer::failureTo(r, "Refused", code)};
    });
    GameSession::setServiceInit("CheckClientVersionService", [](NodeConnector&) {});
    startSession(events);
    ASSERT_TRUE(connect());
    for (const auto& c : cases) {
        posted.clear();
        UserPrefs::SetString("lastUserName", "Old");
        code = c.code;
        manager().doTokenLogin("stale");
        ASSERT_TRUE(pump([&] { return lastPosted("LOGIN_FAILED") != nullptr; })) << c.code;
        const auto data = std::any_cast<ServiceErrorData>(lastPosted("LOGIN_FAILED")->argument);
        EXPECT_EQ(data.code, c.code);
        EXPECT_EQ(data.error, "Refused");
        EXPECT_EQ(manager().status, LoginManagerStatus::NOT_LOGGED_IN);
        EXPECT_EQ(prefs->HasKey("token-p_"), !c.forgets) << c.code;
        EXPECT_EQ(prefs->HasKey("lastUserName_"), !c.forgets) << c.code;
        EXPECT_EQ(count("WS_RECONNECT_TO_GAME_FAILED"), c.reconnectEvents) << c.code;
    }
    EXPECT_EQ(hidden, 3);
    // The stale token is tried once only: after the refusal with 7 a fresh start asks for a guest.
    manager().init();
    EXPECT_EQ(std::any_cast<LoginManagerStatus>(lastPosted("LOGIN_INITIALIZED")->argument),
              LoginManagerStatus::NOT_LOGGED_IN);
}

TEST_F(LoginManagerTest, ALoginAskedToReloadReloadsAndAnImportedGuestForgetsItsIdentity) {
    int reloads = 0;
    SessionHooks::current().loadMainScene = [&] { ++reloads; };
    server.onRequest("login", [](const TestGameServer::Request& r) {
        TestGameServer::Account account;
        account.id = 5;
        account.nickname = "Imported";
        json status = TestGameServer::fullStatusFor(account);
        status["status"] = "GUEST_IMPORTED";
        return std::vector<std::string>{
            TestGameServer::replyTo(r, {{"playerId", "5"}}),
            TestGameServer::statusFrame("userLoginResult", status, true)};
    });
    startSession(events);
    ASSERT_TRUE(connect());
    manager().doGuestLogin(true);
    ASSERT_TRUE(pump([&] { return manager().status == LoginManagerStatus::LOGGED_IN; }));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(count("LOGIN_SUCCESS"), 0u);
    EXPECT_FALSE(manager().reloadOnLogin);
    EXPECT_FALSE(prefs->HasKey("guest_space_uid_"));
    EXPECT_FALSE(prefs->HasKey("guest_provider_"));
    EXPECT_EQ(prefs->GetString("uid_"), "5");
}

TEST_F(LoginManagerTest, ASignUpAskedWhileLoggedOutWaitsForAGuestLogin) {
    std::vector<std::string> signUps;
    AccountRequests::current().signUp = [&](const std::string& n, const std::string& e,
                                            const std::string& p) {
        signUps.push_back(n + "|" + e + "|" + p);
    };
    startSession(events);
    ASSERT_TRUE(connect());
    manager().signUp("Rowan", "r@x.io", "secret1");
    EXPECT_TRUE(signUps.empty());
    ASSERT_TRUE(pump([&] { return manager().status == LoginManagerStatus::LOGGED_IN; }));
    EXPECT_EQ(signUps, std::vector<std::string>{"Rowan|r@x.io|secret1"});
    EXPECT_EQ(count("LOGIN_SUCCESS"), 0u);
    EXPECT_FALSE(manager()._signUpData);

    manager().signUp("Rowan", "r@x.io", "secret2");
    EXPECT_EQ(signUps.size(), 2u);
}

TEST_F(LoginManagerTest, SigningOutAGuestSendsLogoutOnlyAndClosesSignOutEachTime) {
    std::vector<std::string> unlinks;
    AccountRequests::current().unlinkUID = [&](const std::string& p) { unlinks.push_back(p); };
    int reloads = 0;
    SessionHooks::current().loadMainScene = [&] { ++reloads; };
    GameSession::setServiceInit("CheckClientVersionService", [](NodeConnector&) {});
    startSession(events);
    ASSERT_TRUE(connect());
    manager().doGuestLogin(false);
    ASSERT_TRUE(pump([&] { return count("LOGIN_SUCCESS") == 1; }));
    EXPECT_TRUE(session->ExistData<WSUser>());

    // Two closes in a row: both sign out, only the first had a user to name.
    server.closeAll(1000, "bye");
    ASSERT_TRUE(pump([&] { return count("WS_SIGN_OUT") == 1; }));
    // The server's close is retried after a wait of game time.
    ASSERT_TRUE(pump([&] { return session->ws()->state() == ConnectorState::CONNECTED; }, 0.1));
    ASSERT_TRUE(connect());
    server.closeAll(1000, "bye");
    ASSERT_TRUE(pump([&] { return count("WS_SIGN_OUT") == 2; }));
    EXPECT_EQ(std::any_cast<SignOutNotification>(lastPosted("WS_SIGN_OUT")->argument).reason,
              "Connection closed");
    std::size_t named = 0;
    for (const auto& line : log.lines())
        named += line.find("Signed out of user Guest 1001(1001)") != std::string::npos;
    EXPECT_EQ(named, 1u);
    EXPECT_FALSE(manager().isLoggedIn(false));
    EXPECT_FALSE(session->ExistData<WSUser>());
    EXPECT_EQ(session->ws()->messageLevel(), WSMessageLevel::GUEST);

    ASSERT_TRUE(pump([&] { return session->ws()->state() == ConnectorState::CONNECTED; }, 0.1));
    ASSERT_TRUE(connect());
    const std::size_t before = server.receivedCount();
    manager().signOut();
    ASSERT_TRUE(settle(before + 1));
    const auto logout = framesNamed("logout");
    ASSERT_EQ(logout.size(), 1u);
    EXPECT_FALSE(logout[0].contains("id"));
    EXPECT_TRUE(unlinks.empty());
    EXPECT_EQ(std::any_cast<SignOutNotification>(lastPosted("WS_SIGN_OUT")->argument).reason,
              "logout");
    EXPECT_EQ(manager().status, LoginManagerStatus::NOT_LOGGED_IN);
    EXPECT_EQ(prefs->GetString("token-p_", "absent"), "");
    EXPECT_FALSE(prefs->HasKey("lastUserName_"));
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace qm
