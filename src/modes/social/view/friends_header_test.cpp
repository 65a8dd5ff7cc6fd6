// The header's friends button, its banners and its profile button, as the header makes them.
#include <gtest/gtest.h>


#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/social/view/friend_notification_ui.h"
#include "modes/social/view/friends_button.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profile_button.h"
#include "modes/social/view/social_view_test_fixture.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/menu_services.h"

namespace qm {
namespace {

// Builds the header on top of the base fixture's menus and looks up its friends button once per
// test. Both pointers only borrow objects that the menus own, so a test must not delete them.
class FriendsHeaderTest : public testing::SocialViewTest {
  protected:
    void SetUp() override {
        SocialViewTest::SetUp();
        recruitTrack();
        MenuServices::addHeader(*menus);
        // The header is looked up only after two frames have run. A failed ASSERT in SetUp keeps
        // the test body from running, so the tests use header and button without checking them
        // again.
        frames(2);
        header = HeadersInstanceUI::getHeader();
        ASSERT_NE(header, nullptr);
        button = header->friendsButton->getComponent<FriendsButton>();
        ASSERT_NE(button, nullptr);
    }
    // Keeps the order of the container's children, so index 0 is the first banner in it. Inactive
    // children and those already marked destroyed are left out, because either can still be in the
    // container.
    std::vector<FriendNotificationUI*> banners() const {
        std::vector<FriendNotificationUI*> out;
        for (engine::GameObject* c : header->headerFriends->friendsOnlineContainer->children())
            if (auto* b = c->getComponent<FriendNotificationUI>(); b && c->activeSelf() && !c->isDestroyed())
                out.push_back(b);
        return out;
    }
    HeaderController* header = nullptr;
    FriendsButton* button = nullptr;
};

TEST_F(FriendsHeaderTest, TheCounterCountsOnlineAndPlayingFriends) {
    struct Case {
        const char* name;
        std::vector<Status> statuses;
        const char* shown;
        bool on;
    };
    // ONLINE and PLAYING count, IDLE and OFFLINE do not: the first case gives 2 + 1 = 3, the
    // second 0. A zero is still written out, but on the "off" counter.
    const Case cases[] = {
        {"two online and one playing", {Status::ONLINE, Status::ONLINE, Status::PLAYING, Status::OFFLINE}, "3", true},
        {"none online", {Status::OFFLINE, Status::IDLE}, "0", false},
        {"no friends", {}, "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<FriendData>> people;
        for (std::size_t i = 0; i < c.statuses.size(); ++i)
            people.push_back(person(std::to_string(i + 1), "F" + std::to_string(i), Type::FRIEND, c.statuses[i]));
        // The lists change first and the notification follows, since it is the post that makes the
        // button count again.
        lists(people);
        post(NotificationManager::FRIEND_STATE_UPDATED);
        EXPECT_EQ(button->_counterOn->gameObject().activeSelf(), c.on);
        EXPECT_EQ(button->_counterOff->gameObject().activeSelf(), !c.on);
        // Exactly one of the two counters is active in each case, and the text is read from that
        // one.
        EXPECT_EQ((c.on ? button->_counterOn : button->_counterOff)->text(), c.shown);
    }
}

TEST_F(FriendsHeaderTest, TheCountersAreReadableOnTheButtonsPlate) {
    const auto* plate = header->friendsButton->getComponent<engine::Image>();
    ASSERT_NE(plate, nullptr);
    // Both counters are measured, although only one shows at a time, so that neither state can
    // become unreadable.
    for (const engine::Text* counter : {button->_counterOn.get(), button->_counterOff.get()}) {
        ASSERT_NE(counter, nullptr);
        SCOPED_TRACE(counter->gameObject().name());
        // 3:1 is the least the web's rules allow for large text such as these digits.
        EXPECT_GE(engine::contrastRatio(counter->color(), plate->color()), 3.0);
    }
}

TEST_F(FriendsHeaderTest, NoBadgeCoversTheCaptionsText) {
    // Two digits online and a request waiting: every badge shows.
    std::vector<std::shared_ptr<FriendData>> people{person("90", "Asker", Type::RECEIVED)};
    // Twelve friends give a count of two digits, so the badge is tested with a wider text than a
    // single digit. The request added above comes from a thirteenth person and is not an online
    // friend.
    for (int i = 0; i < 12; ++i)
        people.push_back(person(std::to_string(i + 1), "F" + std::to_string(i), Type::FRIEND, Status::ONLINE));
    lists(people);
    post(NotificationManager::FRIEND_STATE_UPDATED);
    frames(1);
    auto& canvases = engine::Engine::current().canvases();
    const auto* caption = header->friendsButton->find("Text")->getComponent<engine::Text>();
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->text(), "Friends");
    engine::Rect box, bar;
    ASSERT_TRUE(canvases.screenRectOf(caption->gameObject(), box));
    ASSERT_TRUE(canvases.screenRectOf(*header->friendsButton->parent()->parent(), bar));
    // Only the front line is measured below, so a caption broken into two lines would make the
    // overlap check incomplete.
    ASSERT_EQ(caption->lines().size(), 1u);
    // The caption's line as laid out: offsets from the rectangle's top-left corner, y up on screen.
    const engine::TextLine& line = caption->lines().front();
    // The rectangle starts at the line's bottom. With a box top of 100, a topY of -4 and a height
    // of 20, it starts at 100 - 4 - 20 = 76 and ends at 96.
    const engine::Rect ink{box.xMin() + line.offsetX, box.yMax() + line.topY - line.height, line.width,
                           line.height};
    ASSERT_GT(ink.width, 0.f);
    struct Case {
        const char* name;
        const engine::GameObject* badge;
    };
    const Case cases[] = {
        {.name = "the online count", .badge = &button->_counterOn->gameObject()},
        {.name = "the request mark", .badge = button->_notifications.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A hidden badge would prove nothing about covering the caption, so each one must really
        // be on show before it is measured.
        ASSERT_TRUE(c.badge->activeInHierarchy());
        engine::Rect r;
        ASSERT_TRUE(canvases.screenRectOf(*c.badge, r));
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so a
        // badge that just touches the caption's edge passes.
        const bool overlaps = r.xMin() < ink.xMax() && ink.xMin() < r.xMax() && r.yMin() < ink.yMax() &&
                              ink.yMin() < r.yMax();
        EXPECT_FALSE(overlaps) << "badge (" << r.x << "," << r.y << " " << r.width << "x" << r.height
                               << ") on the caption (" << ink.x << "," << ink.y << " " << ink.width << "x"
                               << ink.height << ")";
        // And still on the header's bar, where it is drawn whole.
        EXPECT_GE(r.yMin(), bar.yMin());
        EXPECT_LE(r.yMax(), bar.yMax());
    }
}

TEST_F(FriendsHeaderTest, TheMarkShowsForRequestsElseForAClaimableRecruitReward) {
    struct Case {
        const char* name;
        bool request;
        std::vector<std::string> pendingIds;
        bool mark;
    };
    // The mark is the "or" of two causes. A pending reward counts only if its mission is on the
    // recruit track, which is why the tutorial's id alone leaves the mark off.
    const Case cases[] = {
        {"a request, no reward", true, {}, true},
        {"no request, a reward", false, {"TWO_RECRUITED_WINS_MISSION"}, true},
        {"the tutorial's reward is off the track", false, {"COMPLETE_TUTORIAL"}, false},
        {"neither", false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches must have the same type for the conditional to compile, hence the
        // spelled-out empty vector.
        lists(c.request ? std::vector{person("9", "Asker", Type::RECEIVED)} : std::vector<std::shared_ptr<FriendData>>{});
        pending(c.pendingIds);
        post(NotificationManager::CLAIMED_RECRUIT_REWARD);
        EXPECT_EQ(button->_notifications->activeSelf(), c.mark);
        // The flag and the visible mark are set together, so they are checked as a pair.
        EXPECT_EQ(button->_actionRequired, c.mark);
    }
}

// The checks fall at about 2.9, 3.1, 3.9 and 4.2 seconds: fully shown, playing the out animation,
// still present, gone.
TEST_F(FriendsHeaderTest, EachAnnouncementIsABannerThatLivesFourSeconds) {
    lists({});
    // Pal has to be in the list first, because getFriend("5") below looks him up there. Adding him
    // is no announcement of its own: two banners are expected, not three.
    SocialFriendsManager::addFriend(person("5", "Pal", Type::FRIEND, Status::OFFLINE), Type::FRIEND);
    SocialFriendsManager::addFriendNotification(person("6", "Asker", Type::RECEIVED));
    SocialFriendsManager::addFriendNotification(SocialFriendsManager::getFriend("5"));
    frames(1);
    auto shown = banners();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->nameText()->text(), "<color=#00D2FF>Asker</color> friend_notification_invite");
    EXPECT_EQ(shown[1]->nameText()->text(), "<color=#00D2FF>Pal</color> friend_notification_online");
    advance(2.9);
    EXPECT_EQ(banners().size(), 2u);
    advance(0.2);
    // The pointers in shown are still good here, as the banners live for almost another second.
    // They are not used after the last advance.
    auto* animator = shown[0]->getComponent<engine::anim::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState().name, FriendNotificationUI::kAnimOut);
    advance(0.8);
    EXPECT_EQ(banners().size(), 2u);
    advance(0.3);
    EXPECT_TRUE(banners().empty());
}

TEST_F(FriendsHeaderTest, TheProfileButtonShowsOnlyOnTheMainMenuWithTheUsersBadge) {
    // The badge is set before the button is shown, so the first look at the avatar already has it.
    cosmetics("badge_owl");
    MenuHooks::current().showProfileButton(true);
    ProfileButton* profile = ProfileButton::instance.get();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->_content->activeSelf());
    EXPECT_EQ(profile->playerAvatar->shownBadge(), "badge_owl");
    // Any badge change from here on happens while the button's content is hidden, and the avatar
    // must still follow it.
    header->onNewView(ViewType::MARKET);
    EXPECT_FALSE(profile->_content->activeSelf());
    // A newly chosen badge shows at once.
    DataStore::session().GetData<UserInventory>()->favoriteBadge = "badge_default";
    post(NotificationManager::UPDATE_SELECTED_BADGE);
    EXPECT_EQ(profile->playerAvatar->shownBadge(), "badge_default");
}

// The same click opens and closes the panel. Opening gets two frames before the checks, while
// closing is expected to be reported at once, by the panel and by the header's own record alike.
TEST_F(FriendsHeaderTest, TheButtonOpensThePanelForASignedInUserOnly) {
    header->headerFriends->onClickOnButton();
    frames(2);
    ASSERT_NE(friendsPanel(), nullptr);
    EXPECT_TRUE(friendsPanel()->isShowing());
    header->headerFriends->onClickOnButton();
    EXPECT_FALSE(friendsPanel()->isShowing());
    EXPECT_FALSE(header->headerFriends->isShowingFriendsPanel());
    EXPECT_TRUE(FriendsButton::checkCanShowFriends());
    signIn("Guest", "");
    EXPECT_FALSE(FriendsButton::checkCanShowFriends());
}

}  // namespace
}  // namespace qm
