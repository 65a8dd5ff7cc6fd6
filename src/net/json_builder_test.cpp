#include "net/json_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log_capture.h"
#include "net/message_handler.h"
#include "net/ws_message.h"

namespace qm {
namespace {

// Taken before any test runs: the counter a fresh process starts with.
const int kFirstIdOfProcess = WSMessage::idAutoincrement;

TEST(JsonBuilder, WritesMessageThenIdThenInsertionOrder) {
    JsonBuilder b;
    b.addStringField("b", "x").addStringField("message", "m").addField("a", 1);
    EXPECT_EQ(b.build(), R"({"message":"m", "b":"x", "a":1})");
    b.insertField("id", 5, 3);
    EXPECT_EQ(b.build(), R"({"message":"m", "id":5, "b":"x", "a":1})");
    b.insertField("z", "true", -4);
    EXPECT_EQ(b.build(), R"({"message":"m", "id":5, "z":true, "b":"x", "a":1})");
}

TEST(JsonBuilder, AnInnerObjectKeepsItsIdWhereItWasAdded) {
    JsonBuilder inner;
    inner.addStringField("type", "CHAMPION").addStringField("id", "ch1");
    EXPECT_EQ(inner.build(), R"({"type":"CHAMPION", "id":"ch1"})");
    JsonBuilder frame("buy");
    frame.addField("purchase", inner).addField("id", 3);
    EXPECT_EQ(frame.build(), R"({"message":"buy", "id":3, "purchase":{"type":"CHAMPION", "id":"ch1"}})");
}

TEST(JsonBuilder, ValuesAndBodies) {
    struct Case {
        JsonBuilder builder;
        const char* expected;
    };
    JsonBuilder withBody;
    withBody.body = R"({"gloryPath":true})";
    JsonBuilder emptyBody("x");
    emptyBody.body = "";
    JsonBuilder nested;
    nested.addField("inner", JsonBuilder("k", "v", true));
    JsonBuilder values;
    values.addField("t", true)
        .addField("f", false)
        .addField("n", nullptr)
        .addField("raw", "")
        .addField("d", 2.5)
        .addField("nan", std::nan(""))
        .addStringField("s", std::optional<std::string>())
        .addField("big", 9007199254740993LL);
    Case cases[] = {
        {JsonBuilder(), "{}"},
        {withBody, R"({}#BODY_SEPARATOR#{"gloryPath":true})"},
        {emptyBody, R"({"message":"x"})"},
        {nested, R"({"inner":{"k":"v"}})"},
        {values,
         R"({"t":true, "f":false, "n":null, "raw":null, "d":2.5, "nan":null, "s":null, "big":9007199254740993})"},
        {JsonBuilder("k", "[1,2]", false), R"({"k":[1,2]})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.builder.build(), c.expected);
}

TEST(JsonBuilder, EscapesTextsSoTheFrameStaysValidJson) {
    const std::string nasty = "a\"b\\c\nd\te\x01 \xff end";
    JsonBuilder b("say");
    b.addStringField("text", nasty).addStringField("plain", "é/ü");
    const auto parsed = nlohmann::json::parse(b.build());
    EXPECT_EQ(parsed["text"].get<std::string>(), "a\"b\\c\nd\te\x01 \xEF\xBF\xBD end");
    EXPECT_NE(b.build().find(R"("a\"b\\c\nd\te\u0001)"), std::string::npos);
    EXPECT_EQ(parsed["plain"], "é/ü");
}

TEST(JsonBuilder, GenericFieldsTakePairsAndIgnoreATrailingKey) {
    const std::vector<std::optional<std::string>> kv{"a", "1", "b", std::nullopt, "c"};
    JsonBuilder b;
    b.addGenericFields(kv);
    EXPECT_EQ(b.build(), R"({"a":"1", "b":null})");
    b.addGenericFields({});
    EXPECT_EQ(b.build(), R"({"a":"1", "b":null})");
}

TEST(JsonBuilder, GetMessage) {
    EXPECT_FALSE(JsonBuilder().getMessage());
    EXPECT_EQ(JsonBuilder("ping").getMessage(), "ping");
    EXPECT_EQ(JsonBuilder("message", "\"quoted\"", false).getMessage(), "quoted");
}

TEST(JsonBuilder, AKeyAddedTwiceInvalidatesTheBuilder) {
    engine::LogCapture log;
    JsonBuilder b("x");
    b.addField("a", 1);
    EXPECT_TRUE(b.isValid());
    b.addField("a", 2);
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(b.duplicateKey(), "a");
    EXPECT_TRUE(log.contains("Key 'a' added twice"));
    EXPECT_EQ(b.build(), R"({"message":"x", "a":1})");
}

TEST(WSMessage, IdsStartAtOneAndOnlyRequestsWithAHandlerGetOne) {
    EXPECT_EQ(kFirstIdOfProcess, 1);
    JsonBuilder b1("checkClientVersion");
    b1.addStringField("clientVersion", "1.0.20.4").addStringField("platform", "ANDROID");
    auto handler = std::make_shared<MessageHandler>();
    const int next = WSMessage::idAutoincrement;
    WSMessage withHandler(b1, WSMessageLevel::GUEST, handler);
    EXPECT_EQ(withHandler.id, next);
    EXPECT_EQ(withHandler.message, R"({"message":"checkClientVersion", "id":)" +
                                       std::to_string(next) +
                                       R"(, "clientVersion":"1.0.20.4", "platform":"ANDROID"})");
    EXPECT_EQ(withHandler.toString(), "GUEST: " + withHandler.message);

    JsonBuilder b2("checkClientVersion");
    b2.addStringField("clientVersion", "1.0.20.4").addStringField("platform", "ANDROID");
    WSMessage noHandler(b2, WSMessageLevel::USER, std::shared_ptr<MessageHandler>());
    EXPECT_EQ(noHandler.id, -1);
    EXPECT_EQ(
        noHandler.message,
        R"({"message":"checkClientVersion", "clientVersion":"1.0.20.4", "platform":"ANDROID"})");
    EXPECT_EQ(noHandler.toString().rfind("USER: ", 0), 0u);

    JsonBuilder b3("x");
    WSMessage twoArg(b3, WSMessageLevel::GUEST);
    EXPECT_EQ(twoArg.id, next + 1);
    EXPECT_EQ(WSMessage::idAutoincrement, next + 2);

    // A builder that already carries an id: rejected, and no id is spent on it.
    WSMessage again(b3, WSMessageLevel::GUEST, handler);
    EXPECT_FALSE(again.isValid());
    EXPECT_EQ(WSMessage::idAutoincrement, next + 2);

    const auto raw = WSMessage::createCommandLineDebugMessage("{\"message\":\"raw\"}");
    EXPECT_EQ(raw->id, -1);
    EXPECT_EQ(raw->level, WSMessageLevel::GUEST);
    EXPECT_FALSE(raw->expectsReply());
}

TEST(WSMessage, TimesOutAtThirtySecondsNotBefore) {
    int timeouts = 0;
    std::string error;
    int code = 0;
    auto handler = std::make_shared<MessageHandler>("x", nullptr, [&](const std::string& e, int c) {
        ++timeouts;
        error = e;
        code = c;
        return false;
    });
    JsonBuilder b("x");
    auto msg = std::make_shared<WSMessage>(b, WSMessageLevel::GUEST, handler);
    msg->Update(1000.0);  // not sent yet: nothing
    EXPECT_EQ(msg->state, WSMessage::State::WAITING_TO_SEND);
    msg->onSend(100.0);
    msg->Update(129.9);
    EXPECT_EQ(msg->state, WSMessage::State::WAITING_FOR_RESPONSE);
    msg->Update(130.0);
    EXPECT_EQ(msg->state, WSMessage::State::TIMEOUT);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(error, "Timeout waiting for " + msg->toString() + " response");
    EXPECT_EQ(code, WSErrorCode::ResponseTimeout);
    msg->Update(200.0);
    EXPECT_EQ(timeouts, 1);
    // Sent again, it keeps its id and the 30 s start over.
    const int id = msg->id;
    msg->onSend(300.0);
    msg->Update(329.9);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(msg->id, id);
}

}  // namespace
}  // namespace qm
