/*
 * Runs the WebSocket controller inside a session connected to a test game server and checks how it
 * reacts to frames, bus notifications and direct calls. The fixture installs a recording bridge
 * and an error callback before it starts the session and connects. A test then pushes frames
 * through deliver, which steps the client until the log shows them read, or posts on the
 * notification bus. Results are read from the recorded calls, the posted notifications, the
 * session's data store, the log and the frames the server received. The last test needs no session
 * and checks the unescaping of text alone.
 */
#include "net/ws_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/user/card_count.h"
#include "core/user/user_login_status.h"
#include "net/frame_log.h"
#include "net/json_builder.h"
#include "net/session_hooks.h"
#include "net/session_test_support.h"
#include "net/ws_message.h"

namespace qm {
namespace {

using nlohmann::json;
using testing::TestGameServer;

// Notes what the controller asks of the battle areas, in order.
class NotingBridge : public BattleBridge {
  public:
    // Holds a reference to the fixture's vector, not a copy, so the fixture must outlive the
    // bridge.
    explicit NotingBridge(std::vector<std::string>& calls) : calls_(calls) {}
    void storeGameInstance(const std::string& body) override {
        calls_.push_back("storeGameInstance");
        // The base still gets the body: hasGameInstance() in goToBattle asks about the state kept
        // there, so noting the call alone would change the outcome.
        BattleBridge::storeGameInstance(body);
    }
    std::any replaceBattleInfo(const std::shared_ptr<WSGame>& game) override {
        calls_.push_back("replaceBattleInfo " + (game ? game->uuid : std::string("none")));
        return BattleBridge::replaceBattleInfo(game);
    }
    // This method and the next one only note the call and do not pass it on to the base.
    void removeGameOverNotification() override { calls_.push_back("removeGameOverNotification"); }
    void onGameStartedForFriends(const json&, const std::string&) override {
        calls_.push_back("friends");
    }
    void goToBattle() override {
        // Notes whether a state was held at the moment of the call, which tells a start with a
        // readable body from one with a broken body.
        calls_.push_back(std::string("goToBattle ") +
                         (hasGameInstance() ? "with state" : "without state"));
    }

  private:
    std::vector<std::string>& calls_;
};

// Appends the body as it stands, without escaping it, so the caller picks the form. A statusUpdate
// frame with the body {} becomes {"message":"statusUpdate"}#BODY_SEPARATOR#{}.
std::string withBody(const json& frame, const std::string& body) {
    return frame.dump() + "#BODY_SEPARATOR#" + body;
}

class WSControllerTest : public testing::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The bridge, the error callback and the service initialiser are all set before the
        // session starts, so that nothing it does on the way up misses them.
        BattleBridge::set(std::make_shared<NotingBridge>(calls));
        sink = MessageHandler::addGlobalErrorCallback(
            [this](GameErrors::ErrorCodes, const std::string&, const std::string& error,
                   const WSMessagePtr&) { globalErrors.push_back(error); });
        GameSession::setServiceInit("CheckClientVersionService", [](NodeConnector&) {});
        // These are the two notification names that the tests look up with lastPosted.
        startSession({"WS_GAME_STARTING", "BATTLE_FINISHED_ABRUPTLY"});
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(connect());
    }
    void TearDown() override {
        // The callback captures the fixture, so it has to go before the fixture does. The bridge
        // is taken away last and is still in place while the base class ends the session.
        MessageHandler::removeGlobalErrorCallback(sink);
        SessionTest::TearDown();
        BattleBridge::set(nullptr);
    }
    WSController& controller() { return *session->wsController(); }
    // Counts the log lines that record a received frame, adding 0 or 1 for each line. Clearing the
    // log sets the count back to zero, so a target must not be kept across log.clear().
    std::size_t framesRead() const {
        std::size_t n = 0;
        for (const auto& line : log.lines())
            n += line.find("recv << ") != std::string::npos;
        return n;
    }
    // Pushes frames and steps until the client has read them all.
    void deliver(const std::vector<std::string>& frames) {
        // Taken before the push, because frames may be read as soon as the client is stepped. With
        // 3 frames read so far and 2 to push, the wait ends at 5.
        const std::size_t target = framesRead() + frames.size();
        for (const auto& f : frames)
            server.push(f);
        // A failure here leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(pump([&] { return framesRead() >= target; }));
    }

    // Raises the message level, so that USER requests go out.
    bool loginAsGuest() {
        // The outcome is returned instead of asserted here, so that the ASSERT_TRUE in the test
        // can stop the test itself.
        session->loginManager().doGuestLogin(false);
        return pump(
            [&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; });
    }

    std::vector<std::string> calls;
    std::vector<std::string> globalErrors;
    MessageHandler::GlobalErrorToken sink = 0;
};

TEST_F(WSControllerTest, AGameStartsFromTheStateItsOwnFrameCarriedAndOnlyWithAnOkResult) {
    // The refused start carries a body too, which shows that the body is stored before the result
    // is looked at: one call is noted, the error is reported and no game is made.
    deliver({withBody({{"message", "gameStarted"},
                       {"body", "game"},
                       {"result", "Busy"},
                       {"resultCode", 23},
                       {"gameId", "g0"}},
                      R"({"id":"g0"})")});
    EXPECT_EQ(calls, std::vector<std::string>{"storeGameInstance"});
    EXPECT_EQ(globalErrors, std::vector<std::string>{"Busy"});
    EXPECT_FALSE(controller().isInGame());

    // Dropped so that the next expectation lists the calls of the second frame alone.
    calls.clear();
    deliver({withBody(
        {{"message", "gameStarted"}, {"body", "game"}, {"result", "OK"}, {"gameId", "g1"}},
        R"({"id":"g1"})")});
    // The order matters as much as the calls: the state is stored first, so goToBattle at the end
    // finds it.
    EXPECT_EQ(calls, (std::vector<std::string>{"storeGameInstance", "removeGameOverNotification",
                                               "replaceBattleInfo g1", "friends",
                                               "goToBattle with state"}));
    ASSERT_TRUE(controller().isInGame());
    // Compares pointers: the data store and the controller must share one record, not hold two
    // equal ones.
    EXPECT_EQ(session->GetData<WSGame>(), controller().game);
    ASSERT_TRUE(lastPosted("WS_GAME_STARTING"));
    // The cast needs exactly this shared pointer type in the argument; any other type makes it
    // throw std::bad_any_cast.
    EXPECT_EQ(
        std::any_cast<std::shared_ptr<ServerBattleInfo>>(lastPosted("WS_GAME_STARTING")->argument)
            ->game->uuid,
        "g1");
}

TEST_F(WSControllerTest, ABrokenBodyIsLoggedAndTheFramesHandlerStillRuns) {
    // A state is already in the data store, yet the battle is expected to open without one, so a
    // broken body must not let an earlier state stand in for its own.
    session->UpdateOrAddData(std::make_shared<ServerGameState>());
    // The body stops after the colon and cannot be parsed, while the frame in front of the
    // separator is whole.
    deliver({withBody(
        {{"message", "gameStarted"}, {"body", "game"}, {"result", "OK"}, {"gameId", "g2"}},
        R"({"id": )")});
    EXPECT_TRUE(log.contains("Failed to process game instnace"));
    EXPECT_TRUE(log.contains("Failed to process message body '{\"id\": "));
    EXPECT_EQ(calls.back(), "goToBattle without state");
    EXPECT_TRUE(controller().isInGame());

    // This frame has a body after the separator but no "body" field to name its kind.
    deliver({withBody({{"message", "statusUpdate"}}, "{}")});
    EXPECT_TRUE(log.contains("Received null bodyType"));
}

// A body as the server sends it, with a quote inside a string (escaped, as every body is): the
// unescape step breaks it, and each path that logs a body or a frame must still mask it.
constexpr const char* kQuotedNicknameBody =
    R"({\"user\": {\"id\": 3, \"nickname\": \"the \\\"best\\\" one\", \"mobileToken\": )"
    R"(\"MT-4411\", \"facebookId\": \"FB-90210\"}})";

TEST_F(WSControllerTest, NoLoggingPathShowsTheSecretsOfABrokenBody) {
    const std::string body = kQuotedNicknameBody;
    // Pairs a label for failure messages with an action that has to write at least one log line.
    struct Case {
        const char* path;
        std::function<void()> log;
    } cases[] = {
        {.path = "a full status body",
         .log =
             [&] {
                 deliver({withBody({{"message", "statusUpdate"}, {"body", "fullStatus"}}, body)});
             }},
        {.path = "a status body",
         .log =
             [&] {
                 deliver({withBody({{"message", "statusUpdate"}, {"body", "status"}}, body)});
             }},
        {.path = "a game body",
         .log =
             [&] {
                 deliver({withBody({{"message", "gameStarted"}, {"body", "game"}, {"result", "OK"}},
                                   body)});
             }},
        {.path = "a cards body",
         .log =
             [&] {
                 deliver({withBody({{"message", "cardsUpdate"}, {"body", "cards"}}, body)});
             }},
        {.path = "a frame that is not JSON",
         .log = [&] { deliver({"{\"message\":\"x\", " + body.substr(1)}); }},
        {.path = "an outgoing frame",
         .log =
             [&] {
                 JsonBuilder frame("updateUser");
                 frame.addStringField("nickname", "the \"best\" one")
                     .addStringField("mobileToken", "MT-4411")
                     .addStringField("facebookId", "FB-90210");
                 // Logs the frame directly and sends nothing, so the values go in through the
                 // builder as plain fields.
                 FrameLog::logOutgoing("WSConnector",
                                       WSMessage(frame, WSMessageLevel::USER, false));
             }},
        {.path = "a failed request",
         .log =
             [&] {
                 // Passes the body as the error text, so the secrets reach the log from a failure
                 // report and not from a frame.
                 SessionHooks::current().onGlobalError(GameErrors::ErrorCodes{}, body, nullptr);
             }},
        {.path = "the status reader",
         .log = [&] { UserLoginStatus::processStatusBody(body, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Leaves only this case's lines to inspect. It comes before the action, because deliver
        // works out its target from the log.
        log.clear();
        c.log();
        // Without this check a path that logs nothing would pass, as the loop below would have no
        // line to look at.
        ASSERT_FALSE(log.lines().empty());
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.find("MT-4411"), std::string::npos) << line;
            EXPECT_EQ(line.find("FB-90210"), std::string::npos) << line;
        }
    }
}

TEST_F(WSControllerTest, StatusBodiesOfAnotherUserClearTheStoredLoginFirst) {
    ASSERT_TRUE(loginAsGuest());
    // Makes sure there is a token to lose; otherwise the later check that it is gone would prove
    // nothing.
    ASSERT_TRUE(prefs->HasKey("token-p_"));

    // The same user: nothing is cleared, only the parts present change.
    server.pushStatus(
        {{"user", {{"id", 1001}}}, {"userResources", {{"resources", {{"Gold", 999}}}}}});
    ASSERT_TRUE(pump([&] { return session->GetData<UserResources>()->getGold() == 999; }));
    EXPECT_TRUE(prefs->HasKey("token-p_"));
    EXPECT_NE(session->GetData<UserCollection>(), nullptr);

    TestGameServer::Account other;
    // Differs from the logged-in guest's 1001, and that difference is what triggers the clearing.
    other.id = 2002;
    other.nickname = "Other";
    server.pushStatus(TestGameServer::fullStatusFor(other), true);
    ASSERT_TRUE(pump([&] { return session->GetData<User>()->id == 2002; }));
    // The token and the last user name go with the old user, while the guest's uid key stays in
    // the preferences.
    EXPECT_FALSE(prefs->HasKey("token-p_"));
    EXPECT_FALSE(prefs->HasKey("lastUserName_"));
    EXPECT_TRUE(prefs->HasKey("guest_space_uid_"));

    deliver({withBody({{"message", "cardsUpdate"}, {"body", "cards"}},
                      R"({"cards": [{"id": "x9", "amount": 4}]})")});
    const auto* cards = UserServices::collection().userCards();
    // Both assertions guard the lines after them: the pointer is dereferenced next, and the first
    // element is read after that.
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->size(), 1u);
    EXPECT_EQ((*cards)[0]->amount, 4);
}

TEST_F(WSControllerTest, AClaimAnswerRunsItsCallbackOnceAndBackendRepliesReachTheirRequest) {
    // The server answers claims with no frame at all, so the answers come only from what the test
    // pushes.
    server.onRequest("backend/claim",
                     [](const TestGameServer::Request&) { return std::vector<std::string>{}; });
    ASSERT_TRUE(loginAsGuest());
    // Read after the login, so that the login's own frames are not counted and the claim is the
    // one frame awaited.
    const std::size_t before = server.receivedCount();
    int successes = 0;
    std::vector<std::string> failures;
    controller().claimPendingReward(
        "r1", "VERSUS_REWARD", [&] { ++successes; },
        [&](const std::string& e) { failures.push_back(e); });
    ASSERT_TRUE(settle(before + 1));
    const auto sent = framesNamed("backendMessage");
    ASSERT_EQ(sent.size(), 1u);
    // The claim goes out without an id, so its answer has to be matched by the "claim" named in
    // its content.
    EXPECT_FALSE(sent[0].contains("id"));
    EXPECT_EQ(sent[0]["content"],
              (json{{"message", "claim"},
                    {"claim", {{"rewardId", "r1"}, {"rewardKey", "VERSUS_REWARD"}}}}));

    // The content here still has backslashes before its quotes, while the failure answer further
    // down has none; both forms must be understood.
    const std::string ok = json{{"message", "backendMessageResult"},
                                {"result", "OK"},
                                {"content", R"({\"message\":\"claim\"})"}}
                               .dump();
    // The same answer arrives twice. The first one uses up the callbacks, so the count stays at 1.
    deliver({ok, ok});
    EXPECT_EQ(successes, 1);
    // Registers a new pair without sending a claim, since the first pair is spent.
    controller().addBackendCallbacks(
        "claim", [&] { ++successes; }, [&](const std::string& e) { failures.push_back(e); });
    deliver({json{{"message", "backendMessageResult"},
                  {"result", "AlreadyClaimed"},
                  {"content", R"({"message":"claim"})"}}
                 .dump()});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, std::vector<std::string>{"AlreadyClaimed"});
    // A failed answer removes its callbacks just as a successful one does.
    EXPECT_FALSE(controller().getBackendMessageHandler("claim", false));

    // Stays a null value until the callback fills it, which is what the pump waits for.
    json reply;
    JsonBuilder request("SaveDeck");
    controller().sendMessageToBackend(
        request, [&](const json& j, const std::string&) { reply = j; }, nullptr);
    ASSERT_TRUE(pump([&] { return !reply.is_null(); }));
    EXPECT_EQ(reply.value("content", ""), R"({"message":"SaveDeckResult"})");

    deliver(
        {json{{"message", "backendMessageResult"}, {"result", "OK"}, {"content", R"({"other":1})"}}
             .dump()});
    EXPECT_TRUE(log.contains("Received message from backend content without 'message'"));
}

TEST_F(WSControllerTest, LeavingAndLosingGamesFollowTheirState) {
    // Announces a game without a body. A failed assertion inside leaves only the lambda, not the
    // test.
    const auto start = [&](const std::string& id) {
        deliver({json{{"message", "gameStarted"}, {"result", "OK"}, {"gameId", id}}.dump()});
        ASSERT_TRUE(controller().isInGame());
    };
    ASSERT_TRUE(loginAsGuest());
    start("g1");
    // The result is not OK, yet the game still counts as finished and its game-over record is
    // filed.
    deliver({json{{"message", "gameFinished"},
                  {"result", "KO"},
                  {"content", R"({"gameOverNotification":{"winner":{"id":5}}})"}}
                 .dump()});
    EXPECT_TRUE(controller().isGameFinished());
    ASSERT_NE(controller().game->gameOverNotification, nullptr);
    ASSERT_NE(session->GetData<ServerGameOver>(), nullptr);
    EXPECT_EQ(session->GetData<ServerGameOver>()->data.tree()["winner"]["id"], 5);

    // Finished: a lost game server changes nothing, leaving sends nothing but drops the game.
    session->notificationManager().postNotification(WSController::GAME_SERVER_DISCONNECTED);
    EXPECT_EQ(lastPosted("BATTLE_FINISHED_ABRUPTLY"), nullptr);
    // Kept until the end of the test: before + 1 then leaves room for one frame, the leaveGame of
    // g4, so leaving the finished g1 and losing g3 must send none.
    const std::size_t before = server.receivedCount();
    controller().leaveGame();
    EXPECT_EQ(controller().game, nullptr);
    EXPECT_FALSE(session->ExistData<WSGame>());

    start("g2");
    // The content is valid JSON but lacks the game-over part, which is logged and leaves the
    // record null.
    deliver({json{{"message", "gameFinished"}, {"content", R"({"nothing":1})"}}.dump()});
    EXPECT_TRUE(log.contains("Failed to decode gameOverNotification!"));
    EXPECT_EQ(controller().game->gameOverNotification, nullptr);

    start("g3");
    // Unlike g1, this game is not finished, so losing the game server ends it abruptly and drops
    // it.
    session->notificationManager().postNotification(WSController::GAME_SERVER_DISCONNECTED);
    EXPECT_NE(lastPosted("BATTLE_FINISHED_ABRUPTLY"), nullptr);
    EXPECT_EQ(controller().game, nullptr);

    start("g4");
    controller().leaveGame();
    ASSERT_TRUE(settle(before + 1));
    EXPECT_EQ(framesNamed("leaveGame").size(), 1u);
}

TEST_F(WSControllerTest, ConnectionEventsTurnIntoTheErrorManagersReactions) {
    std::vector<std::string> reactions;
    bool onLoginScreen = false;
    // A reference to the hooks in use, so the functions assigned below take effect at once.
    auto& hooks = SessionHooks::current();
    hooks.showConnectivityPopup = [&] { reactions.push_back("connectivity"); };
    hooks.checkMaintenance = [&] { reactions.push_back("maintenance"); };
    // Captures the flag by reference, so that the test can change screens between two events.
    hooks.isOnLoginScreen = [&] { return onLoginScreen; };
    auto& bus = session->notificationManager();
    bus.postNotification(WSConnector::WS_ON_CLOSE);
    onLoginScreen = true;
    bus.postNotification(WSConnector::WS_ON_CLOSE);
    bus.postNotification(WSConnector::WS_CONNECT_FAILED);
    bus.postNotification(WSConnector::WS_ON_FAILED_TO_SEND_MESSAGE);
    // Four events give three reactions, so at least one of them passes without calling a hook.
    EXPECT_EQ(reactions, (std::vector<std::string>{"connectivity", "maintenance", "connectivity"}));

    controller().game = std::make_shared<WSGame>();
    JsonBuilder waiting("friendsList");
    // No login has taken place in this test, so a USER message stays in the queue. The next
    // assertion confirms that there is something to drop.
    controller().sendMessage(waiting, WSMessageLevel::USER, false);
    ASSERT_TRUE(session->ws()->hasQueuedMessages());
    bus.postNotification(WSController::WS_RECONNECT_TO_GAME_FAILED);
    EXPECT_EQ(controller().game, nullptr);
    EXPECT_FALSE(session->ws()->hasQueuedMessages());
}

TEST_F(WSControllerTest, OnTheLoginScreenAConnectionThatKeepsFailingShowsTheConnectivityPopup) {
    struct Case {
        const char* name;
        bool popup;
    } closes[] = {
        {.name = "a single drop is left to the start-up", .popup = false},
        {.name = "a second drop in a row: the reconnects back off", .popup = true},
        {.name = "and every one after it", .popup = true},
    };
    int shown = 0;
    auto& hooks = SessionHooks::current();
    hooks.showConnectivityPopup = [&] { ++shown; };
    hooks.isOnLoginScreen = [] { return true; };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        // The counter runs on over the cases, so each one looks at its own increase: 0 to 0, then
        // 0 to 1, then 1 to 2.
        const int before = shown;
        server.closeAll(1000, "bye");
        ASSERT_TRUE(pump([&] { return session->ws()->state() != ConnectorState::CONNECTED; }));
        EXPECT_EQ(shown - before, c.popup ? 1 : 0);
        // The connection is up again before the next drop, and still the second drop counts as one
        // in a row: a short reconnect does not reset the count.
        ASSERT_TRUE(
            pump([&] { return session->ws()->state() == ConnectorState::CONNECTED; }, 0.25));
        // The server must hold the new connection as well, or the next closeAll would have nothing
        // to close.
        ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() > 0; }));
    }
}

TEST_F(WSControllerTest, BotGamesNeedADeckAndNameTheDeckTheOpponentAndTheConfiguration) {
    ASSERT_TRUE(loginAsGuest());
    const std::size_t before = server.receivedCount();
    // A battle info with no deck id. The call after the next has a deck but no opponent; neither
    // may announce a game.
    const std::any noDeck = std::make_shared<ServerBattleInfo>();
    controller().playVersusWithBots(noDeck);
    controller().pvpTrain(std::make_shared<ServerBattleInfo>(ServerBattleInfo{"d1", nullptr}),
                          std::nullopt);
    EXPECT_TRUE(log.contains("Received null deck"));
    EXPECT_EQ(lastPosted("WS_GAME_STARTING"), nullptr);

    const std::any info = std::make_shared<ServerBattleInfo>(ServerBattleInfo{"d1", nullptr});
    controller().playVersusWithBots(info);
    // Set between the two accepted calls, so only the second frame carries a "configId".
    SessionHooks::current().configId = [] { return std::optional<std::string>("cfg7"); };
    controller().pvpTrain(info, "e2");
    // The opponent text cannot be parsed, so this call adds neither a frame nor a notification to
    // the two before it.
    controller().startGameWithBots(info, "not json", "versus");
    ASSERT_TRUE(settle(before + 2));
    std::vector<std::string> sent;
    for (const auto& frame : server.received())
        if (frame.find("startGameWithBots") != std::string::npos)
            sent.push_back(frame);
    // Compares the raw text, so field order and spacing count too. The versus frame has an empty
    // opponent, and the training frame names the guest's own id, 1001, as the deck's owner.
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            R"({"message":"startGameWithBots", "leaderboardId":"versus", "playerInfo":{"deckId":"d1"}, "opponentInfo":{}})",
            R"({"message":"startGameWithBots", "leaderboardId":"train", "playerInfo":{"deckId":"d1", "configId":"cfg7"}, )"
            R"("opponentInfo":{"deckId":"e2", "deckOwnerId":"1001"}})"}));
    // Kept in a variable because both iterators must come from the same vector.
    const auto names = postedNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "WS_GAME_STARTING"), 2);
}

TEST(WSControllerText, UnescapeTakesQuotesFirstThenBackslashes) {
    // In the third case three backslashes and a quote lose one backslash to the quote step, and
    // the remaining two become one, which leaves a backslash and a quote.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{R"({\"a\":1})", R"({"a":1})"},
                 {R"(a\\\\b)", R"(a\\b)"},
                 {R"(\\\")", R"(\")"},
                 {"plain", "plain"}};
    for (const auto& c : cases)
        EXPECT_EQ(WSController::unescape(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qm
