/*
 * Drives whole exits through simulated time and checks the view reached, the order of the steps
 * and that each exit ends once. The waits add up to 1.0 s before the view change (0.5 + 0.25 +
 * 0.25) and 1.5 s of hold after it, so a normal exit takes about 2.5 s. One that needs the
 * watchdog takes about 6.5 s (1.0 + 4.0 + 1.5). The amounts of time the tests advance are chosen
 * around these sums.
 */
#include "battle/view/session/exit_battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/state/game_over_notification.h"
#include "core/services/notification_manager.h"
#include "shell/features_activator.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using V = ViewType;

// Resets ExitBattle before and after each test, because its state is static and would carry over.
// GLORY_PATH's view is left out of the registered ones, which the watchdog tests rely on.
class ExitBattleTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        ExitBattle::reset();
        useRegistryTemplates();
        for (const char* name : {"Main Menu View", "Collections View", "Market View",
                                 "Select Deck View", "Battlefield View"})
            registerView(name);
        NotificationManager::Instance()->addObserver(ExitBattle::FINISH_EXIT_BATTLE, onFinish);
    }
    void TearDown() override {
        // The callback captures the fixture, so it must be unregistered before the fixture is
        // destroyed.
        NotificationManager::Instance()->removeObserver(ExitBattle::FINISH_EXIT_BATTLE, onFinish);
        ExitBattle::reset();
        ViewTest::TearDown();
    }
    // The menus, then the battle on top of them.
    void enterBattle() {
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_NE(open(V::MAIN), nullptr);
        ASSERT_NE(open(V::BATTLE), nullptr);
        ASSERT_EQ(manager().getCurrentViewType(), V::BATTLE);
    }
    bool loadingShown() { return manager().getPopup(V::LOADING) != nullptr; }

    int finished = 0;
    NotificationCallback onFinish{[this](const std::any&) { ++finished; }};
};

TEST_F(ExitBattleTest, TheWayOutDecidesTheNextView) {
    struct Case {
        const char* name;
        V dialog;
        V want;
    };
    const Case cases[] = {
        {.name = "continue goes back to the view before the battle",
         .dialog = V::NULL_VIEW,
         .want = V::MAIN},
        {.name = "the market button opens the packs", .dialog = V::MARKET_PACK, .want = V::MARKET},
        {.name = "the upgrade button opens the collection",
         .dialog = V::COLLECTION,
         .want = V::COLLECTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the count starts again for each.
        finished = 0;
        enterBattle();
        ExitBattle::dialog = c.dialog;
        ExitBattle::startExitBattle();
        // 1.5 s lies after the view change at about 1.0 s and inside the hold that ends at about
        // 2.5 s, so the loading view must still be up.
        advance(1.5);
        EXPECT_TRUE(loadingShown());
        advance(4.0);
        EXPECT_EQ(manager().getCurrentViewType(), c.want);
        EXPECT_EQ(ExitBattle::dialog, V::NULL_VIEW) << "the exit consumes the button";
        // 7.5 s in all, past even the 6.5 s of an exit ended by the watchdog.
        advance(2.0);
        EXPECT_FALSE(loadingShown());
        EXPECT_FALSE(ExitBattle::exiting());
        EXPECT_EQ(finished, 1);
        // Popups, views and history are emptied so that the next case's way back leads to its own
        // main menu.
        manager().removeAllPopupsAndViews();
        manager().clearViewsHistory();
        frames(3);
    }
}

TEST_F(ExitBattleTest, TheStepsKeepTheirOrderAndTheirWaits) {
    enterBattle();
    std::vector<std::string> steps;
    bool called = false;
    ExitBattle::onBattleCallBack = [&] { called = true; };
    ExitBattle::hooks().preloadMissionBriefImage = [&] { steps.push_back("brief image"); };
    ExitBattle::setGameOverNotification(std::make_shared<GameOverNotification>());
    ExitBattle::startExitBattle();
    EXPECT_TRUE(called);
    EXPECT_EQ(ExitBattle::onBattleCallBack, nullptr);
    EXPECT_EQ(ExitBattle::gameOverNotification(), nullptr);
    frames(3);  // the loading view opens
    ASSERT_TRUE(loadingShown());
    // The checks fall between the steps. At 0.6 s the first wait is over but not the second (0.75
    // s); at 0.9 s the brief image is done but not the last wait (1.0 s); at 1.4 s the view has
    // changed; at 2.4 s the hold is still running; at 3.4 s all is over.
    advance(0.6);
    EXPECT_TRUE(steps.empty()) << "the brief image waits for the battle memory's release";
    advance(0.3);
    EXPECT_EQ(steps, std::vector<std::string>{"brief image"});
    EXPECT_NE(manager().getCurrentViewType(), V::MAIN) << "the next view waits 0.25 s more";
    advance(0.5);
    EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);
    advance(1.0);
    EXPECT_TRUE(loadingShown()) << "the loading view stays 1.5 s over the new view";
    EXPECT_EQ(finished, 0);
    advance(1.0);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(finished, 1);
}

TEST_F(ExitBattleTest, ASecondExitDuringTheFirstStartsNothing) {
    enterBattle();
    int callbacks = 0;
    ExitBattle::onBattleCallBack = [&] { ++callbacks; };
    ExitBattle::startExitBattle();
    frames(3);
    ExitBattle::startExitBattle();
    // Long enough for a second chain to finish as well, so a wrongly started one would show up in
    // `finished`.
    advance(8.0);
    // The first exit has already taken the callback out, so the second finds none to call.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(ExitBattleTest, TheWatchdogEndsAnExitWhoseViewNeverOpensAndOnlyOnce) {
    enterBattle();
    ExitBattle::dialog = V::GLORY_PATH;  // no template: the view never reports back
    ExitBattle::startExitBattle();
    advance(1.2);
    ASSERT_TRUE(loadingShown());
    // 4.7 s in all: the watchdog, armed at about 1.0 s, is due at about 5.0 s. The next 2.5 s take
    // in its firing and the 1.5 s hold.
    advance(3.5);
    EXPECT_EQ(finished, 0) << "the watchdog waits 4 s";
    advance(2.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(loadingShown());
    // A view change that reports back late changes nothing more.
    ExitBattle::onFinishDialogTransition(nullptr);
    // Longer than the 1.5 s hold, so a second ending would have posted its notification by now.
    advance(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ExitBattleTest, ASecondExitLeavesTheFirstExitsWatchdogRunning) {
    enterBattle();
    ExitBattle::dialog = V::GLORY_PATH;  // never reports back
    ExitBattle::startExitBattle();
    advance(1.5);  // the watchdog is armed
    // The loading view is up, so this call must return before it reaches removeResumableTasks().
    // Stopping the watchdog here would leave the exit without an end, as this view never reports.
    ExitBattle::startExitBattle();
    advance(6.0);
    EXPECT_EQ(finished, 1) << "the watchdog still ends the exit";
    EXPECT_FALSE(loadingShown());
}

TEST_F(ExitBattleTest, AfterAVictoryTheTutorialHearsOfItBeforeTheLoadingViewGoes) {
    enterBattle();
    std::vector<std::string> order;
    ExitBattle::onVictory = true;
    ExitBattle::hooks().onVictoryPopupDismissed = [&] {
        // Records what is on screen at the moment of the call, so a hook called after the loading
        // view's removal fails the comparison; a second call would add a second entry.
        order.push_back(loadingShown() ? "tutorial under the loading view" : "tutorial late");
    };
    ExitBattle::startExitBattle();
    advance(7.0);
    EXPECT_EQ(order, std::vector<std::string>{"tutorial under the loading view"});
    EXPECT_FALSE(ExitBattle::onVictory);
    EXPECT_EQ(finished, 1);
}

TEST_F(ExitBattleTest, AChampionSwitchOpensTheDeckChoiceOnceOnTopOfTheMenus) {
    enterBattle();
    // `dialog` stays NULL_VIEW: the exit first goes back to the main menu, and the ending then
    // opens the deck choice over it and clears the flag.
    ExitBattle::setSwitchChampion(true);
    ExitBattle::startExitBattle();
    advance(7.0);
    EXPECT_EQ(manager().getCurrentViewType(), V::SELECT_DECK);
    EXPECT_FALSE(ExitBattle::switchChampion());
    EXPECT_EQ(finished, 1);
}

TEST_F(ExitBattleTest, LeavingDuringAMenuPreloadWaitsForThatPreloadsEnd) {
    useSampleCatalogue();
    FeaturesActivator::enableFeature(FeaturesActivator::Feature::PreloadAssets, true);
    enterBattle();
    bool first = false;
    MemoryManager::loadOnMenus([&] { first = true; });
    // The preload must still be running when the exit begins, or the test would not cover the
    // overlap.
    ASSERT_TRUE(MemoryManager::isLoadingMenus());
    ExitBattle::startExitBattle();
    // The preload's length is not fixed, so this runs frame by frame until the exit ends. The
    // limit of 1200 frames turns an exit that never ends into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 1200 && finished == 0; ++i)
        frame();
    // The exit's own loadOnMenus request must not push out the callback of the one already
    // running.
    EXPECT_TRUE(first);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);
}

}  // namespace
}  // namespace qm
