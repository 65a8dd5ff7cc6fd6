/*
 * Runs the whole initialisation chain, and parts of it alone, on a simulated engine with recording
 * hooks. The fixture registers the menu views and marks the content as parsed, so the chain does
 * not stop at that wait. Tests prepare the user data, the tutorial checkpoint and the stored first
 * view, let frames pass until finishInit, and then compare the log, the hook steps and the view on
 * screen. Several tests loop over cases, and since much of the state is static, each case cleans
 * up before the next.
 */
#include "shell/startup/init_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/content/user_progress.h"
#include "core/user/user.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "platform/crash_report.h"
#include "shell/define_views.h"
#include "ui/card_factory.h"
#include "shell/startup/startup_test_fixture.h"

namespace qm::testing {
namespace {

// Hosts the waiting task alone.
class Host : public engine::Component {};

class InitGameTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        for (const char* name : {"Main Menu View", "Collections View"})
            registerView(name);
        // initManagers() waits without a limit for this state, so without it finishInit would not
        // be reached.
        JsonsServerLoader::setCurrentState(JsonsServerLoader::state::Finished);
    }
    // A false flag leaves that record out of the store, which is how the tests produce missing
    // data. The user "77" is looked for again in the crash-report metadata.
    void giveUserData(bool progression, bool inventory, bool resources) {
        DataStore& store = DataStore::session();
        if (progression)
            store.UpdateOrAddData(std::make_shared<UserCampaignProgression>());
        if (inventory) {
            auto record = std::make_shared<UserInventory>();
            record->user = "77";
            store.UpdateOrAddData(record);
        }
        if (resources)
            store.UpdateOrAddData(std::make_shared<UserResources>());
    }
    void setCheckpoint(int checkpoint) {
        UiHooks::current().tutorialCheckpoint = [checkpoint] { return checkpoint; };
    }
    // Runs the chain from the join's hand-over until finishInit, at most `seconds`.
    double runToFinish(double seconds = 10) {
        makeJoin();
        initGame->onFinishLoginAndDownloading();
        double t = 0;
        // Counts simulated time, 1/60 s per frame, not real time. If the chain hangs, the loop
        // stops at the limit, so callers that depend on completion check finishInit themselves.
        for (; t < seconds && !InitGame::finishInit; t += 1.0 / 60)
            frame();
        return t;
    }
};

// 32 calls are one test at once plus one after each of 31 waits: the 30th wait brings the sum to
// about 3, which is not above the limit, and the 31st to about 3.1.
TEST_F(InitGameTest, WaitMaxTimeEndsAtOnceOrAfterThirtyOneWaits) {
    struct Case {
        const char* name;
        bool holds;
        int expectedTests;  // condition calls until the task ends
    };
    for (const Case& c : {Case{"a condition that holds ends in its first frame", true, 1},
                          Case{"one that never holds ends past 3 s of summed 0.1 s waits", false,
                               32}}) {
        SCOPED_TRACE(c.name);
        auto* host = world.engine.createObject("Host")->addComponent<Host>();
        auto* game = host->gameObject().addComponent<InitGame>();
        int tests = 0;
        bool ended = false;
        host->startTask([&]() -> engine::Task {
            co_await game->waitMaxTime(
                [&] {
                    ++tests;
                    return c.holds;
                },
                3.f, 0.1f);
            ended = true;
        });
        // A condition that holds makes the task run to its end without suspending, so it has ended
        // before any engine step; the other case must still be waiting.
        EXPECT_EQ(ended, c.holds);
        // 400 steps of 0.1 s are 40 s, far above the 3.1 s needed, so a wait that does not end
        // fails the test instead of hanging it.
        for (int i = 0; i < 400 && !ended; ++i)
            world.engine.step(0.1);
        EXPECT_TRUE(ended);
        EXPECT_EQ(tests, c.expectedTests);
        engine::Object::destroy(&host->gameObject());
        // One frame lets the destruction take effect before the next case creates its own host.
        frame();
    }
}

TEST_F(InitGameTest, TheChainRunsInOrderAndOpensMain) {
    giveUserData(true, true, true);
    // 7 is neither of the pack tutorial's checkpoints, 3 and 4, so the normal first view opens.
    setCheckpoint(7);
    const double took = runToFinish();
    ASSERT_TRUE(InitGame::finishInit);
    const std::vector<std::string> expected = {
        "onFinishLoginAndDownloading", "loadAssets", "loadAssetsFactories",
        "finishPreloadAssets", "initManagers", "initManagers finishJsons",
        "initManagers setting managers", "startGame", "setCrashReportMetadata",
        "startGame createStartupView", "createStartupView", "createStartupView 2",
        "onCompleteSetDialog", "startGame checkPlayIntroVideo", "startGame removedLoadingGame popup"};
    std::vector<std::string> seen;
    // Keeps the lines named above and drops the rest. A listed line that is missing, repeated or
    // out of place still fails the comparison.
    for (const auto& line : progress())
        if (std::find(expected.begin(), expected.end(), line) != expected.end())
            seen.push_back(line);
    EXPECT_EQ(seen, expected);
    // These are the steps that go through hooks; volumes, cards, keywords, fonts and the dialog
    // preload call their managers directly and leave no entry. The last one comes from
    // createStartupView(), after the managers.
    EXPECT_EQ(steps(), (std::vector<std::string>{
                           "updateQuests", "resetCampaign", "resetDecks", "initChallenges",
                           "initRecruitFriend", "preloadNewsBanners",
                           "calculateNextPushNotifications", "initFriends", "initPendingActions",
                           "initNotificationActions", "checkPushPermission",
                           "updateCheckpointFromUserData"}));
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
    EXPECT_FALSE(FactoryPopups::showingLoadingGame());
    EXPECT_FALSE(InitLoginAndDownload::isInLoginScreen()) << "the login screen ends with start-up";
    // Remote configuration never arrives here: 3.1 s of waits, 0.1 s after the view, 1 s.
    EXPECT_GT(took, 4.1);
    // The waits add up to 4.2 s, but a wait ends on a frame. If each 0.1 s takes 7 frames instead
    // of 6, the 31 waits alone need about 3.6 s, so the upper limit leaves room for that.
    EXPECT_LT(took, 5.0);
    EXPECT_EQ(platform::CrashReport::metadata("user_id"), "77");
    EXPECT_EQ(platform::CrashReport::metadata("version_complete"), "1.0.20.4");
    EXPECT_EQ(platform::CrashReport::metadata("version_build"), "8182");
}

TEST_F(InitGameTest, MissingUserDataShowsTheErrorAndTheFirstViewStillOpens) {
    struct Case {
        const char* name;
        bool progression, inventory, resources;
        bool error;
        ViewType view;  // each case its own, as the view manager skips the view it shows
    };
    registerView("Market View");
    for (const Case& c : {Case{"all there", true, true, true, false, ViewType::MAIN},
                          Case{"no inventory", true, false, true, true, ViewType::COLLECTION},
                          Case{"no progression", false, true, true, true, ViewType::MARKET},
                          Case{"no resources", true, true, false, true, ViewType::MAIN}}) {
        SCOPED_TRACE(c.name);
        restart();
        // An error popup in an earlier case stops game time, so the scale is set to 1 both before
        // a case runs and before its clean-up.
        engine::Time::setTimeScale(1.0);
        JsonsServerLoader::setCurrentState(JsonsServerLoader::state::Finished);
        // The session store is shared, so records of the previous case would hide the one that is
        // meant to be missing.
        DataStore::session().clear();
        giveUserData(c.progression, c.inventory, c.resources);
        EXPECT_EQ(InitGame::hasAllUserDataRequired(), !c.error);
        InitViewLoader::startView = c.view;
        log.clear();
        runToFinish();
        std::size_t missing = 0;
        // Counts the lines instead of looking for one, so an error logged twice would fail too.
        for (const auto& e : log.entries())
            missing += e.line.find("Missing User Data for starting game") != std::string::npos;
        EXPECT_EQ(missing, c.error ? 1u : 0u);
        EXPECT_EQ(manager().getCurrentViewType(), c.view) << "the first view opens anyway";
        // The popup stops game time until the player picks reload or exit; once one shows,
        // the later cases' popups are not shown again.
        EXPECT_EQ(ErrorManager::isShowingError(), c.error);
        engine::Time::setTimeScale(1.0);
        manager().removeAllPopupsAndViews();
        engine::Object::destroy(startup.get());
        frames(2);
    }
}

// Calls createStartupView() directly, without the chain. The cases cover both tutorial checkpoints
// and one ordinary value, and compare what opens as well as what the static fields hold
// afterwards.
TEST_F(InitGameTest, TheFirstViewFollowsTheCheckpointAndTheStoredViews) {
    struct Case {
        const char* name;
        int checkpoint;
        ViewType startView, startPopup;
        ViewType view, popup;
        ViewType keptView, keptPopup;
    };
    const Case cases[] = {
        {.name = "the pack tutorial opens nothing and keeps the stored views",
         .checkpoint = 4, .startView = ViewType::COLLECTION, .startPopup = ViewType::MESSAGE,
         .view = ViewType::NULL_VIEW, .popup = ViewType::NULL_VIEW,
         .keptView = ViewType::COLLECTION, .keptPopup = ViewType::MESSAGE},
        {.name = "buying the pack opens nothing either",
         .checkpoint = 3, .startView = ViewType::MAIN, .startPopup = ViewType::NULL_VIEW,
         .view = ViewType::NULL_VIEW, .popup = ViewType::NULL_VIEW,
         .keptView = ViewType::MAIN, .keptPopup = ViewType::NULL_VIEW},
        {.name = "a stored view and popup open and are consumed",
         .checkpoint = 7, .startView = ViewType::COLLECTION, .startPopup = ViewType::MESSAGE,
         .view = ViewType::COLLECTION, .popup = ViewType::MESSAGE,
         .keptView = ViewType::MAIN, .keptPopup = ViewType::NULL_VIEW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCheckpoint(c.checkpoint);
        InitViewLoader::startView = c.startView;
        InitViewLoader::startPopup = c.startPopup;
        // The checks below look for log lines that an earlier case also wrote.
        log.clear();
        InitViewLoader::createStartupView();
        frames(4);
        EXPECT_EQ(manager().getCurrentViewType(), c.view);
        EXPECT_EQ(manager().getTopPopupType(), c.popup);
        EXPECT_EQ(InitViewLoader::startView, c.keptView);
        EXPECT_EQ(InitViewLoader::startPopup, c.keptPopup);
        EXPECT_EQ(logged("createStartupView on tutorial open pack"), c.view == ViewType::NULL_VIEW);
        // Expected in each case: the tutorial branch calls it directly, the other one through the
        // callback given to goToDialog().
        EXPECT_TRUE(logged("onCompleteSetDialog"));
        // An open view left here would be taken for the result of the next case, and the tutorial
        // cases expect none.
        manager().removeAllPopupsAndViews();
        frames(2);
    }
}

TEST_F(InitGameTest, TheCardFactoryIsAskedForOnlyWhenNoneExists) {
    makeJoin();
    initGame->loadAssetsFactories();
    EXPECT_TRUE(AssetManager::find("CardFactory")) << "no factory: its template is asked for";
    // Drops the request made by the first call; otherwise the last check would find that one and
    // fail.
    AssetManager::reset();
    // The component on a live object is what makes CardFactory::instance() non-null, so the second
    // call returns early.
    world.engine.createObject("Factory")->addComponent<CardFactory>();
    initGame->loadAssetsFactories();
    EXPECT_FALSE(AssetManager::find("CardFactory")) << "a factory exists: nothing is asked";
}

}  // namespace
}  // namespace qm::testing
