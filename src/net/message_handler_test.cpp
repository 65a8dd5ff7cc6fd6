/*
 * Checks how a failure travels from a MessageHandler to its own error callback and on to the
 * global sinks, and how odd "result" and "resultCode" values are read. The fixture registers one
 * sink that records its calls in a vector, so a test can tell whether the global step ran and with
 * what. Handlers are called directly, without a connector or a socket.
 */
#include "net/message_handler.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/json_builder.h"

namespace qm {
namespace {

using nlohmann::json;

struct GlobalCall {
    GameErrors::ErrorCodes code;
    // The sink's second argument is kept in `empty`, so a test can check that handleError leaves
    // that text empty.
    std::string empty, error;
    WSMessagePtr request;
};

class MessageHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        token = MessageHandler::addGlobalErrorCallback(
            [this](GameErrors::ErrorCodes c, const std::string& e2, const std::string& e,
                   const WSMessagePtr& r) {
                global.push_back({c, e2, e, r});
            });
    }
    // The sink captures this fixture, so it must be gone before the fixture is destroyed;
    // otherwise a failure in a later test would call into a dead object.
    void TearDown() override { MessageHandler::removeGlobalErrorCallback(token); }
    MessageHandler::GlobalErrorToken token = 0;
    std::vector<GlobalCall> global;
};

TEST_F(MessageHandlerTest, ErrorCallbackDecidesWhetherTheGlobalSinkRuns) {
    const json reply =
        json::parse(R"({"message":"xResult","result":"PlayerNotFound","resultCode":11})");
    for (bool alsoGlobal : {false, true}) {
        SCOPED_TRACE(alsoGlobal);
        // Both rounds share the fixture's vector, so the first round's calls must not count in the
        // second.
        global.clear();
        std::string seen;
        // No reply here carries -1, so a callback that never ran shows up in the code check.
        int seenCode = -1;
        bool successRan = false;
        MessageHandler h(
            "x", [&](const json&, const std::string&) { successRan = true; },
            [&](const std::string& e, int c) {
                seen = e;
                seenCode = c;
                return alsoGlobal;
            });
        h.onError(reply, reply.dump(), nullptr);
        EXPECT_FALSE(successRan);
        EXPECT_EQ(seen, "PlayerNotFound");
        EXPECT_EQ(seenCode, 11);
        // An assertion that stops the test, because the lines below index the first element.
        ASSERT_EQ(global.size(), alsoGlobal ? 1u : 0u);
        if (alsoGlobal) {
            EXPECT_EQ(global[0].code, GameErrors::ErrorCodes::ERR_RETURNED_SERVICE);
            EXPECT_EQ(global[0].empty, "");
            EXPECT_EQ(global[0].error, "PlayerNotFound");
        }
    }
}

TEST_F(MessageHandlerTest, FailingRepliesWithoutErrorCallbackOrWithErrorsDisabled) {
    // No "resultCode": code 0 with the "result" text.
    MessageHandler noErrorCallback("x", nullptr, nullptr);
    // With no error callback to ask, the failure goes straight to the sink.
    noErrorCallback.onError(json::parse(R"({"result":"ok"})"), "", nullptr);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(global[0].error, "ok");

    int successes = 0;
    json got;
    MessageHandler disabled([&](const json& j, const std::string&) { ++successes, got = j; }, true);
    const json failing = json::parse(R"({"message":"gameFinished","result":"ERR","resultCode":3})");
    disabled.onError(failing, failing.dump(), nullptr);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(got, failing);
    // Still the one call from the first handler, which shows that the disabled one reached no
    // sink.
    EXPECT_EQ(global.size(), 1u);
}

TEST_F(MessageHandlerTest, ResultCodesOfAnyShapeAreReadSafely) {
    struct Case {
        const char* reply;
        // The lowest int is spelled -2147483647 - 1 in the table because 2147483648 does not fit
        // an int literal.
        int code;
        const char* error;
    } cases[] = {
        {R"({"result":"E","resultCode":12})", 12, "E"},
        {R"({"result":"E","resultCode":"12"})", 0, "E"},
        {R"({"result":"E","resultCode":1e300})", 2147483647, "E"},
        {R"({"result":"E","resultCode":-99999999999})", -2147483647 - 1, "E"},
        {R"({"result":5})", 0, "5"},
        {R"({})", 0, ""},
        {R"([1,2])", 0, ""},
    };
    // A quoted "12" is not a number and reads as 0. The value -99999999999 fits 64 bits and is
    // then clamped to the lowest int. An array has no members, so both readers return their
    // defaults.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Neither -7 nor "unset" is expected by a case, so a callback that was skipped fails both
        // checks.
        int code = -7;
        std::string error = "unset";
        MessageHandler h("x", nullptr, [&](const std::string& e, int k) {
            error = e;
            code = k;
            return false;
        });
        h.onError(json::parse(c.reply), c.reply, nullptr);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(MessageHandlerTest, TimeoutWithoutErrorCallbackGoesStraightToTheGlobalSink) {
    auto handler = std::make_shared<MessageHandler>(
        "SaveDeck", [](const json&, const std::string&) {}, nullptr);
    JsonBuilder b("SaveDeck");
    auto msg = std::make_shared<WSMessage>(b, WSMessageLevel::USER, handler);
    msg->onSend(0.0);
    // Time is passed in by hand: sent at 0 and updated at 30, the message must have timed out
    // without any real waiting.
    msg->Update(30.0);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(global[0].code, GameErrors::ErrorCodes::ERR_SERVICE_TIMEOUT);
    EXPECT_EQ(static_cast<int>(global[0].code), 10001);
    EXPECT_EQ(global[0].error, "Timeout waiting for " + msg->toString() + " response");
    EXPECT_EQ(global[0].request, msg);
}

}  // namespace
}  // namespace qm
