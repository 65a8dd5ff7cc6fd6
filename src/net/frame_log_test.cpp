#include "net/frame_log.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "net/json_builder.h"
#include "net/ws_message.h"

namespace qm {
namespace {

TEST(FrameLog, MasksSecretsFromTheKeyNameOn) {
    struct Case {
        const char* frame;
        const char* logged;
    } cases[] = {
        {R"({"message":"login", "id":3, "mail":"a@b.c", "password":"hunter2", "language":"English"})",
         R"({"message":"login", "id":3, "mail":"a@b.c", "*)"},
        {R"({"message":"login", "id":4, "guestProvider":"android", "secret":"s3cr3t"})",
         R"({"message":"login", "id":4, "guestProvider":"android", "*)"},
        {R"({"message":"loginResult", "token" : "abc", "name":"n"})",
         R"({"message":"loginResult", "*)"},
        {R"({"message":"login", "guestProvider":"android", "provider":"android", "uid":"0f3a-11"})",
         R"({"message":"login", "guestProvider":"android", "provider":"android", "*)"},
        {R"({"message":"changePassword", "email":"e", "password":"p", "newPassword":"q"})",
         R"({"message":"changePassword", "email":"e", "*)"},
        {R"({"message":"addFriend", "accessToken":"t"})", R"({"message":"addFriend", "*)"},
        {R"({"message":"backendMessageResult", "content":"{\"token\":\"t\"}"})",
         R"({"message":"backendMessageResult", "content":"{\"*)"},
        {R"({"message":"tokenLogin", "note":"my password is long"})",
         R"({"message":"tokenLogin", "note":"my password is long"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameLog::maskSecrets(c.frame), c.logged) << c.frame;
}

TEST(FrameLog, SendLinesSkipPingsAndNeverShowTheSecret) {
    engine::LogCapture log;
    JsonBuilder login("login");
    login.addStringField("guestProvider", "android").addStringField("secret", "TOPSECRET");
    WSMessage msg(login, WSMessageLevel::GUEST, false);
    FrameLog::logOutgoing("WSConnector", msg);
    JsonBuilder pong("pingResult");
    FrameLog::logOutgoing("WSConnector", WSMessage(pong, WSMessageLevel::GUEST, false));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(
        lines[0].find(
            R"(<color=orange>send >></color> 'GUEST: {"message":"login", "guestProvider":"android", "*')"),
        std::string::npos);
    EXPECT_EQ(lines[0].find("TOPSECRET"), std::string::npos);
    EXPECT_NE(msg.message.find("TOPSECRET"), std::string::npos);
}

TEST(FrameLog, ReceiveLinesSkipPingPushesAndAreCut) {
    engine::LogCapture log;
    FrameLog::logIncoming("WSConnector", R"({"message":"ping"})");
    FrameLog::logIncoming("WSConnector", R"({"message":"pingResult"})");
    FrameLog::logIncoming("WSConnector", std::string(5000, 'x'));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"(<color=orange>recv << </color>'{"message":"pingResult"}')"),
              std::string::npos);
    EXPECT_NE(lines[1].find("'" + std::string(3000, 'x') + "'"), std::string::npos);
    EXPECT_EQ(lines[1].find(std::string(3001, 'x')), std::string::npos);
}

}  // namespace
}  // namespace qm
