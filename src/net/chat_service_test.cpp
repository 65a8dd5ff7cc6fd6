/*
 * Exercises the chat service from both ends: calls are checked by the exact frames written, and
 * simulated pushes by the notifications, popups and arguments they cause. The fixture registers
 * the service on its connector and supplies its own login manager, so the sign-out path runs
 * through real login code. Recorded counts live in the fixture and are cleared between table
 * cases.
 */
#include "net/chat_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/login_manager.h"
#include "net/social_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

class ChatServiceTest : public testing::SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        ChatService::init(connector);
        watch(std::string(ChatService::CHATROOM_CHAT_RECEIVED_NOTIFICATION));
        watch(std::string(LoginManager::WS_SIGN_OUT));
        // The service finds its login manager through this source, so a sign-out notice lands on
        // the member below instead of hitting the missing-manager branch.
        LoginManager::setInstanceSource([this] { return &login; });
        // Keeps just the title, as the tests count message popups and do not press their buttons.
        SessionHooks::current().showMessagePopup = [this](const std::string& title,
                                                          const std::string&, const std::string&,
                                                          std::function<void()>) {
            messagePopups.push_back(title);
        };
    }
    void TearDown() override {
        // The source captures this fixture, so it is cleared before the fixture and its login
        // member are destroyed.
        LoginManager::setInstanceSource({});
        SocialTest::TearDown();
    }
    // Works on a copy and adds the frame name, so that a case lists nothing but the members it is
    // about.
    void push(const json& members) {
        json frame = members;
        frame["message"] = "chat";
        receive(frame);
    }

    LoginManager login;
    std::vector<std::string> messagePopups;
};

TEST_F(ChatServiceTest, ChatAndEmotesGoOutWithoutIdOrReplyHandler) {
    // The accented letter takes two bytes in UTF-8, so seven characters become eight bytes and
    // then twelve Base64 characters with one "=" of padding. An encoding by character would give
    // another string.
    ChatService::sendChat("Hé, gg!", ChatContext::CHATROOM);
    ChatService::sendEmote("emote_wave");
    flush();
    EXPECT_EQ(written, (std::vector<std::string>{
                           R"({"message":"sendChat", "text":"SMOpLCBnZyE=", "context":"CHATROOM"})",
                           R"({"message":"sendChat", "emote":"emote_wave", "context":"CHATROOM"})"}));
    // A frame sent as a request would leave an entry waiting here for its reply.
    EXPECT_TRUE(connector.waiting().empty());
    EXPECT_EQ(connector.handlerFor("sendChatResult"), nullptr);
}

TEST_F(ChatServiceTest, APushIsPostedSignsOutOrIsDroppedByItsContextAndTitle) {
    // The defaults mean "nothing happens", so a case that sets neither posted nor signedOut
    // expects the push to be dropped.
    struct Case {
        const char* name;
        json push;
        int posted = 0;
        bool signedOut = false;
    } cases[] = {
        {.name = "a chat room line is posted",
         .push = {{"context", "CHATROOM"}, {"text", "gg"}, {"userId", "9"}},
         .posted = 1},
        {.name = "the signing-out notice signs out",
         .push = {{"context", "SYSTEM"}, {"title", "Signing You Out"}, {"text", "elsewhere"}},
         .signedOut = true},
        {.name = "another system title does nothing",
         .push = {{"context", "SYSTEM"}, {"title", "Maintenance"}, {"text", "soon"}}},
        {.name = "a system notice without a title does nothing",
         .push = {{"context", "SYSTEM"}, {"text", "soon"}}},
        {.name = "the global channel does nothing", .push = {{"context", "GLOBAL"}, {"text", "hi"}}},
        {.name = "an unknown context does not read", .push = {{"context", "WHISPER"}, {"text", "x"}}},
        {.name = "a text that is not a text does not read",
         .push = {{"context", "CHATROOM"}, {"text", {{"a", 1}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves the whole table; without clearing, the line posted by the first case
        // would be counted again in the later ones.
        postCount.clear();
        messagePopups.clear();
        push(c.push);
        EXPECT_EQ(postCount[std::string(ChatService::CHATROOM_CHAT_RECEIVED_NOTIFICATION)],
                  c.posted);
        EXPECT_EQ(messagePopups.size(), c.signedOut ? 1u : 0u);
        EXPECT_EQ(postCount[std::string(LoginManager::WS_SIGN_OUT)], c.signedOut ? 1 : 0);
        if (c.signedOut) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, and
            // the assertion then stops the test before the dereference.
            const auto* out = std::any_cast<SignOutNotification>(
                &lastArgument[std::string(LoginManager::WS_SIGN_OUT)]);
            ASSERT_NE(out, nullptr);
            // The reason is the text of the push, not its title.
            EXPECT_EQ(out->reason, "elsewhere");
        }
    }
    EXPECT_TRUE(popups.empty());
}

TEST_F(ChatServiceTest, ThePostedLineCarriesTheMessage) {
    push({{"context", "CHATROOM"}, {"text", "gg"}, {"userId", "9"}, {"emote", "e1"}});
    const auto& argument =
        lastArgument[std::string(ChatService::CHATROOM_CHAT_RECEIVED_NOTIFICATION)];
    // The cast must name the shared pointer itself, since std::any matches the exact stored type
    // and not the message it points to.
    const auto* chat = std::any_cast<std::shared_ptr<ChatMessage>>(&argument);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ((*chat)->userId, "9");
    EXPECT_EQ((*chat)->text, "gg");
    EXPECT_EQ((*chat)->emote, "e1");
}

}  // namespace
}  // namespace qm
