/*
 * Drives a whole GameSession against a test server, with an engine whose frames and clock the
 * tests move by hand. The usual path is startSession(), connect() and often a guest login; then a
 * test changes something, lets frames run through pump() or step(), and looks at the session, at
 * the frames the server received and at what the hooks saw. Service callbacks must be set before
 * startSession(), because the session calls them as it starts.
 */
#include "net/game_session.h"

#include <gtest/gtest.h>

#include "core/user/user_login_status.h"
#include "net/check_client_version_service.h"
#include "net/session_test_support.h"

namespace qm {
namespace {

using testing::TestGameServer;

struct Note {
    int value = 0;
};

class GameSessionTest : public testing::SessionTest {
  protected:
    bool loggedIn() {
        return pump(
            [&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; });
    }
    // Needs an open connection, so callers connect() first. The login finishes some frames later,
    // which is why the result comes from loggedIn() and not from the call that starts it.
    bool loginAsGuest() {
        session->loginManager().doGuestLogin(false);
        return loggedIn();
    }
};

TEST_F(GameSessionTest, TheDataStoreAddsWithoutReplacingAndIgnoresAbsentRecords) {
    startSession();
    EXPECT_EQ(session->GetData<Note>(), nullptr);
    EXPECT_FALSE(session->RemoveData<Note>());
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(session->AddData<Note>(nullptr));
    EXPECT_TRUE(session->AddData(std::make_shared<Note>(Note{1})));
    EXPECT_FALSE(session->AddData(std::make_shared<Note>(Note{2})));
    EXPECT_EQ(session->GetData<Note>()->value, 1);
    session->UpdateOrAddData<Note>(nullptr);
    EXPECT_EQ(session->GetData<Note>()->value, 1);
    session->UpdateOrAddData(std::make_shared<Note>(Note{3}));
    EXPECT_EQ(session->GetData<Note>()->value, 3);
    EXPECT_TRUE(session->ExistData<Note>());
    EXPECT_TRUE(session->RemoveData<Note>());
    EXPECT_FALSE(session->ExistData<Note>());
}

TEST_F(GameSessionTest, ServicesRegisterInOrderAndLaterAreasReplaceTheirEntries) {
    std::vector<std::string> names;
    for (const auto& s : GameSession::services())
        names.push_back(s.name);
    // The whole list is compared in order, so a service that is added, removed or moved has to be
    // changed here too.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "CheckClientVersionService", "LoginService", "FriendsService",
                         "ChallengeService", "VerifyEmailService", "GameServerMessagesService",
                         "GameServerDisconnectedService", "GameMessageService", "BattleService",
                         "MarkCardSeenService", "ChatService", "PingService",
                         "ChangeUsernameService", "UserReviewService"}));
    std::vector<std::pair<std::string, NodeConnector*>> calls;
    // The two are set in the reverse of their registered order, so FriendsService can only be
    // called first if the session follows the registration and not the order of these calls.
    for (const char* name : {"UserReviewService", "FriendsService"})
        ASSERT_TRUE(GameSession::setServiceInit(
            name, [&calls, name](NodeConnector& c) { calls.emplace_back(name, &c); }));
    EXPECT_FALSE(GameSession::setServiceInit("NoSuchService", [](NodeConnector&) {}));
    startSession();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<std::string, NodeConnector*>{"FriendsService", session->ws()}));
    EXPECT_EQ(calls[1].first, "UserReviewService");
    // The login's standing handler is in place before the first frame can arrive.
    EXPECT_NE(session->ws()->handlerFor("userLoginResult"), nullptr);
}

TEST_F(GameSessionTest, TheSessionSurvivesSceneLoadsAndAdvancesTheConnectorEveryFrame) {
    world.engine.registerScene("Main", [](engine::Scene&) {});
    startSession();
    ASSERT_TRUE(connect());
    // The version check is answered first; its reply counts as activity.
    ASSERT_TRUE(pump([] { return CheckClientVersionService::hasFinishCheckingNewVersion(); }));
    // The counter is static and may already have moved, so it is compared with this reading. Four
    // frames of 0.5 s must add 4 to it and 2.0 s to the idle time.
    const auto frames = GameSession::frameCounter;
    const double idle = session->ws()->inactivity();
    for (int i = 0; i < 4; ++i)
        world.engine.step(0.5);
    EXPECT_EQ(GameSession::frameCounter, frames + 4);
    EXPECT_DOUBLE_EQ(session->ws()->inactivity(), idle + 2.0);

    GameSession* before = session;
    ASSERT_TRUE(world.engine.loadScene("Main"));
    // Frames of no length let the scene change happen without adding idle time.
    world.engine.step(0.0);
    world.engine.step(0.0);
    EXPECT_EQ(GameSession::Instance(), before);
    EXPECT_TRUE(session->isConnected());
    EXPECT_EQ(server.handshakes(), 1u);
}

TEST_F(GameSessionTest, AResetSessionEmptiesTheStoreAndReconnectsAndLogsInAgain) {
    startSession();
    ASSERT_TRUE(connect());
    ASSERT_TRUE(loginAsGuest());
    session->UpdateOrAddData(std::make_shared<Note>());
    session->resetSession();
    // No frame has run since resetSession(), so the call itself must have cleared the store and
    // the login status. The reconnect and the new login need the frames that loggedIn() pumps.
    EXPECT_FALSE(session->ExistData<Note>());
    EXPECT_FALSE(session->ExistData<UserLoginStatus>());
    EXPECT_EQ(session->loginManager().status, LoginManagerStatus::NOT_INITIALIZED);
    // No guest login is requested here: the session has to log in again by itself.
    ASSERT_TRUE(loggedIn());
    EXPECT_EQ(server.handshakes(), 2u);
    const auto logins = framesNamed("login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_TRUE(logins[1].contains("secret"));
}

TEST_F(GameSessionTest, ReturningToTheApplicationResetsAfterLongAbsencesOrDeadSockets) {
    int popups = 0;
    SessionHooks::current().showConnectivityPopup = [&] { ++popups; };
    startSession({"LOGIN_SUCCESS"});
    ASSERT_TRUE(connect());
    ASSERT_TRUE(loginAsGuest());
    const auto logins = [&] { return postedNames().size(); };

    // A live socket: only an hour away resets. A reset closes the connection, which opens the
    // connectivity popup twice (the return and the close), then reconnects and logs in again.
    struct Case {
        double away;
        bool reset;
    } live[] = {{29.0, false}, {30.0, false}, {3599.0, false}, {3600.0, true}};
    // The cases share one session and the popup count is never set back, so the case that resets
    // must stay last: before it the count is 0, after it 2. The pair 3599 and 3600 pins the limit
    // as inclusive.
    for (const auto& c : live) {
        const std::size_t before = logins();
        world.engine.setApplicationFocus(false);
        world.clock.tick(c.away);
        EXPECT_EQ(session->shouldResetGame(), c.reset) << c.away;
        world.engine.setApplicationFocus(true);
        if (c.reset) {
            ASSERT_TRUE(pump([&] { return logins() == before + 1; })) << c.away;
        }
        EXPECT_EQ(popups, c.reset ? 2 : 0) << c.away;
    }
    EXPECT_EQ(server.handshakes(), 2u);

    // A socket that died while away: 30 s are enough. No frame runs, so the connector has not
    // noticed yet. The next attempt is held under way by the server.
    server.setStallHandshakes(true);
    world.engine.setApplicationFocus(false);
    server.dropAll();
    ASSERT_TRUE(TestGameServer::waitUntil([&] { return !session->ws()->isAlive(); }));
    world.clock.tick(29.0);
    EXPECT_FALSE(session->shouldResetGame());
    world.clock.tick(1.0);
    world.engine.setApplicationFocus(true);
    ASSERT_TRUE(pump([&] { return session->ws()->isConnecting(); }));
    // Two from the hour-long absence and two more from this reset.
    EXPECT_EQ(popups, 4);

    // While connecting: a missing user resets, except on the login screen, where the attempt runs
    // on.
    bool loginScreen = false;
    // The hook reads the local by reference, so changing loginScreen is enough to enter or leave
    // the login screen.
    SessionHooks::current().isOnLoginScreen = [&] { return loginScreen; };
    EXPECT_TRUE(session->shouldResetGame());
    loginScreen = true;
    EXPECT_FALSE(session->shouldResetGame());
}

TEST_F(GameSessionTest, FailuresLeftToTheGlobalHandlingReachTheErrorManagerOnce) {
    std::vector<std::pair<GameErrors::ErrorCodes, std::string>> failures;
    SessionHooks::current().onGlobalError = [&](GameErrors::ErrorCodes code,
                                                const std::string& error, const WSMessagePtr&) {
        failures.emplace_back(code, error);
    };
    server.onRequest("refreshData", [](const TestGameServer::Request& r) {
        return std::vector<std::string>{TestGameServer::failureTo(r, "InternalError", 1)};
    });
    startSession();
    ASSERT_TRUE(connect());
    JsonBuilder handled("refreshData"), unhandled("refreshData");
    bool ownCallback = false;
    // Both requests get the same failure from the server. This one has its own error callback,
    // whose false keeps the failure from the global handling; the next passes nullptr and leaves
    // it there.
    session->wsController()->sendMessage(
        handled, [](const nlohmann::json&, const std::string&) {},
        [&](const std::string&, int) { return ownCallback = true, false; }, WSMessageLevel::GUEST);
    session->wsController()->sendMessage(
        unhandled, [](const nlohmann::json&, const std::string&) {}, nullptr,
        WSMessageLevel::GUEST);
    ASSERT_TRUE(pump([&] { return ownCallback && !failures.empty(); }));
    // Extra frames give a second report time to show up; without them a count of 1 could be read
    // too early.
    for (int i = 0; i < 5; ++i)
        world.engine.step(0.0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], (std::pair<GameErrors::ErrorCodes, std::string>{
                               GameErrors::ErrorCodes::ERR_RETURNED_SERVICE, "InternalError"}));
}

TEST_F(GameSessionTest, DestroyingTheSessionLeavesTheGameAndQuittingClosesTheBus) {
    startSession();
    ASSERT_TRUE(connect());
    ASSERT_TRUE(loginAsGuest());
    // A game must be set, or there would be nothing to leave when the session goes.
    session->wsController()->game = std::make_shared<WSGame>();
    NotificationManager* sessionBus = &session->notificationManager();
    EXPECT_EQ(NotificationManager::Instance(), sessionBus);

    // The object goes during the next frame, after which `session` would dangle and is cleared.
    engine::Object::destroy(&session->gameObject());
    world.engine.frame();
    session = nullptr;
    EXPECT_TRUE(TestGameServer::waitUntil([&] { return !framesNamed("leaveGame").empty(); }));
    EXPECT_NE(NotificationManager::Instance(), nullptr);
    EXPECT_EQ(WSController::Instance(), nullptr);
    EXPECT_EQ(LoginManager::Instance(), nullptr);

    // Once the application quits, nothing brings a session or a bus back.
    session = GameSession::Instance();
    // Instance() has just made a new session in place of the destroyed one. The quitting flag has
    // to be up before this one goes, or the Instance() calls below could make another.
    world.engine.quit();
    IsQuitingApp::QuittingApplication = true;
    engine::Object::destroy(&session->gameObject());
    world.engine.frame();
    session = nullptr;
    EXPECT_EQ(NotificationManager::Instance(), nullptr);
    EXPECT_EQ(GameSession::Instance(), nullptr);
}

}  // namespace
}  // namespace qm
