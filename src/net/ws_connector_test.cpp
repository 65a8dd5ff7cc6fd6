/*
 * Runs the connector against a local test server, with game time moving only when a test steps the
 * engine. A test connects, makes the server misbehave or sends something, pumps frames until a
 * condition holds, and then checks the posted events, the log and what the server received.
 * Pumping with a step of 0 lets the socket's real-time work finish without using up any retry wait
 * or time-out, which is why delays can be checked to the hundredth of a second. The fixture
 * replaces the address, event, session-user and jitter hooks, so tests can watch and steer them.
 */
#include "net/ws_connector.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "server/test_game_server.h"

namespace qm {
namespace {

using nlohmann::json;
using testing::TestGameServer;

// Stands in for the session object: hosts the connector's tasks and advances it every frame.
class SessionStandIn : public engine::Component {
  public:
    // The pointer is null before SetUp has built the connector and after TearDown, and frames
    // stepped then do nothing.
    void update() override {
        if (connector)
            connector->Update();
    }
    WSConnector* connector = nullptr;
};

// An event as it was posted; the game time lets tests measure the gaps between attempts.
struct Event {
    std::string name;
    std::uint64_t frame;
    double time;
};

class WSConnectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        url = server.url();
        // The host belongs to the engine's world, which outlives the connector as the connector
        // requires.
        host = world.engine.createObject("Session")->addComponent<SessionStandIn>();
        WSConnector::Hooks hooks;
        // Reads the member at each attempt instead of fixing the address once.
        hooks.controllerUrl = [this] { return url; };
        hooks.postEvent = [this](std::string_view e) {
            events.push_back({std::string(e), engine::Time::frameCount(), engine::Time::time()});
            // Thrown after the event is recorded, so count() includes the event whose listener
            // failed.
            if (e == throwOn)
                throw std::runtime_error("listener fault");
        };
        hooks.removeSessionUser = [this] { ++userRemovals; };
        // Read anew for each wait, so a test can change the jitter between drops.
        hooks.jitter = [this] { return jitter; };
        connector = std::make_unique<WSConnector>(*host, hooks);
        host->connector = connector.get();
        // The flag is static and outlives a test, so a test that stopped halfway could leave it
        // set for the next one.
        WSConnector::_disableConnections = false;
    }
    void TearDown() override {
        // Detached first, so the host cannot call Update on a destroyed connector.
        host->connector = nullptr;
        connector.reset();
    }

    // Steps frames of `dt` game seconds until `done` holds; real time bounds the wait.
    bool pump(const std::function<bool()>& done, double dt = 0.0, int maxFrames = 100000) {
        // Ten real seconds bound a condition that never comes true, whatever the game clock says.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            world.engine.step(dt);
            // Gives the server and the socket real time to work between frames, even when dt is 0.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more, so a condition met by the last allowed frame still counts.
        return done();
    }
    bool connect() {
        // On a connector that is already connected this opens nothing, but it still sets the
        // attempt count and the backoff step to 0.
        connector->initFresh();
        // The server may count the connection as open only after the client sees it: a push
        // in between would reach no one.
        return pump([&] { return connector->state() == ConnectorState::CONNECTED; }) &&
               TestGameServer::waitUntil([&] { return server.openConnections() > 0; });
    }
    std::size_t count(std::string_view name) const {
        return static_cast<std::size_t>(std::count_if(
            events.begin(), events.end(), [&](const Event& e) { return e.name == name; }));
    }
    // Game times of one event in posting order.
    std::vector<double> timesOf(std::string_view name) const {
        std::vector<double> out;
        for (const auto& e : events)
            if (e.name == name)
                out.push_back(e.time);
        return out;
    }
    // A request with callbacks that count what they are told.
    struct Outcome {
        // Successes and errors are counted apart because one request can get both: a time-out and
        // then a late reply.
        int successes = 0, errors = 0;
        std::string error;
        int code = 0;
        json reply;
    };
    // The callbacks keep a reference to the outcome, so it must live as long as frames are
    // stepped.
    WSMessagePtr request(const std::string& name, Outcome& outcome,
                         WSMessageLevel level = WSMessageLevel::GUEST) {
        JsonBuilder b(name);
        return connector->send(
            b,
            [&outcome](const json& j, const std::string&) {
                ++outcome.successes, outcome.reply = j;
            },
            [&outcome](const std::string& e, int c) {
                ++outcome.errors, outcome.error = e, outcome.code = c;
                return false;
            },
            level);
    }

    engine::LogCapture log;
    engine::testing::TestWorld world;
    TestGameServer server;
    std::string url;
    SessionStandIn* host = nullptr;
    std::unique_ptr<WSConnector> connector;
    std::vector<Event> events;
    int userRemovals = 0;
    std::string throwOn;
    double jitter = 0;
};

TEST_F(WSConnectorTest, ADeadServerGetsSixAttemptsOneSecondApartThenOneFailure) {
    const auto port = server.port();
    // The port is kept, so the server can come back later at the address the connector is still
    // trying.
    server.stop();
    connector->initFresh();
    // Game time stands still while an attempt is under way, so the gaps are the retry waits.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count(WSConnector::WS_CONNECT_FAILED) == 0 && std::chrono::steady_clock::now() < end) {
        // A wait of 1 s takes two steps of 0.5, a value that doubles hold exactly, so the gaps can
        // be compared without tolerance.
        world.engine.step(connector->state() == ConnectorState::CONNECTING ? 0.0 : 0.5);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ASSERT_EQ(count(WSConnector::WS_CONNECT_FAILED), 1u);
    const auto starts = timesOf(WSConnector::WS_ON_INIT_CONNECTION);
    // The limit constant is 5, but the check is "at most 5" after counting, so the sixth opening
    // still happens.
    ASSERT_EQ(starts.size(), 6u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_DOUBLE_EQ(starts[i] - starts[i - 1], 1.0);
    EXPECT_EQ(connector->state(), ConnectorState::NOT_CONNECTED);
    EXPECT_TRUE(log.contains("Stopping autoconnection."));
    // Thirty more seconds in NOT_CONNECTED: Update checks the limit each frame and must not begin
    // a new series.
    world.engine.runFrames(30, 1.0);
    EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), 6u);
    EXPECT_EQ(count(WSConnector::WS_CONNECT_FAILED), 1u);

    // A fresh start against a server that comes up during the third attempt's wait.
    events.clear();
    connector->initFresh();
    // Two openings have failed and the connector is waiting, so the server is up before the third
    // begins.
    ASSERT_TRUE(pump(
        [&] {
            return count(WSConnector::WS_ON_INIT_CONNECTION) == 2 &&
                   connector->state() == ConnectorState::WAITING_FOR_RETRY;
        },
        0.5));
    ASSERT_TRUE(server.start(port));
    ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }, 0.5));
    EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), 3u);
    // A successful opening clears the count, which gives the next failure a full series again.
    EXPECT_EQ(connector->attempts(), 0);
    EXPECT_EQ(count(WSConnector::WS_ON_CONNECT), 1u);
}

TEST_F(WSConnectorTest, RequestsGoOutByLevelAndRepliesReachTheirCallbacks) {
    ASSERT_TRUE(connect());
    EXPECT_EQ(server.lastTarget(), "/Controller/");
    EXPECT_EQ(server.lastUserAgent(), "ANDROID");
    Outcome version, user;
    JsonBuilder check("checkClientVersion");
    check.addStringField("clientVersion", "1.0.20.4").addStringField("platform", "ANDROID");
    auto checkMsg = connector->send(
        check, [&](const json& j, const std::string&) { ++version.successes, version.reply = j; },
        nullptr, WSMessageLevel::GUEST);
    // Needs USER while the connection stands at GUEST, so it is queued and not written.
    auto userMsg = request("GetFriends", user, WSMessageLevel::USER);
    EXPECT_TRUE(log.contains(
        "Could not send message because permission level is not enough. Message is stored for "
        "later. Message level: USER, Enabled level: GUEST"));
    EXPECT_TRUE(log.contains(
        "<color=orange>send >></color> 'GUEST: {\"message\":\"checkClientVersion\", \"id\":" +
        std::to_string(checkMsg->id) +
        ", \"clientVersion\":\"1.0.20.4\", \"platform\":\"ANDROID\"}'"));
    ASSERT_TRUE(pump([&] { return version.successes == 1; }));
    EXPECT_EQ(version.reply["message"], "checkClientVersionResult");
    EXPECT_EQ(server.received().front(), checkMsg->message);
    // Only the USER request is left; the GUEST one went out at once.
    EXPECT_EQ(connector->queued().size(), 1u);
    world.engine.runFrames(5, 0.1);
    EXPECT_EQ(user.successes, 0);

    // Raising the level writes the queue within the call itself: it is empty before another frame
    // has run.
    connector->setMessageLevel(WSMessageLevel::USER);
    EXPECT_TRUE(connector->queued().empty());
    ASSERT_TRUE(pump([&] { return user.successes == 1; }));
    EXPECT_EQ(server.received().back(), userMsg->message);
    const auto recorded = world.engine.recorder().eventsNamed("frame sent");
    // One record for each written frame. The USER request was not recorded while it sat in the
    // queue.
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].payload, checkMsg->message);
    EXPECT_EQ(recorded[1].payload, userMsg->message);
    EXPECT_TRUE(connector->waiting().empty());
}

TEST_F(WSConnectorTest, ADelayedReplyFindsItsRequestStillWaiting) {
    ASSERT_TRUE(connect());
    server.setReplyDelay(std::chrono::milliseconds(150));
    Outcome o;
    auto msg = request("GetNews", o);
    // Three frames take far less than the 150 ms of real delay, so the reply cannot have arrived
    // yet.
    world.engine.runFrames(3, 0.0);
    EXPECT_EQ(connector->waiting().size(), 1u);
    ASSERT_TRUE(pump([&] { return o.successes == 1; }));
    EXPECT_EQ(o.reply["id"], msg->id);
    EXPECT_TRUE(connector->waiting().empty());
    EXPECT_EQ(msg->state, WSMessage::State::SUCCESS);
}

TEST_F(WSConnectorTest, OneIncomingFramePerEngineFrameInArrivalOrder) {
    ASSERT_TRUE(connect());
    std::vector<std::pair<int, std::uint64_t>> handled;
    connector->setCallbackForMessage(
        "burst", std::make_shared<MessageHandler>(
                     [&](const json& j, const std::string&) {
                         handled.emplace_back(j["n"].get<int>(), engine::Time::frameCount());
                     },
                     true));
    // Pushed together, so many frames can be ready at once and the reader has to spread them out.
    for (int i = 0; i < 100; ++i)
        server.push(R"({"message":"burst", "n":)" + std::to_string(i) + "}");
    ASSERT_TRUE(pump([&] { return handled.size() == 100; }));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(handled[i].first, i);
        if (i > 0) {
            // Strictly greater: two messages handled in the same engine frame would fail here.
            EXPECT_GT(handled[i].second, handled[i - 1].second);
        }
    }
}

TEST_F(WSConnectorTest, SilenceClosesOnlyAfterMoreThanSixtySeconds) {
    ASSERT_TRUE(connect());
    world.engine.runFrames(6, 10.0);  // exactly 60 s
    EXPECT_EQ(connector->state(), ConnectorState::CONNECTED);
    EXPECT_EQ(count(WSConnector::WS_ON_CLOSE), 0u);
    // The limit is exceeded, not reached: 60 s kept the connection, 60.5 s ends it.
    world.engine.step(0.5);
    EXPECT_TRUE(log.contains("Connection timeout! Inactive for 60.5"));
    // Pumped with a step of 0, so this passes only if the reconnect needs no wait, as for a close
    // the client asked for.
    ASSERT_TRUE(pump([&] {
        return server.handshakes() == 2 && connector->state() == ConnectorState::CONNECTED;
    }));
    EXPECT_EQ(count(WSConnector::WS_ON_CLOSE), 1u);

    // Pings keep it open; sending does not.
    for (int i = 0; i < 10; ++i) {
        server.sendPing();
        ASSERT_TRUE(pump([&] { return connector->inactivity() == 0.0; }));
        // 50 s of silence after each ping stays under the limit, while the ten rounds add up to
        // 500 s.
        world.engine.runFrames(5, 10.0);
        Outcome ignored;
        JsonBuilder b("noReply");
        connector->send(b, WSMessageLevel::GUEST, false);
    }
    EXPECT_EQ(server.handshakes(), 2u);
    // The first frame brings the silence to 50 + 31 = 81 s and asks for the close; the second
    // handles it at the latest. Had the last send counted as activity, the first frame would stand
    // at only 31 s.
    world.engine.runFrames(2, 31.0);
    EXPECT_EQ(count(WSConnector::WS_ON_CLOSE), 2u);
}

TEST_F(WSConnectorTest, AHandledCloseDropsWaitingRequestsSilentlyKeepsTheQueueAndFallsBackToGuest) {
    ASSERT_TRUE(connect());
    server.setSilent(true);
    Outcome waiting, queued;
    request("SaveDeck", waiting);
    ASSERT_TRUE(pump([&] { return server.receivedCount() == 1; }));
    // Up and down again, so the level is back at GUEST and the USER request below stays queued
    // while SaveDeck waits for its reply.
    connector->setMessageLevel(WSMessageLevel::USER);
    connector->setMessageLevel(WSMessageLevel::GUEST);
    request("OpenPack", queued, WSMessageLevel::USER);
    ASSERT_EQ(connector->waiting().size(), 1u);
    ASSERT_EQ(connector->queued().size(), 1u);

    // The reply is cut off inside its frame, so it must not count as an answer to SaveDeck.
    server.dropMidFrame(R"({"message":"SaveDeckResult", "id":1, "result":"OK"})");
    ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_CLOSE) == 1; }));
    EXPECT_TRUE(connector->waiting().empty());
    EXPECT_EQ(connector->queued().size(), 1u);
    // The session-user hook runs once for the one handled close.
    EXPECT_EQ(userRemovals, 1);
    // Steps of 0.1 s, because a drop by the server is followed by a wait in game time.
    ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }, 0.1));
    EXPECT_EQ(connector->messageLevel(), WSMessageLevel::GUEST);
    // 40 s is beyond the 30 s reply time-out but short of the 60 s silence limit: a request
    // dropped with its connection must not report a time-out later either.
    world.engine.runFrames(4, 10.0);
    EXPECT_EQ(waiting.successes + waiting.errors, 0);

    server.setSilent(false);
    // The queued request outlived the reconnect and goes out as soon as its level is allowed.
    connector->setMessageLevel(WSMessageLevel::USER);
    ASSERT_TRUE(pump([&] { return queued.successes == 1; }));
    EXPECT_EQ(waiting.successes + waiting.errors, 0);
}

TEST_F(WSConnectorTest, ASilentServerTimesRequestsOutAtThirtySecondsAndTheQueueSurvives) {
    ASSERT_TRUE(connect());
    server.setSilent(true);
    Outcome a, queued;
    auto msg = request("SaveDeck", a);
    request("OpenPack", queued, WSMessageLevel::USER);
    ASSERT_TRUE(pump([&] { return server.receivedCount() == 1; }));
    world.engine.runFrames(299, 0.1);  // 29.9 s
    server.sendPing();                 // keep the connection from idling out
    ASSERT_TRUE(pump([&] { return connector->inactivity() == 0.0; }));
    // The ping was pumped with a step of 0, so the request is still at about 29.9 s and must not
    // have failed.
    EXPECT_EQ(a.errors, 0);
    // Another 0.5 s takes the request to about 30.4 s, just beyond its limit.
    world.engine.runFrames(2, 0.25);
    EXPECT_EQ(a.errors, 1);
    EXPECT_EQ(a.code, WSErrorCode::ResponseTimeout);
    EXPECT_EQ(a.error, "Timeout waiting for " + msg->toString() + " response");
    EXPECT_EQ(msg->state, WSMessage::State::TIMEOUT);
    EXPECT_TRUE(connector->waiting().empty());
    EXPECT_EQ(connector->queued().size(), 1u);

    // A late reply still runs the handler's callbacks and is logged as unknown.
    server.push(TestGameServer::replyTo({json::parse(msg->message), msg->message, ""}));
    ASSERT_TRUE(pump([&] { return a.successes == 1; }));
    EXPECT_TRUE(log.contains("Message with id " + std::to_string(msg->id) + " not found"));
}

TEST_F(WSConnectorTest, GarbageAndFaultyHandlersAreLoggedAndTheReaderGoesOn) {
    ASSERT_TRUE(connect());
    int good = 0;
    connector->setCallbackForMessage("boom", std::make_shared<MessageHandler>(
                                                 [](const json&, const std::string&) -> void {
                                                     throw std::runtime_error("kaput");
                                                 },
                                                 true));
    connector->setCallbackForMessage(
        "good",
        std::make_shared<MessageHandler>([&](const json&, const std::string&) { ++good; }, true));
    // Each frame is bad in its own way: broken JSON, 100000 nested arrays, raw bytes, fields of
    // the wrong type, an array as the root, a throwing handler and a separator with nothing before
    // it. The plain frame comes last, and the loop still has to get to it.
    server.push("{not json");
    server.push(std::string(100000, '['));
    server.pushBinary({0xde, 0xad, 0xbe, 0xef, 0x00});
    server.push(R"({"message":5, "id":"abc"})");
    server.push(R"([1, 2, 3])");
    server.push(R"({"message":"boom", "id":77})");
    server.push("#BODY_SEPARATOR#{\"message\":\"good\"}");
    server.push(R"({"message":"good"})");
    ASSERT_TRUE(pump([&] { return good == 1; }));
    EXPECT_TRUE(log.contains("Dropping a frame that is not JSON"));
    EXPECT_TRUE(log.contains("Handler of 'boom' failed"));
    EXPECT_TRUE(log.contains("kaput"));
    EXPECT_EQ(connector->state(), ConnectorState::CONNECTED);
    // A single handshake shows that the reader carried on over the same connection and did not
    // recover by reconnecting.
    EXPECT_EQ(server.handshakes(), 1u);
}

TEST_F(WSConnectorTest, AFaultyEventListenerDoesNotStopTheConnection) {
    throwOn = std::string(WSConnector::WS_ON_CONNECT);
    ASSERT_TRUE(connect());
    EXPECT_TRUE(log.contains("A listener of WS_ON_CONNECT failed"));
    // onConnect starts the receive loop before it posts, so the throwing listener cannot keep it
    // from running.
    EXPECT_TRUE(connector->receiving());
    Outcome o;
    request("checkClientVersion", o);
    ASSERT_TRUE(pump([&] { return o.successes == 1; }));
}

TEST_F(WSConnectorTest, ReconnectsAfterAServerCloseAndAServerRestart) {
    ASSERT_TRUE(connect());
    server.closeAll(4001, "bye");
    // Game time stands still here, so the retry wait has begun but cannot run out before the log
    // is checked.
    ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_CLOSE) == 1; }));
    EXPECT_TRUE(log.contains("Connection Closed. Code: 4001, Reason: 'bye'"));
    ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }, 0.1));

    const auto port = server.port();
    server.stop();
    ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_CLOSE) == 2; }));
    // Two openings came before the stop, so five in all means at least three were started after
    // it. That is within the six of a series, so the connector is still trying when the server
    // returns.
    ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_INIT_CONNECTION) >= 5; }, 0.5));
    ASSERT_TRUE(server.start(port));
    ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }, 0.5));
    // The server counts a handshake once its reply is written, which the client may read first.
    EXPECT_TRUE(pump([&] { return server.handshakes() >= 3u; }));
    // One each for the first connection, the reconnect after the close and the reconnect after the
    // restart.
    EXPECT_EQ(server.handshakes(), 3u);
    Outcome after;
    request("checkClientVersion", after);
    ASSERT_TRUE(pump([&] { return after.successes == 1; }));
}

TEST_F(WSConnectorTest, SendingWithoutAConnection) {
    // While connecting: queued, reported, no forced close.
    server.setRejectHandshakes(true);
    connector->initFresh();
    // No frame has run yet: initFresh() gets as far as CONNECTING before it returns.
    ASSERT_EQ(connector->state(), ConnectorState::CONNECTING);
    Outcome o;
    request("checkClientVersion", o);
    EXPECT_EQ(count(WSConnector::WS_ON_FAILED_TO_SEND_MESSAGE), 1u);
    EXPECT_EQ(count(WSConnector::WS_ON_CLOSE), 0u);
    EXPECT_EQ(connector->queued().size(), 1u);

    // Idle after stopConecting: queued, reported, and nothing starts until resetReconnections.
    connector->stopConecting();
    // Lets whatever was under way settle before the openings are counted.
    world.engine.runFrames(20, 1.0);
    const auto attemptsBefore = count(WSConnector::WS_ON_INIT_CONNECTION);
    // Sending while idle normally forces a connection through close(). With connections disabled
    // that ends at the event, and the message stays queued.
    request("again", o);
    world.engine.runFrames(20, 1.0);
    EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), attemptsBefore);
    EXPECT_EQ(count(WSConnector::WS_ON_FAILED_TO_SEND_MESSAGE), 2u);
    EXPECT_EQ(connector->queued().size(), 2u);

    server.setRejectHandshakes(false);
    // Only clears the flag and the counters; Update makes the attempt on the next frame.
    connector->resetReconnections();
    ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }, 0.1));
    // The queue goes out with the next flush, older requests first.
    request("flush", o);
    // Three requests share one outcome, so three successes mean each of them was answered.
    ASSERT_TRUE(pump([&] { return o.successes == 3; }, 0.1));
    const auto got = server.received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0].find("checkClientVersion"), std::string::npos);
    EXPECT_NE(got[2].find("flush"), std::string::npos);
    WSConnector::_disableConnections = false;
}

TEST_F(WSConnectorTest, EveryWayAConnectionEndsWaitsBeforeTheNextAttempt) {
    // Each fault ends an open connection. The last one is refused by the client's own socket, as
    // 17 << 20 is 17825792 bytes against a limit of 16777216, and it must still wait like a drop
    // by the peer.
    struct Case {
        const char* name;
        std::function<void(TestGameServer&)> fault;
    } cases[] = {
        {.name = "the server closes", .fault = [](TestGameServer& s) { s.closeAll(1000, "bye"); }},
        {.name = "the server drops the connection",
         .fault = [](TestGameServer& s) { s.dropAll(); }},
        {.name = "the connection ends inside a frame",
         .fault = [](TestGameServer& s) { s.dropMidFrame(R"({"message":"cut"})"); }},
        {.name = "a frame over 16 MB",
         .fault = [](TestGameServer& s) { s.push(std::string(17 << 20, 'x')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the second case onward this also clears the backoff step, so each case starts from
        // the 1 s wait.
        ASSERT_TRUE(connect());
        const auto closes = count(WSConnector::WS_ON_CLOSE);
        const auto starts = count(WSConnector::WS_ON_INIT_CONNECTION);
        c.fault(server);
        // The step of 0 leaves the whole wait ahead, so it can be measured from here.
        ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_CLOSE) == closes + 1; }));
        EXPECT_EQ(connector->state(), ConnectorState::WAITING_FOR_RETRY);
        const double delay = connector->retryDelay();
        EXPECT_GE(delay, WSConnector::WS_RECONNECT_DELAY);
        // Stops 0.01 s short of the end; the frames of zero length then give a premature attempt
        // the chance to show itself.
        world.engine.step(delay - 0.01);
        world.engine.runFrames(3, 0.0);
        EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), starts);
        // Now 0.01 s past the end, so the attempt must start within this frame.
        world.engine.step(0.02);
        EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), starts + 1);
        ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }));
    }
}

TEST_F(WSConnectorTest, AServerThatClosesEveryConnectionIsRetriedEverMoreSlowly) {
    struct Case {
        const char* name;
        double jitter;
        std::vector<double> delays;  // 1 s doubling to the 30 s cap, stretched by jitter / 2
    } cases[] = {
        {.name = "without jitter", .jitter = 0.0, .delays = {1, 2, 4, 8, 16, 30, 30}},
        {.name = "with the most jitter",
         .jitter = 0.99,
         .delays = {1.495, 2.99, 5.98, 11.96, 23.92, 44.85, 44.85}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the first drop, because the hook is asked once for each wait. With 0.99 the
        // third wait is 4 * 1.495 = 5.98 s.
        jitter = c.jitter;
        ASSERT_TRUE(connect());
        std::vector<double> delays;
        std::vector<bool> backingOff;
        for (std::size_t i = 0; i < c.delays.size(); ++i) {
            const auto closes = count(WSConnector::WS_ON_CLOSE);
            server.closeAll(1000, "after login");
            ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_CLOSE) == closes + 1; }));
            delays.push_back(connector->retryDelay());
            backingOff.push_back(connector->isBackingOff());
            // Just past the wait. The connection that follows is open for no game time before it
            // is closed again, so it does not count as one that held and the series goes on.
            world.engine.step(connector->retryDelay() + 0.001);
            ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }));
            // closeAll reaches only connections the server has counted, so the next round must not
            // close too early.
            ASSERT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() > 0; }));
        }
        ASSERT_EQ(delays.size(), c.delays.size());
        for (std::size_t i = 0; i < delays.size(); ++i)
            EXPECT_NEAR(delays[i], c.delays[i], 1e-9) << "wait " << i;
        // The first drop raises the step to 1, which is not yet backing off; from the second drop
        // on it is above 1.
        EXPECT_EQ(backingOff, (std::vector<bool>{false, true, true, true, true, true, true}));

        // A connection that holds ends the series: the next drop waits 1 s again.
        for (int i = 0; i < 4; ++i) {
            server.sendPing();
            ASSERT_TRUE(pump([&] { return connector->inactivity() == 0.0; }));
            world.engine.runFrames(1, 10.0);
        }
        const auto closes = count(WSConnector::WS_ON_CLOSE);
        server.closeAll(1000, "later");
        ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_CLOSE) == closes + 1; }));
        EXPECT_NEAR(connector->retryDelay(), 1.0 + c.jitter / 2, 1e-9);
        EXPECT_FALSE(connector->isBackingOff());
        // Ends the pending wait, so the next case begins with an open connection.
        connector->initFresh();
        ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }));
    }
}

TEST_F(WSConnectorTest, ARetryWaitIsNotCutShortByASendAndATryAgainEndsIt) {
    ASSERT_TRUE(connect());
    server.closeAll(1000, "bye");
    ASSERT_TRUE(pump([&] { return count(WSConnector::WS_ON_CLOSE) == 1u; }));
    ASSERT_EQ(connector->state(), ConnectorState::WAITING_FOR_RETRY);
    Outcome o;
    // The send is refused and queued. Going through close() here would post a second WS_ON_CLOSE
    // and connect at once, cutting the wait short.
    request("checkClientVersion", o);
    EXPECT_EQ(count(WSConnector::WS_ON_FAILED_TO_SEND_MESSAGE), 1u);
    EXPECT_EQ(count(WSConnector::WS_ON_CLOSE), 1u);
    EXPECT_EQ(connector->state(), ConnectorState::WAITING_FOR_RETRY);
    EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), 1u);
    connector->initFresh();
    // The attempt starts inside initFresh(), with no frame stepped and without the rest of the
    // wait.
    EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), 2u);
    ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::CONNECTED; }));
    // Connecting alone does not write the queue; the request stays until something flushes it.
    EXPECT_EQ(connector->queued().size(), 1u);
    // The wait that was cut short starts nothing later on.
    world.engine.runFrames(5, 1.0);
    EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), 2u);
}

TEST_F(WSConnectorTest, AfterShutdownACloseStartsNothing) {
    ASSERT_TRUE(connect());
    connector->shutdown();
    // The second call must change nothing. Without its early return it would find a close in
    // progress and handle it on the spot.
    connector->shutdown();
    // The first call only asks the socket to close; the receive loop finishes the job in a later
    // frame.
    ASSERT_TRUE(pump([&] { return connector->state() == ConnectorState::NOT_CONNECTED; }));
    // In NOT_CONNECTED with a count of 0, Update calls init() on each of these frames, and the
    // shutdown flag alone holds it back.
    world.engine.runFrames(10, 1.0);
    // The handler returns before its post when shutting down, so listeners are not told of this
    // close.
    EXPECT_EQ(count(WSConnector::WS_ON_CLOSE), 0u);
    EXPECT_EQ(count(WSConnector::WS_ON_INIT_CONNECTION), 1u);
    EXPECT_EQ(connector->state(), ConnectorState::NOT_CONNECTED);
    // The server sees the connection end too, so the socket was really closed and not just
    // forgotten.
    EXPECT_TRUE(TestGameServer::waitUntil([&] { return server.openConnections() == 0; }));
}

}  // namespace
}  // namespace qm
