// The add-friend panel: what a typed text sends, the answers for people already listed, and the
// one-tap invitations of recent opponents.
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "modes/social/view/friends_add_panel_ui.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/social_view_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

// Drives the add panel as a player would and checks what comes out of it: the frames sent and the
// toasts shown. The list setup, the answers and the key presses come from the base fixture.
class FriendsAddPanelTest : public testing::SocialViewTest {
  protected:
    FriendsAddPanelUI* openAddPanel() {
        MenuHooks::current().showFriendsPanel(true);
        frames(2);
        FriendsMainPanelUI* panel = friendsPanel();
        panel->onClickShowAddFriendsPanel();
        frames(2);
        return panel->_addFriendsPanel.get();
    }
    // Replaces the field's text without submitting it; a test then calls onClickButtonSubmit or
    // presses Return.
    void type(FriendsAddPanelUI* add, const std::string& text) { add->_input->setText(text); }
    // The request frames sent, without their token.
    std::vector<json> requests() {
        // `token` and `id` are dropped so that a case can compare the whole frame with a literal;
        // an unexpected extra field still fails the comparison.
        std::vector<json> out;
        for (auto frame : sentFrames()) {
            frame.erase("token");
            frame.erase("id");
            out.push_back(frame);
        }
        return out;
    }
};

// Runs each text through the submit button and compares both the frame and the toast, so a refused
// text must also send nothing.
TEST_F(FriendsAddPanelTest, ATypedTextGoesAsAUserIdOrAnAddressOrNotAtAll) {
    struct Case {
        const char* name;
        const char* typed;
        json request;        // null: nothing sent
        const char* toast;   // null: none
    };
    // The limit counts characters, not the value: "1234567890" would fit 32 bits but has ten
    // characters. "+123" goes out with its sign, because the parsed number serves only for the
    // list lookup. The last two rows differ because the button toasts for an empty field, while "
    // " passes that check, is trimmed to nothing and ends quietly.
    const Case cases[] = {
        {"five digits are an id", "12345", {{"message", "sendFriendRequest"}, {"userId", "12345"}}, nullptr},
        {"blanks around are trimmed", "  12345 ", {{"message", "sendFriendRequest"}, {"userId", "12345"}}, nullptr},
        {"a plus sign and digits are an id", "+123", {{"message", "sendFriendRequest"}, {"userId", "+123"}}, nullptr},
        {"nine digits are an id", "123456789", {{"message", "sendFriendRequest"}, {"userId", "123456789"}}, nullptr},
        {"ten digits are too long", "1234567890", nullptr, "error_friends_code_invite_geneal"},
        {"an address goes in lower case", "Bob@Mail.Com", {{"message", "sendFriendRequest"}, {"email", "bob@mail.com"}}, nullptr},
        {"a word is neither", "bob", nullptr, "error_friends_code_invite_geneal"},
        {"an address without a domain is neither", "bob@", nullptr, "error_friends_code_invite_geneal"},
        {"a double dot is no address", "bob..x@mail.com", nullptr, "error_friends_code_invite_geneal"},
        {"an empty field toasts", "", nullptr, "error_friends_code_invite_geneal"},
        {"blanks only do nothing", "   ", nullptr, nullptr},
    };
    FriendsAddPanelUI* add = openAddPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the frames and toasts of the previous row would count for this one.
        engine::Recorder::current().clear();
        // No answer arrives in this test, so a row that sent a request leaves the flag set, and
        // the next submission would return at once.
        add->_waitingResponseRequest = false;
        type(add, c.typed);
        add->onClickButtonSubmit();
        const auto sentNow = requests();
        if (c.request.is_null())
            EXPECT_TRUE(sentNow.empty());
        else
            EXPECT_EQ(sentNow, std::vector<json>{c.request});
        EXPECT_EQ(toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    }
}

// The first Return sets `_waitingResponseRequest`, and the second finds it set and sends nothing.
// The keys go through the panel's update(), not through a direct call.
TEST_F(FriendsAddPanelTest, ReturnTwiceSendsOnceAndTheAnswerFreesTheField) {
    FriendsAddPanelUI* add = openAddPanel();
    type(add, "12345");
    pressKey(engine::KeyCode::Return);
    pressKey(engine::KeyCode::Return);
    auto frames = sentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(add->_waitingResponseRequest);
    // The answer must clear both the flag and the field, otherwise the panel would refuse the next
    // text or offer the old one again.
    answer(frames[0], {{"receiverRequest", {{"userId", "12345"}, {"username", "New"}}}});
    EXPECT_FALSE(add->_waitingResponseRequest);
    EXPECT_EQ(add->_input->text(), "");
    EXPECT_EQ(toasts(), std::vector<std::string>{"friends_inivite_sent"});
}

// An id found in the lists is handled locally: FRIEND, SENT and RECENT_PLAYED give a toast, and
// RECEIVED opens a popup whose answer decides what is sent.
TEST_F(FriendsAddPanelTest, PeopleAlreadyListedAreNotAskedAgain) {
    lists({person("11", "Pal", Type::FRIEND), person("12", "Out", Type::SENT),
           person("13", "Met", Type::RECENT_PLAYED), person("14", "Asker", Type::RECEIVED)});
    FriendsAddPanelUI* add = openAddPanel();
    // "+13" parses to 13 and is looked up as "13", so the sign does not hide the listed player.
    for (const char* id : {"11", "12", "+13"}) {
        SCOPED_TRACE(id);
        engine::Recorder::current().clear();
        type(add, id);
        add->onClickButtonSubmit();
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(toasts(), std::vector<std::string>{"error_friends_code_106"});
    }
    struct Answer {
        const char* name;
        std::function<void(MessageController&)> press;
        const char* request;
    };
    // The two key cases matter because the add panel is still open underneath and its own update()
    // watches Return too; it must leave the key to the popup.
    const Answer answers[] = {
        {"confirm accepts", [](MessageController& m) { m.OptionsButton[0]->onClick.invoke(); }, "acceptFriendRequest"},
        {"delete declines", [](MessageController& m) { m.OptionsButton[1]->onClick.invoke(); }, "rejectFriendRequest"},
        {"Escape declines", [this](MessageController&) { pressKey(engine::KeyCode::Escape); }, "rejectFriendRequest"},
        {"Return confirms", [this](MessageController&) { pressKey(engine::KeyCode::Return); }, "acceptFriendRequest"},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        // Set again for each answer, because the previous answer took "14" out of the lists, as
        // the last check of the loop shows.
        lists({person("14", "Asker", Type::RECEIVED)});
        type(add, "14");
        add->onClickButtonSubmit();
        frames(3);
        MessageController* popup = messagePopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Title->text(), "friend_invitation_already_receive_title");
        EXPECT_EQ(popup->Message->text(), "friend_invitation_already_receive_body");
        // Opening the popup sends nothing; only the chosen answer does.
        EXPECT_TRUE(sent().empty());
        a.press(*popup);
        frames(3);
        EXPECT_EQ(sent(), std::vector<std::string>{a.request});
        // The key was the popup's: the panel under it stays.
        EXPECT_TRUE(add->isShowing());
        EXPECT_EQ(SocialFriendsManager::getFriend("14"), nullptr);
    }
}

// A failure frees the field whatever its code; only the toast differs. 106 has its own text, 999
// falls back to the general one and 10000 stays silent.
TEST_F(FriendsAddPanelTest, AFailedRequestToastsItsCodeOrTheGeneralTextAndFreesTheField) {
    FriendsAddPanelUI* add = openAddPanel();
    struct Case {
        int code;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {{106, {"error_friends_code_106"}}, {999, {"error_friends_code_invite_geneal"}},
                          {10000, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Recorder::current().clear();
        // The id must not be in the lists, or the lookup would answer with a toast before any
        // frame is sent.
        type(add, "555");
        add->onClickButtonSubmit();
        const auto frames = sentFrames();
        ASSERT_EQ(frames.size(), 1u);
        fail(frames[0], c.code);
        EXPECT_FALSE(add->_waitingResponseRequest);
        EXPECT_EQ(add->_input->text(), "");
        EXPECT_EQ(toasts(), c.toasts);
    }
}

// A tap sends the stored userId without the checks for typed text, and takes the opponent out of
// both the panel and the RECENT_PLAYED list before any answer arrives.
TEST_F(FriendsAddPanelTest, ARecentOpponentIsInvitedWithOneTap) {
    lists({person("21", "Met", Type::RECENT_PLAYED), person("22", "Seen", Type::RECENT_PLAYED)});
    FriendsAddPanelUI* add = openAddPanel();
    ASSERT_EQ(add->_friendsToAdd.size(), 2u);
    EXPECT_EQ(add->_friendsToAdd[0]->_name->text(), "Met");
    EXPECT_EQ(add->userId->text(), "your_user_id(4242)");
    add->_friendsToAdd[0]->onClick();
    frames(1);
    auto frames = requests();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (json{{"message", "sendFriendRequest"}, {"userId", "21"}}));
    EXPECT_EQ(add->_friendsToAdd.size(), 1u);
    EXPECT_EQ(SocialFriendsManager::getFriends(Type::RECENT_PLAYED).size(), 1u);
    // A second tap needs no answer first: it does not wait.
    EXPECT_FALSE(add->_waitingResponseRequest);
}

}  // namespace
}  // namespace qm
