// A friend's challenge panel and the two challenge popups, with the challenge manager and the
// challenge service over the bare connector.
#include <gtest/gtest.h>

#include "core/user/challenge.h"
#include "engine/ui/sprite_effect.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/view/challenged_controller.h"
#include "modes/social/view/friend_challenge_panel_ui.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/friends_panel_box_ui.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/social_view_test_fixture.h"
#include "net/challenge_service.h"
#include "shell/audio_manager.h"
#include "shell/audio_widgets.h"
#include "shell/define_views.h"

namespace qm {
namespace {

using nlohmann::json;

// Drives the panel and popups through the same calls a click, a key press or an invitation would
// make, then checks widgets, sent frames, sounds and the manager's state. The helpers reach the
// current popup or panel and return null or the bare panel when nothing matches, so tests assert
// on the result before using it.
class ChallengePopupsTest : public testing::SocialViewTest {
  protected:
    void SetUp() override {
        SocialViewTest::SetUp();
        for (const char* clip : {"friends_challenge", "friends_challenge_loop", "ui_gen_locked"})
            clips.add(clip);
        audio = addAudioManager();
        // The service gets its connector before the manager starts; TearDown undoes the two in
        // reverse order, ahead of the base fixture.
        ChallengeService::init(connector);
        ChallengeManager::init();
    }
    void TearDown() override {
        ChallengeManager::unload();
        ChallengeService::reset();
        SocialViewTest::TearDown();
    }
    // Opens the panel the way a user does, by clicking the friend's entry. The friend must already
    // be in the lists: with no match nothing is clicked and the panel comes back as it was.
    FriendChallengePanelUI* challengePanelFor(const std::string& userId) {
        MenuHooks::current().showFriendsPanel(true);
        frames(2);
        FriendsMainPanelUI* panel = friendsPanel();
        for (const auto& b : panel->_friendsBoxes)
            for (const auto& e : b->friends)
                if (e && e->getFriend()->userId == userId)
                    panel->onClickFriend(e.get());
        frames(1);
        return panel->_challengeFriendPanel.get();
    }
    // Looks only at the topmost popup, so one of the wanted type lying beneath another gives null,
    // as does having no popup.
    ChallengedController* popup(ViewType type) {
        engine::GameObject* top = manager().getTopPopup();
        return top && manager().getTopPopupType() == type ? top->getComponent<ChallengedController>()
                                                          : nullptr;
    }
    // Counts the plays of a clip without those of its loop. "friends_challenge" is also a prefix
    // of "friends_challenge_loop", so a payload naming the loop passes the first search and is
    // dropped by the second, adding 0.
    static std::size_t played(const std::string& clip) {
        std::size_t n = 0;
        for (const auto& e : engine::Recorder::current().eventsNamed("sound played"))
            n += e.payload.find(clip) != std::string::npos &&
                 e.payload.find(clip + "_loop") == std::string::npos;
        return n;
    }
    // The sender id must be numeric text, since stoll turns "55" into 55 and throws on anything
    // else that doesn't start with a number.
    static void incoming(const std::string& senderId, const std::string& senderName) {
        auto challenge = std::make_shared<Challenge>(fromJsonText<Challenge>(
            json{{"id", "ch-1"},
                 {"sender", {{"id", std::stoll(senderId)}, {"nickname", senderName}}},
                 {"receiver", {{"id", kUserId}, {"nickname", "Morwen"}}}}
                .dump()));
        // Stored before the notification, which carries no challenge of its own: the handler takes
        // no arguments.
        DataStore::session().UpdateOrAddData(challenge);
        ChallengeManager::onNotificationChallengeInvite();
    }
    AudioManager* audio = nullptr;
};

TEST_F(ChallengePopupsTest, TheChallengeButtonIsGreyAndLockedWhileTheFriendIsNotOnline) {
    struct Case {
        Status status;
        bool grey;
        std::vector<std::string> toasts;
        std::vector<std::string> frames;
    };
    // OFFLINE and IDLE differ from PLAYING only in the toast: all three are grey and send nothing,
    // but just PLAYING explains why.
    const Case cases[] = {
        {Status::ONLINE, false, {}, {"createChallenge"}},
        {Status::PLAYING, true, {"friend_is_on_battle_no_invite"}, {}},
        {Status::OFFLINE, true, {}, {}},
        {Status::IDLE, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.status));
        // The ONLINE case sends a challenge, so the manager is restarted and the popups closed;
        // otherwise the next case would begin with that invitation still waiting.
        ChallengeManager::unload();
        ChallengeManager::init();
        manager().removeAllPopups(true);
        frames(2);
        engine::Recorder::current().clear();
        lists({person("8", "Rival", Type::FRIEND, c.status)});
        FriendChallengePanelUI* panel = challengePanelFor("8");
        ASSERT_TRUE(panel->isShowing());
        EXPECT_EQ(panel->_greyScale->enabled(), c.grey);
        EXPECT_EQ(panel->_buttonSound->isLocked(), c.grey);
        // Pressed in the grey cases too, because onClickChallenge passes the press on whatever the
        // friend's status.
        panel->onClickChallenge();
        frames(2);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(sent(), c.frames);
    }
}

TEST_F(ChallengePopupsTest, TheOpenPanelFollowsTheListsAndHidesWhenItsFriendGoes) {
    lists({person("8", "Rival", Type::FRIEND, Status::ONLINE)});
    FriendChallengePanelUI* panel = challengePanelFor("8");
    EXPECT_FALSE(panel->_greyScale->enabled());
    // The entry is changed in place, which alone tells the panel nothing; the notification posted
    // next is what makes it look again.
    SocialFriendsManager::getFriend("8")->setStatus(Status::PLAYING);
    post(NotificationManager::FRIEND_STATE_UPDATED);
    EXPECT_TRUE(panel->_greyScale->enabled());
    // With the entry gone, the lookup by user id finds nothing and updateFriend takes its hiding
    // branch.
    SocialFriendsManager::removeFriend("8", Type::FRIEND);
    post(NotificationManager::FRIEND_STATE_UPDATED);
    // At once, without the fade.
    EXPECT_FALSE(panel->isShowing());
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(ChallengePopupsTest, TheSendersPopupNamesTheFriendCutAfterSeventeenCharacters) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The two names sit on either side of the limit. At 17 characters the name is whole; at 18 the
    // first 15 are kept and three dots added, giving "Eighteen_letter...".
    const Case cases[] = {
        {"Seventeen_letters", "Seventeen_letters"},
        {"Eighteen_letters_x", "Eighteen_letter..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengeManager::unload();
        ChallengeManager::init();
        manager().removeAllPopups(true);
        frames(2);
        lists({person("8", c.name, Type::FRIEND, Status::ONLINE)});
        challengePanelFor("8")->onClickChallenge();
        frames(3);
        EXPECT_FALSE(friendsPanel()->isShowing());
        ChallengedController* sender = popup(ViewType::CHALLENGE);
        ASSERT_NE(sender, nullptr);
        EXPECT_EQ(sender->_textBody->text(), "friends_challenge_wait_popup_body(" + c.shown + ")");
        const auto frames = sentFrames();
        ASSERT_EQ(frames.size(), 1u);
        // The frame carries "p8", not the user id "8" by which the panel finds the friend.
        EXPECT_EQ(frames[0].value("receiverId", ""), "p8");
    }
}

TEST_F(ChallengePopupsTest, ThePopupSoundsStartLateAndTheLoopStopsWithThePopup) {
    lists({person("8", "Rival", Type::FRIEND, Status::ONLINE)});
    challengePanelFor("8")->onClickChallenge();
    frames(1);
    ChallengedController* sender = popup(ViewType::CHALLENGE);
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(played("friends_challenge"), 0u);
    // Passes START_SOUND_DELAY (0.2) but not LOOP_SOUND_DELAY (0.7). The later step of 0.5 brings
    // the total to at least 0.75, past the second delay as well.
    advance(0.25);
    // Clip loads are completed by hand, after the delay has run out and before the sound is looked
    // for.
    clips.finishLoads();
    EXPECT_EQ(played("friends_challenge"), 1u);
    EXPECT_FALSE(audio->isLoopRegistered(ChallengedController::kLoopSound));
    advance(0.5);
    clips.finishLoads();
    EXPECT_TRUE(audio->isLoopRegistered(ChallengedController::kLoopSound));
    // The manager's deck choice closes every popup: the loop goes with it.
    manager().removeAllPopups(true);
    frames(3);
    EXPECT_EQ(popup(ViewType::CHALLENGE), nullptr);
    EXPECT_FALSE(audio->isLoopRegistered(ChallengedController::kLoopSound));
}

TEST_F(ChallengePopupsTest, EscapeOnTheReceiversPopupDeclinesOnceItHasClosed) {
    lists({person("55", "Caller", Type::FRIEND, Status::ONLINE, "badge_owl")});
    incoming("55", "Caller");
    frames(3);
    ChallengedController* receiver = popup(ViewType::CHALLENGED);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->_textBody->text(), "friends_challenge_receive_popup_body(Caller)");
    // The badge comes from the friend lists: the invitation itself holds only the sender's id and
    // nickname.
    EXPECT_EQ(receiver->_avatarOpponent->shownBadge(), "badge_owl");
    // Called for its effect, not its result: it takes the frames sent so far, so the check below
    // sees only what Escape causes.
    sent();
    pressKey(engine::KeyCode::Escape);
    // The decline is an exit action, so frames must pass for the popup to close before it is sent.
    frames(3);
    EXPECT_EQ(popup(ViewType::CHALLENGED), nullptr);
    const auto frames = sentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].value("message", ""), "declineChallenge");
    EXPECT_EQ(frames[0].value("reason", ""), "PLAYER_CANCELED");
    EXPECT_EQ(ChallengeManager::state(), ChallengeManager::State::Idle);
}

TEST_F(ChallengePopupsTest, AcceptingClosesThePopupThenAcceptsAndOpensTheDeckChoice) {
    // No lists are set up here, so the lookup of sender 56 gives no friend, while the popup must
    // still open.
    incoming("56", "Stranger");
    frames(3);
    ChallengedController* receiver = popup(ViewType::CHALLENGED);
    ASSERT_NE(receiver, nullptr);
    // A sender in no list shows the default badge.
    EXPECT_EQ(receiver->_avatarOpponent->shownBadge(), "badge_default");
    sent();
    receiver->onClickAccept();
    // Leaves time for the whole chain: the popup closes, its exit action accepts, and the deck
    // view opens.
    frames(5);
    EXPECT_EQ(sent(), std::vector<std::string>{"acceptChallenge"});
    EXPECT_EQ(ChallengeManager::state(), ChallengeManager::State::WaitingStartChallenge);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::SELECT_DECK);
}

}  // namespace
}  // namespace qm
