/*
 * Checks the log lines for frames in both directions, read back through a log capture: which
 * frames are skipped, where a secret cuts them and how long they may get.
 */
#include "net/frame_log.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "net/json_builder.h"
#include "net/ws_message.h"

namespace qm {
namespace {

TEST(FrameLog, SendLinesSkipPingsAndNeverShowTheSecret) {
    engine::LogCapture log;
    JsonBuilder login("login");
    login.addStringField("guestProvider", "android").addStringField("secret", "TOPSECRET");
    WSMessage msg(login, WSMessageLevel::GUEST, false);
    FrameLog::logOutgoing("WSConnector", msg);
    // The outgoing check looks for "ping" anywhere, so this frame is skipped and one line remains.
    JsonBuilder pong("pingResult");
    FrameLog::logOutgoing("WSConnector", WSMessage(pong, WSMessageLevel::GUEST, false));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(
        lines[0].find(
            R"(<color=orange>send >></color> 'GUEST: {"message":"login", "guestProvider":"android", "*')"),
        std::string::npos);
    EXPECT_EQ(lines[0].find("TOPSECRET"), std::string::npos);
    // Masking works on a copy: the message itself keeps its secret for sending.
    EXPECT_NE(msg.message.find("TOPSECRET"), std::string::npos);
}

TEST(FrameLog, ReceiveLinesSkipPingPushesAndAreCut) {
    engine::LogCapture log;
    FrameLog::logIncoming("WSConnector", R"({"message":"ping"})");
    // The closing quote after "ping" does not match here, so this frame is logged.
    FrameLog::logIncoming("WSConnector", R"({"message":"pingResult"})");
    FrameLog::logIncoming("WSConnector", std::string(5000, 'x'));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"(<color=orange>recv << </color>'{"message":"pingResult"}')"),
              std::string::npos);
    EXPECT_NE(lines[1].find("'" + std::string(3000, 'x') + "'"), std::string::npos);
    // A run of 3,001 would mean the cut came too late.
    EXPECT_EQ(lines[1].find(std::string(3001, 'x')), std::string::npos);
}

TEST(FrameLog, ReceiveLinesAreCutBetweenCharacters) {
    engine::LogCapture log;
    // The 3,000th character is a two-byte one: a cut by bytes would split it.
    // Appended rather than concatenated: g++ 12 at -O2 warns falsely on the temporary.
    std::string frame(2999, 'x');
    // Each of these takes two bytes in UTF-8, so the kept text is 3,000 characters but 3,001
    // bytes.
    frame += "\u00e9\u00e9\u00e9";
    FrameLog::logIncoming("WSConnector", frame);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    std::string kept(2999, 'x');
    kept += "\u00e9'";
    EXPECT_NE(lines[0].find(kept), std::string::npos);
}

}  // namespace
}  // namespace qm
