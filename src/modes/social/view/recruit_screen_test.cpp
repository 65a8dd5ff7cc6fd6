// The recruit screen: its first page, paging, the reward track under the loading icon and the
// recruit scroll's link, copy, mail and share.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/clipboard.h"
#include "engine/ui/input_field.h"
#include "modes/social/recruit_friend_manager.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/recruit_friend_controller.h"
#include "modes/social/view/recruit_friend_panel_ui.h"
#include "modes/social/view/recruit_scroll_ui.h"
#include "modes/social/view/social_view_test_fixture.h"
#include "platform/device_info.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"

namespace qm {
namespace {

using Page = RecruitFriendPanelUI::PanelType;

// Fixture for the recruit screen: SetUp() puts the reward track in place before
// RecruitFriendManager::init(). Tests choose the player's progress with recruited() and then open
// the popup through the real popup manager.
class RecruitScreenTest : public testing::SocialViewTest {
  protected:
    void SetUp() override {
        SocialViewTest::SetUp();
        recruitTrack();
        RecruitFriendManager::init();
    }
    // Opens the popup, runs three frames and looks for the controller on the top popup. Returns
    // null when nothing is open or the top popup is another screen.
    RecruitFriendController* openScreen() {
        manager().goToDialog(ViewType::RECRUIT_FRIENDS);
        frames(3);
        engine::GameObject* top = manager().getTopPopup();
        return top ? top->getComponent<RecruitFriendController>() : nullptr;
    }
    // An empty string stands for a page without an Animator, so a comparison with a clip name
    // fails instead of dereferencing null. Returning std::string also makes EXPECT_EQ compare the
    // text, not pointers.
    static std::string state(RecruitFriendPanelUI* page) {
        auto* animator = page->getComponent<engine::anim::Animator>();
        return animator ? std::string(animator->currentState().name) : "";
    }
    bool loadingIconShown() { return manager().getPopup(ViewType::LOADING_ICON) != nullptr; }
};

// With only COMPLETE_TUTORIAL the screen opens on Info and offers the right arrow;
// ONE_RECRUITED_WINS_MISSION as well makes it open on Rewards with the left arrow. The page not
// chosen must be inactive.
TEST_F(RecruitScreenTest, TheFirstPageAndItsArrowFollowTheAmountReached) {
    struct Case {
        const char* name;
        const char* milestones;
        Page page;
    };
    const Case cases[] = {
        {"no step reached", R"(["COMPLETE_TUTORIAL"])", Page::Info},
        {"one step", R"(["COMPLETE_TUTORIAL", "ONE_RECRUITED_WINS_MISSION"])", Page::Rewards},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recruited(c.milestones);
        // Init is repeated for each case so that the manager starts from this case's milestones
        // and not from those of SetUp() or the case before.
        RecruitFriendManager::init();
        RecruitFriendController* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->_currentPanelShow->getType(), c.page);
        EXPECT_EQ(screen->_arrowLeft->activeSelf(), c.page == Page::Rewards);
        EXPECT_EQ(screen->_arrowRight->activeSelf(), c.page == Page::Info);
        EXPECT_FALSE(screen->getPanel(c.page == Page::Info ? Page::Rewards : Page::Info)->gameObject().activeSelf());
        // Closing everything and running a few frames makes the next openScreen() find a new
        // screen and not the one left by this case.
        manager().removeAllPopups(true);
        frames(3);
    }
}

// Going forward, Info leaves to the left while Rewards enters from the right; going back mirrors
// both. The arrows change at the click, without waiting for the slide.
TEST_F(RecruitScreenTest, PagingSlidesThePagesTheWayTheyGo) {
    recruited(R"(["COMPLETE_TUTORIAL"])");
    RecruitFriendController* screen = openScreen();
    RecruitFriendPanelUI* info = screen->getPanel(Page::Info);
    RecruitFriendPanelUI* rewards = screen->getPanel(Page::Rewards);
    screen->onClickNext();
    EXPECT_EQ(state(info), RecruitFriendPanelUI::kAnimOutLeft);
    EXPECT_EQ(state(rewards), RecruitFriendPanelUI::kAnimInRight);
    EXPECT_TRUE(screen->_arrowLeft->activeSelf());
    EXPECT_FALSE(screen->_arrowRight->activeSelf());
    // The out clip lasts 0.3 seconds and fires its finish event at its end, so after 0.5 seconds
    // the page that left must be inactive.
    advance(0.5);
    EXPECT_FALSE(info->gameObject().activeSelf());
    screen->onClickPrevious();
    EXPECT_EQ(state(rewards), RecruitFriendPanelUI::kAnimOutRight);
    EXPECT_EQ(state(info), RecruitFriendPanelUI::kAnimInLeft);
    EXPECT_TRUE(info->gameObject().activeSelf());
}

TEST_F(RecruitScreenTest, TheTrackWaitsUnderTheLoadingIconThatGoesWithTheScreen) {
    recruited(R"(["COMPLETE_TUTORIAL", "ONE_RECRUITED_WINS_MISSION", "TWO_RECRUITED_WINS_MISSION"])");
    // Dropping the recruitment data from the session leaves the milestones in place but forces the
    // track to ask for the data and wait.
    DataStore::session().RemoveData<RecruitmentData>();
    RecruitFriendController* screen = openScreen();
    auto* progress = dynamic_cast<RecruitFriendProgressUI*>(screen->getPanel(Page::Rewards));
    screen->onClickNext();
    frames(3);
    EXPECT_TRUE(progress->waitingData());
    EXPECT_TRUE(loadingIconShown());
    EXPECT_FALSE(progress->_progressBar->gameObject().activeSelf());
    // The whole list is compared, so a second request sent during the frames spent waiting would
    // fail the test.
    EXPECT_EQ(sent(), std::vector<std::string>{"backendMessage"});
    // The screen closes before the data arrives: the icon goes too.
    manager().removeAllPopups(true);
    frames(5);
    EXPECT_FALSE(loadingIconShown());
}

// No paging is needed here: with recruit steps reached the screen opens on Rewards by itself.
TEST_F(RecruitScreenTest, TheTrackFillsOnceTheDataArrives) {
    recruited(R"(["COMPLETE_TUTORIAL", "ONE_RECRUITED_WINS_MISSION", "TWO_RECRUITED_WINS_MISSION"])");
    RecruitFriendController* screen = openScreen();
    auto* progress = dynamic_cast<RecruitFriendProgressUI*>(screen->getPanel(Page::Rewards));
    frames(5);
    EXPECT_FALSE(progress->waitingData());
    EXPECT_TRUE(progress->_progressBar->gameObject().activeSelf());
    EXPECT_EQ(progress->_progressBar->_maxAmount, 3);
    // Three milestones are given but the bar stands at 2, because COMPLETE_TUTORIAL is not a
    // recruit step; the track set in SetUp() has three rewards and ends at 3.
    EXPECT_EQ(progress->_progressBar->_currentAmount, 2);
    EXPECT_EQ(progress->_progressBar->_rewards.size(), 3u);
}

TEST_F(RecruitScreenTest, TheMailLinkEscapesBlanksAndPlusSigns) {
    // "Join me + play" / "Link: {0}" with the link "https://r.example/a b+c".
    EXPECT_EQ(RecruitScrollUI::myEscapeURL("a b+c"), "a%20b%2Bc");
    // The link replaces {0} before the escaping, so its own colon and slashes become %3A and %2F
    // as well.
    EXPECT_EQ(RecruitScrollUI::mailLink("https://r.example/a b+c"),
              "mailto:?subject=Join%20me%20%2B%20play&body=Link%3A%20https%3A%2F%2Fr.example%2Fa%20b%2Bc");
}

TEST_F(RecruitScreenTest, TheScrollShowsTheLinkToCopyMailAndShareOnPhonesOnly) {
    struct Case {
        const char* name;
        platform::RuntimePlatform platform;
        bool share;
    };
    const Case cases[] = {
        {"a desktop hides the share button", platform::RuntimePlatform::LinuxPlayer, false},
        {"a phone shares", platform::RuntimePlatform::Android, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The platform must be set before the screen opens: ShareButton::init() reads it once and
        // hides the button then.
        setDevice(c.platform);
        recruited(R"(["COMPLETE_TUTORIAL"])");
        RecruitFriendManager::init();
        RecruitFriendController* screen = openScreen();
        screen->onCLickRecruit();
        frames(2);
        RecruitScrollUI* scroll = screen->_recruitScroll.get();
        EXPECT_TRUE(screen->_isShowingRecuitScroll);
        EXPECT_EQ(scroll->_textURL->text(), "https://r.example/a b+c");
        EXPECT_TRUE(scroll->_content->activeSelf());
        // The data is already there, so the polling loop is skipped and two frames are enough to
        // reach the content.
        EXPECT_FALSE(scroll->_loading->activeSelf());
        EXPECT_EQ(scroll->_shareButton->gameObject().activeSelf(), c.share);
        scroll->onClickCopyToClipBoard();
        EXPECT_EQ(engine::Clipboard::text(), "https://r.example/a b+c");
        // Emptying the list of opened addresses leaves only the one this case's mail button adds.
        opened.clear();
        scroll->onSendEmail();
        EXPECT_EQ(opened, std::vector<std::string>{RecruitScrollUI::mailLink("https://r.example/a b+c")});
        // The request is read on the phone only, since the scroll fills it for mobile devices
        // alone.
        if (c.share) {
            EXPECT_EQ(scroll->_shareButton->request().text, "https://r.example/a b+c");
            EXPECT_EQ(scroll->_shareButton->request().subject, "Join me + play");
        }
        // Paging keeps the scroll: the page that comes in has its own scroll hidden.
        screen->onClickNext();
        EXPECT_FALSE(screen->getPanel(Page::Rewards)->_scrollContent->activeSelf());
        scroll->onClickHide();
        EXPECT_FALSE(screen->_isShowingRecuitScroll);
        manager().removeAllPopups(true);
        frames(3);
    }
}

// Nothing is recruited before the screen opens, so the scroll starts with its loading indicator on
// and an empty link field.
TEST_F(RecruitScreenTest, TheLinkWaitsForTheDataCheckingEverySecond) {
    RecruitFriendController* screen = openScreen();
    screen->onCLickRecruit();
    frames(2);
    RecruitScrollUI* scroll = screen->_recruitScroll.get();
    EXPECT_TRUE(scroll->_loading->activeSelf());
    EXPECT_FALSE(scroll->_content->activeSelf());
    EXPECT_EQ(scroll->_textURL->text(), "");
    recruited(R"(["COMPLETE_TUTORIAL"])");
    // This local hides the fixture's frames() for the rest of the test; time moves on through
    // advance() from here.
    const auto frames = sentFrames();
    ASSERT_EQ(frames.size(), 1u);
    answer(frames[0]);
    // The poll sleeps for one second, so the answer goes unnoticed at 0.5 seconds; another 0.6
    // brings the total to 1.1, past the next check.
    advance(0.5);
    EXPECT_TRUE(scroll->_loading->activeSelf());
    advance(0.6);
    EXPECT_FALSE(scroll->_loading->activeSelf());
    EXPECT_EQ(scroll->_textURL->text(), "https://r.example/a b+c");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(RecruitScreenTest, ThePanelsRecruitButtonMarksAClaimableRewardAndOpensTheScreen) {
    pending({"TWO_RECRUITED_WINS_MISSION"});
    MenuHooks::current().showFriendsPanel(true);
    frames(2);
    FriendsMainPanelUI* panel = friendsPanel();
    ASSERT_NE(panel, nullptr);
    auto* button = child(&panel->gameObject(), "Recruit")->getComponent<RecruitFriendButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->_notification->activeSelf());
    pending({});
    // The mark is checked again through an explicit call after the pending rewards are emptied.
    button->checkShowNotification();
    EXPECT_FALSE(button->_notification->activeSelf());
    int hides = 0;
    NotificationCallback counter([&hides] { ++hides; });
    NotificationManager::Instance()->addObserver(NotificationManager::FRIEND_HIDE_PANEL, counter);
    button->onClick();
    frames(3);
    // The observer captures a local by reference, so it is removed before the test body ends.
    NotificationManager::Instance()->removeObserver(NotificationManager::FRIEND_HIDE_PANEL, counter);
    EXPECT_GE(hides, 1);
    EXPECT_EQ(manager().getTopPopupType(), ViewType::RECRUIT_FRIENDS);
}

}  // namespace
}  // namespace qm
