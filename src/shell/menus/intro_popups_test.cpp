/*
 * Runs the popup checks against fake hooks that log the order in which they are asked. The tests
 * drive time by hand, then compare that log, the returned value and the main menu controller's
 * check flag. Because the code under test keeps static state, the fixture resets it at both ends
 * of a test.
 */
#include "shell/menus/intro_popups.h"

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/menus_test_fixture.h"

namespace qm::testing {
namespace {

// The hooks read these members through this, so a test changes what they answer by assigning a
// member, even after SetUp.
class IntroPopupsTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        IntroPopups::reset();
        auto& hooks = MenuHooks::current();
        hooks.isFirstTutorial = [this] { return firstTutorial; };
        hooks.showPendingLoginReward = [this] {
            asked.push_back("login");
            // Counts down once per ask: with 1 the first ask answers true and the following ones
            // false.
            return loginRewards-- > 0;
        };
        hooks.showSeasonPopup = [this] {
            asked.push_back("season");
            return seasonDue;
        };
        useRegistryTemplates();
        registerView("Main Menu View");
        registerView("Settings Menu Popup");
        main = open(ViewType::MAIN)->getComponent<MenuController>();
    }
    void TearDown() override {
        IntroPopups::reset();
        MenusTest::TearDown();
    }

    bool firstTutorial = false;
    int loginRewards = 0;
    bool seasonDue = false;
    std::vector<std::string> asked;
    MenuController* main = nullptr;
};

TEST_F(IntroPopupsTest, FirstCheckOnTheNextFrameLaterOnesAfterTheWaitWhichAFocusRestarts) {
    IntroPopups::onFocusDialog();
    EXPECT_TRUE(asked.empty()) << "the check waits for the task step";
    frame();
    EXPECT_EQ(asked, (std::vector<std::string>{"login", "season"}));

    // With focuses at 0 and 0.1 s, the check is due at 0.3 s. At 0.25 s the first wait of 0.2 s
    // would have ended, yet nothing was asked; at 0.35 s the restarted one has run.
    asked.clear();
    IntroPopups::onFocusDialog();
    advance(0.1);
    IntroPopups::onFocusDialog();  // restarts the wait
    advance(0.15);
    EXPECT_TRUE(asked.empty());
    advance(0.1);
    EXPECT_EQ(asked.size(), 2u) << "one check for the two focuses";
}

TEST_F(IntroPopupsTest, NothingShowsUnderAPopupOrInTheFirstTutorialAndTheFlagStays) {
    struct Case {
        const char* name;
        bool popup, tutorial;
    };
    for (const Case& c :
         {Case{"a popup open", true, false}, Case{"the first tutorial", false, true}}) {
        SCOPED_TRACE(c.name);
        asked.clear();
        firstTutorial = c.tutorial;
        if (c.popup)
            open(ViewType::SETTINGS);
        // Lowered first, so finding it true afterwards proves that the blocked check raised it.
        main->checkShowOnFocusGameDialogs = false;
        EXPECT_FALSE(IntroPopups::checkShowNextPopup(true));
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(main->checkShowOnFocusGameDialogs);
        manager().removeAllPopups(true);
        frames(3);
    }
}

TEST_F(IntroPopupsTest, LoginRewardFirstThenTheSeasonOncePerBattleThenTheFlagClears) {
    loginRewards = 1;
    seasonDue = true;
    EXPECT_TRUE(IntroPopups::checkShowNextPopup(true));
    EXPECT_EQ(asked, std::vector<std::string>{"login"});
    // The single login reward is spent, so this check falls through to the season popup and marks
    // it as shown.
    EXPECT_TRUE(IntroPopups::checkShowNextPopup(true));
    EXPECT_TRUE(IntroPopups::showedUnlockedSeason());
    EXPECT_TRUE(main->checkShowOnFocusGameDialogs);

    asked.clear();
    EXPECT_FALSE(IntroPopups::checkShowNextPopup(true));
    // seasonDue is still true here; the hook is not even asked, because the shown mark is tested
    // before it.
    EXPECT_EQ(asked, std::vector<std::string>{"login"}) << "the season waits for a battle";
    EXPECT_FALSE(main->checkShowOnFocusGameDialogs) << "nothing left";

    NotificationManager::post(NotificationManager::FINISH_EXIT_BATTLE);
    EXPECT_FALSE(IntroPopups::showedUnlockedSeason());
    EXPECT_TRUE(IntroPopups::checkShowNextPopup(true));
}

TEST_F(IntroPopupsTest, DisabledFocusChecksStartNothing) {
    IntroPopups::setEnableOnFocus(false);
    // A first focus would need a single frame to run its check, so the frames that follow are
    // ample to reveal one.
    IntroPopups::onFocusDialog();
    frames(20);
    EXPECT_TRUE(asked.empty());
}

TEST_F(IntroPopupsTest, TheQuestPopupOpensOnceOnTheFirstLoginOfTheDay) {
    registerView("QuestLogin Popup");
    auto user = std::make_shared<User>();
    DataStore::session().UpdateOrAddData(user);
    auto progression = std::make_shared<UserTutorialProgression>();
    progression->hints = std::vector<std::string>{"quest"};
    DataStore::session().UpdateOrAddData(progression);
    bool unlocked = false;
    MenuHooks::current().isQuestFeatureUnlocked = [&unlocked] { return unlocked; };
    // The user is changed after being stored, so the test relies on the session store handing back
    // this same object.
    user->firstLoginInTheDay = true;
    EXPECT_FALSE(IntroPopups::checkShowQuestPopup()) << "locked";
    unlocked = true;
    user->firstLoginInTheDay = false;
    EXPECT_FALSE(IntroPopups::checkShowQuestPopup()) << "not the first login";
    user->firstLoginInTheDay = true;
    // The two refusals above did not count as a showing, so the popup can still open here.
    EXPECT_TRUE(IntroPopups::checkShowQuestPopup());
    EXPECT_FALSE(IntroPopups::checkShowQuestPopup()) << "once per process";
}

}  // namespace
}  // namespace qm::testing
