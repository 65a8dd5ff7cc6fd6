/*
 * Drives the connector's queue, frame reader, reply matching and time-outs without a socket,
 * through a subclass that writes into a list. A sent request enters the queue, is written as soon
 * as its level is enabled, and then waits until a reply text is fed to onMessageReceived or the
 * test clock reaches its time-out. The tests observe this through the written texts, the waiting
 * list, the message states and the captured log.
 */
#include "net/node_connector.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

using nlohmann::json;

// A connector whose socket is a list: everything written lands in `sent`.
class ListConnector : public NodeConnector {
  public:
    // Nothing here takes a message off queuedMessages; that is left to beforeSendMessage. The
    // messages to write are therefore collected first, so that the loop calling it does not walk a
    // vector that may change. A closed connector leaves its queue as it was.
    bool processMessageQueue() override {
        if (!open)
            return false;
        std::vector<WSMessagePtr> sendable;
        // A message above the enabled level is passed over and stays queued: at the default GUEST,
        // a USER request waits until setMessageLevel raises the level.
        for (const auto& m : queuedMessages)
            if (m->level <= enabledLevel)
                sendable.push_back(m);
        for (const auto& m : sendable) {
            beforeSendMessage(m);
            sent.push_back(m->message);
        }
        return true;
    }
    bool open = true;
    std::vector<std::string> sent;
};

class NodeConnectorTest : public ::testing::Test {
  protected:
    // Declared first, so the capture exists before the world and the connector are built and is
    // destroyed after them.
    engine::LogCapture log;
    engine::testing::TestWorld world;
    ListConnector c;
};

TEST_F(NodeConnectorTest, BackendEnvelopeAndItsReplyName) {
    JsonBuilder inner("refreshData");
    inner.body = R"({"gloryPath":true})";
    int successes = 0;
    auto msg = c.sendToBackend(
        inner, [&](const json&, const std::string&) { ++successes; }, nullptr);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->level, WSMessageLevel::USER);
    // The inner frame becomes an object under "content", but its body does not stay inside: it
    // follows the whole envelope, after the separator.
    EXPECT_EQ(msg->message,
              R"({"message":"backendMessage", "id":)" + std::to_string(msg->id) +
                  R"(, "content":{"message":"refreshData"}}#BODY_SEPARATOR#{"gloryPath":true})");
    // The body is moved out of the caller's builder, so sending the same builder again would not
    // repeat it.
    EXPECT_TRUE(inner.body.empty());
    // The reply name is built from the prefix, the inner name and "Result", and is registered
    // while the request is still queued.
    EXPECT_TRUE(c.handlerFor("backend/refreshDataResult"));
    EXPECT_TRUE(c.sent.empty());  // USER waits for the login
    c.setMessageLevel(WSMessageLevel::USER);
    ASSERT_EQ(c.sent.size(), 1u);

    // The request controller hands the backend's answer on under that name.
    const json outer = {{"message", "backendMessageResult"}, {"id", msg->id}, {"result", "OK"}};
    EXPECT_TRUE(c.callHandler("backend/refreshDataResult", outer.dump(), outer));
    EXPECT_EQ(successes, 1);

    // Without a callback: no id, no handler.
    JsonBuilder claim("claim");
    auto fire = c.sendToBackend(claim, nullptr, nullptr);
    EXPECT_EQ(fire->id, -1);
    EXPECT_EQ(fire->message, R"({"message":"backendMessage", "content":{"message":"claim"}})");
    EXPECT_FALSE(c.handlerFor("backend/claimResult"));
}

TEST_F(NodeConnectorTest, FrameReaderSplitsTheBodyAndRunsItFirst) {
    std::vector<std::string> order;
    c.setBodyHandler([&](const std::optional<std::string>& type, const std::string& body) {
        order.push_back("body:" + type.value_or("<none>") + ":" + body);
    });
    // The closing true turns off error handling, so these frames reach the callback although they
    // carry no "result".
    c.setCallbackForMessage("status", std::make_shared<MessageHandler>(
                                          [&](const json&, const std::string& text) {
                                              order.push_back("handler:" + text);
                                          },
                                          true));
    struct Case {
        std::string frame;
        std::vector<std::string> expected;
    } cases[] = {
        {R"({"message":"status", "body":"fullStatus"}#BODY_SEPARATOR#{"a":1})",
         {R"(body:fullStatus:{"a":1})", R"(handler:{"message":"status", "body":"fullStatus"})"}},
        {R"({"message":"status"}#BODY_SEPARATOR#)", {R"(handler:{"message":"status"})"}},
        {R"({"message":"status"}#BODY_SEPARATOR#x#BODY_SEPARATOR#y)",
         {"body:<none>:x#BODY_SEPARATOR#y", R"(handler:{"message":"status"})"}},
        {R"(#BODY_SEPARATOR#{"message":"status"})", {}},  // not JSON as a whole: dropped
        {R"({"message":"unknown", "id":3})", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.frame);
        order.clear();
        c.onMessageReceived(k.frame);
        EXPECT_EQ(order, k.expected);
    }
}

TEST_F(NodeConnectorTest, RepliesAreMatchedByIdAndSucceedOnlyOnOK) {
    std::vector<std::string> calls;
    // The tag is captured by value because the parameter is gone when the callbacks run; calls is
    // captured by reference, so both requests write to one list.
    auto sendDeck = [&](const std::string& tag) {
        JsonBuilder b("SaveDeck");
        return c.send(
            b, [&, tag](const json&, const std::string&) { calls.push_back(tag + " ok"); },
            [&, tag](const std::string& e, int code) {
                calls.push_back(tag + " error " + e + " " + std::to_string(code));
                return false;
            },
            WSMessageLevel::GUEST);
    };
    auto first = sendDeck("first");
    auto second = sendDeck("second");
    ASSERT_EQ(c.waiting().size(), 2u);
    auto reply = [](const WSMessagePtr& m, const std::string& rest) {
        return R"({"message":"SaveDeckResult", "id":)" + std::to_string(m->id) + rest + "}";
    };
    // The second request has replaced the first one's handler under this name, so only the lookup
    // by id can give "first ok".
    c.onMessageReceived(reply(first, R"(, "result":"OK")"));
    EXPECT_EQ(calls, std::vector<std::string>{"first ok"});
    EXPECT_EQ(first->state, WSMessage::State::SUCCESS);
    ASSERT_EQ(c.waiting().size(), 1u);
    EXPECT_EQ(c.waiting()[0], second);

    // The comparison with "OK" is case-sensitive: "ok" takes the error path, with the result text
    // as the error and resultCode as its code.
    c.onMessageReceived(reply(second, R"(, "result":"ok", "resultCode":5)"));
    EXPECT_EQ(calls.back(), "second error ok 5");
    EXPECT_EQ(second->state, WSMessage::State::ERROR);
    EXPECT_TRUE(c.waiting().empty());

    // Without a known id the newest handler of the name answers, and the id is reported.
    c.onMessageReceived(R"({"message":"SaveDeckResult", "id":99999})");
    // A missing result gives an empty error text and code 0, hence the two spaces.
    EXPECT_EQ(calls.back(), "second error  0");
    EXPECT_TRUE(log.contains("Message with id 99999 not found"));
}

// The callback sends a new request while Update is still dealing with the timed-out one, so the
// waiting list grows in the middle of the call.
TEST_F(NodeConnectorTest, TimeOutsAreSafeWhenTheirCallbackSendsOrCloses) {
    int followUps = 0;
    JsonBuilder b("checkClientVersion");
    auto msg = c.send(
        b, [](const json&, const std::string&) {},
        [&](const std::string&, int) {
            JsonBuilder next("login");
            c.send(
                next, [](const json&, const std::string&) {}, nullptr, WSMessageLevel::GUEST);
            ++followUps;
            return false;
        },
        WSMessageLevel::GUEST);
    // At 29.9 s the request still waits; the next step brings it to 30 s, where it times out.
    world.engine.step(29.9);
    c.Update();
    EXPECT_EQ(followUps, 0);
    world.engine.step(0.1);
    c.Update();
    EXPECT_EQ(followUps, 1);
    // The timed-out request has left the list, and the login sent from its callback is kept with
    // its own, later send time.
    ASSERT_EQ(c.waiting().size(), 1u);
    EXPECT_NE(c.waiting()[0]->message.find("login"), std::string::npos);
    EXPECT_EQ(msg->state, WSMessage::State::TIMEOUT);
}

TEST_F(NodeConnectorTest, AFrameThatIsNotJsonIsLoggedCutBetweenCharacters) {
    // The 200th character is a two-byte one: a cut by bytes would split it.
    c.onMessageReceived("{" + std::string(198, 'x') + "\u00e9\u00e9");
    // The brace and 198 letters make 199 one-byte characters, so the first accented letter takes
    // bytes 200 and 201. It is kept whole, and the second gives way to the dots.
    EXPECT_TRUE(log.contains("Dropping a frame that is not JSON: '{" + std::string(198, 'x') +
                             "\u00e9...'"));
}

TEST_F(NodeConnectorTest, MalformedRequestsAreNeverQueued) {
    JsonBuilder b("x");
    // The repeated key does not fail here; the builder carries the error until send refuses it.
    b.addField("a", 1).addField("a", 2);
    EXPECT_FALSE(c.send(
        b, [](const json&, const std::string&) {}, nullptr, WSMessageLevel::GUEST));
    EXPECT_FALSE(c.send(b, WSMessageLevel::GUEST, false));
    // The refusal comes before the registration, so no handler is left behind for a reply that
    // cannot come.
    EXPECT_FALSE(c.handlerFor("xResult"));
    EXPECT_TRUE(c.sent.empty());
    EXPECT_FALSE(c.hasQueuedMessages());
    EXPECT_TRUE(log.contains("Refusing to send a malformed request"));
}

}  // namespace
}  // namespace qm
