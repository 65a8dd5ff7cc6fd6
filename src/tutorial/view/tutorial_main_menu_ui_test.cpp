/*
 * Drives the main menu's tutorial component through its three parts on a campaign screen with four
 * tutorial missions. Hooks and services are replaced by recorders, so tests compare lists of
 * calls: input blocks, posted events, pending actions. finishingAt() stores a checkpoint and must
 * come before startedTutorial(), which reads it. Timed steps advance only through frame() and
 * run(), and the reveal is checked pause by pause.
 */
#include "tutorial/view/tutorial_main_menu_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/content/user_progress.h"
#include "core/services/notification_manager.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "shell/menu_controller.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/menu_services.h"
#include "tutorial/tutorial_services.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// The tutorial campaign with four missions, 1001 to 1004, the first listed first; then the first
// story campaign.
constexpr const char* kTutorialCampaign = R"([
  {"idString":"5d9f4bf50be82060a6117d53","name":"First Steps","itemType":"Campaign",
   "missions":[
     {"id":1001,"chapter":1,"enemy":{"id":"c1"},"iconPosition":{"x":10,"y":10},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]},
     {"id":1002,"chapter":1,"enemy":{"id":"c1"},"iconPosition":{"x":40,"y":20},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]},
     {"id":1003,"chapter":1,"enemy":{"id":"c2"},"iconPosition":{"x":70,"y":30},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]},
     {"id":1004,"chapter":1,"enemy":{"id":"c2"},"iconPosition":{"x":100,"y":40},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]}]},
  {"idString":"5c87dcc4b6c9d86e993f17a1","name":"Virode ro Zazizar","itemType":"Campaign",
   "missions":[{"id":1,"chapter":1,"enemy":{"id":"c1"},"iconPosition":{"x":10,"y":10},
                "definitions":[{"difficulty":1,"championLevel":1}]}]}])";

class MainMenuTutorialTest : public testing::CampaignViewTest {
  protected:
    void SetUp() override {
        CampaignViewTest::SetUp();
        setList("Campaign", kTutorialCampaign);
        // Unloading after the list is replaced makes the manager read the new campaigns, and the
        // screen is rebuilt after that to show them.
        CampaignManager::unload();
        rebuildScreen();
        TutorialServices::restoreDefaults();
        // Set after restoreDefaults(), which would otherwise drop this recorder.
        TutorialServices::current().setBlockInputLayer = [this](bool block) {
            blocks.push_back(block);
        };
        CampaignManager::selectCampaign(CampaignManager::getTutorialCampaign(), false);
        engine::GameObject* holder = engine::UiFactory::object("MainMenu", canvas);
        // Added directly instead of through of(), so there is no menu controller unless a test
        // adds one. startedTutorial() then registers no focus listener, and the tests call
        // onFocus() themselves.
        ui = holder->addComponent<TutorialMainMenuUI>();
        ui->_campaignUi = screen;
        ui->_shardsButton = engine::UiFactory::object("Crystal", holder);
        screen->_showAnim->showContent(false);
        screen->showCurrentCampaign(true);
        frame();
    }
    // Hooks, services, the menu mode and the stored checkpoint are shared by the whole process.
    // They are put back here so that the next test starts from defaults and no recorder keeps a
    // pointer to this fixture.
    void TearDown() override {
        if (menusInstalled)
            MenuServices::uninstall();
        TutorialServices::restoreDefaults();
        MenuHooks::restoreDefaults();
        ModesHooks::restoreDefaults();
        IntroPopups::reset();
        IntroPopups::setEnableOnFocus(true);
        MainMenuController::setModeToStart(MainMenuController::Mode::Normal);
        DataStore::session().RemoveData<UserTutorialProgression>();
        CampaignViewTest::TearDown();
    }
    // The stored checkpoint `checkpoint`, the events posted through the tutorial's services kept
    // in `posted`.
    void finishingAt(int checkpoint) {
        // Storing again replaces the record, so one test can step through several checkpoints.
        auto record = std::make_shared<UserTutorialProgression>();
        record->checkpoint = checkpoint;
        DataStore::session().UpdateOrAddData(record);
        TutorialServices::current().post = [this](const std::string& event) {
            posted.push_back(event);
        };
        ModesHooks::current().setPendingAction = [this](int action, const std::string& data,
                                                        bool persist) {
            // Each action becomes one string, such as "4 <campaign id> kept", where "kept" stands
            // for the persist flag.
            pending.push_back(std::to_string(action) + " " + data + (persist ? " kept" : ""));
        };
        MainMenuController::setModeToStart(MainMenuController::Mode::Tutorial);
    }
    std::vector<std::string> posted;
    std::vector<std::string> pending;
    CampaignMapUI& map() { return *screen->getCurrentCampaignMap(); }
    // The ids come in the map's order, not in the order of appearance: after 1004 and then 1003
    // are revealed, the result is {1003, 1004}.
    std::vector<std::uint64_t> shownMissions() {
        std::vector<std::uint64_t> ids;
        for (MissionButton* b : map().getMissionButtons())
            if (b->gameObject().activeSelf())
                ids.push_back(b->getMission()->id);
        return ids;
    }
    void run(double seconds) {
        // The small margin absorbs rounding in the summed steps: 0.8 s is meant to take 16 steps
        // of 0.05, and a sum just under 0.8 would add a 17th.
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
            world.engine.step(0.05);
    }
    int markerSounds() const {
        return static_cast<int>(
            std::count(sounds.begin(), sounds.end(), TutorialMainMenuUI::kMarkerSound));
    }

    std::vector<bool> blocks;
    TutorialMainMenuUI* ui = nullptr;
    bool menusInstalled = false;
};

TEST_F(MainMenuTutorialTest, TheRevealVisitsTheMissionsLastToFirstWithInputBlocked) {
    ASSERT_EQ(map().getMissionButtons().size(), 4u);
    // Drops sounds from the set-up, so the count starts at zero.
    sounds.clear();
    ui->startShowingMissionsFirstTime();
    // The reveal runs up to its first pause inside the call, so the block and the hidden markers
    // are seen before any time passes.
    EXPECT_EQ(blocks, std::vector<bool>{true});
    EXPECT_TRUE(shownMissions().empty()) << "every marker hidden first";
    std::vector<std::vector<std::uint64_t>> seen;
    for (int marker = 0; marker < 4; ++marker) {
        // One run lasts one pause, so each pass shows exactly one more marker. The fourth pass
        // also reaches the end of the reveal, which releases the input and selects a mission.
        run(TutorialMainMenuUI::kMissionPauseSeconds);
        seen.push_back(shownMissions());
        EXPECT_EQ(markerSounds(), marker + 1);
    }
    const std::vector<std::vector<std::uint64_t>> expected = {
        {1004}, {1003, 1004}, {1002, 1003, 1004}, {1001, 1002, 1003, 1004}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    ASSERT_TRUE(screen->getSelectedMission());
    EXPECT_EQ(screen->getSelectedMission()->id, 1001u) << "the map's first mission";
}

TEST_F(MainMenuTutorialTest, LosingTheFocusMidRevealReleasesInputAndShowsEveryMarker) {
    ui->startShowingMissionsFirstTime();
    // One pause reveals only 1004, leaving three markers for onOutOfFocus() to show.
    run(TutorialMainMenuUI::kMissionPauseSeconds);
    ASSERT_EQ(shownMissions().size(), 1u);
    ui->onOutOfFocus();
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    EXPECT_EQ(shownMissions().size(), 4u);
    run(2.0);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false})) << "the reveal is over";
}

// Entering the menu again at a later checkpoint (after a battle, or at start-up) finds the map
// hidden: part 2 shows it in its tutorial form at the current mission.
TEST_F(MainMenuTutorialTest, PartTwoShowsTheHiddenMapAtTheCurrentMission) {
    engine::GameObject* content = screen->_showAnim->_content.get();
    ASSERT_NE(content, nullptr);
    content->setActive(false);
    frame();
    // Called directly, so neither the stored checkpoint nor the wait in showPart2() plays a part.
    ui->setPart2();
    frame();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(map().gameObject().activeInHierarchy());
    ASSERT_TRUE(screen->getSelectedMission());
}

TEST_F(MainMenuTutorialTest, PartThreeWaitsForTheLastMissionsEventThenForAFocusWithNothingDue) {
    // 7 is the checkpoint at which startedTutorial() registers for the finish event; it shows part
    // 2 until that event comes.
    finishingAt(7);
    ui->startedTutorial();
    EXPECT_EQ(ui->_state, TutorialMainMenuUI::State::Idle);
    EXPECT_TRUE(posted.empty()) << "nothing until the map's event";
    EXPECT_EQ(CampaignManager::getCampaignSelected()->idString, testing::kTutorialCampaign);

    // Delivered during the call: part 3 has already begun on the next line, without a frame.
    NotificationManager::post(TutorialMainMenuUI::kFinishAnimEvent);
    EXPECT_EQ(ui->_state, TutorialMainMenuUI::State::WaitingPart3);
    EXPECT_EQ(CampaignManager::getCampaignSelected()->idString, testing::kStory);
    EXPECT_EQ(pending, (std::vector<std::string>{
                           std::string("4 ") + testing::kStory + " kept",
                           std::string("5 ") + testing::kStory + " kept"}))
        << "the unlock presentation's boss and animation";
    EXPECT_EQ(posted, std::vector<std::string>{"CHECK_SHOW_UNLOCK_CAMPAIGN_ANIM"});

    // A login reward due shows first; the flow ends on the focus after it.
    int rewards = 1;
    // True on the first call (1 > 0) and false on the second (0 > 0), so the first focus shows a
    // reward and the second finds nothing due.
    MenuHooks::current().showPendingLoginReward = [&rewards] { return rewards-- > 0; };
    MenuHooks::current().showSeasonPopup = [] { return false; };
    ui->onFocus();
    EXPECT_EQ(ui->_state, TutorialMainMenuUI::State::WaitingPart3);
    EXPECT_EQ(posted.size(), 1u);
    ui->onFocus();
    EXPECT_EQ(ui->_state, TutorialMainMenuUI::State::Idle);
    EXPECT_EQ(posted, (std::vector<std::string>{"CHECK_SHOW_UNLOCK_CAMPAIGN_ANIM",
                                                "FINISH_FIRST_PART_TUTORIAL"}));
    EXPECT_EQ(MainMenuController::_currentMode, MainMenuController::Mode::Normal);
    EXPECT_EQ(CampaignManager::getCampaignSelected()->idString, testing::kStory);
    // The state is Idle again, so this focus returns before asking for popups or posting.
    ui->onFocus();
    EXPECT_EQ(posted.size(), 2u) << "finished once";
}

TEST_F(MainMenuTutorialTest, TutorialModeHidesTheProfileButtonAtEveryCheckpoint) {
    // The button is hidden before the code branches on the checkpoint, so values from different
    // branches must give the same single call.
    for (int checkpoint : {1, 2, 3, 7}) {
        SCOPED_TRACE(checkpoint);
        finishingAt(checkpoint);
        std::vector<bool> shown;
        MenuHooks::current().showProfileButton = [&shown](bool show) { shown.push_back(show); };
        // Forgetting the last checkpoint makes each pass a full entry, since a repeated Start
        // would return early.
        ui->currentCheckPoint = CheckPoints::NoStarted;
        ui->startedTutorial();
        EXPECT_EQ(shown, std::vector<bool>{false});
    }
}

TEST_F(MainMenuTutorialTest, HeaderButtonsStayForBuyingAndOpeningThePackAndHideOtherwise) {
    MenuServices::install();
    // Set right after the install, so TearDown() uninstalls even if an assertion below ends the
    // test early.
    menusInstalled = true;
    ASSERT_NE(MenuServices::addHeader(*menus), nullptr);
    frame();
    HeaderButtonsLeft* header = HeadersInstanceUI::getHeaderButtonsLeft();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->packItem(), nullptr);
    // startedTutorial() looks up both controllers on its own object; without a MainMenuController
    // it would leave the header alone and the hidden cases would fail.
    ui->gameObject().addComponent<MenuController>();
    MainMenuController* menu = ui->gameObject().addComponent<MainMenuController>();
    std::vector<bool> quests;
    MenuHooks::current().showQuestButton = [&quests](bool show) { quests.push_back(show); };
    const struct {
        int checkpoint;
        bool kept;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, false}, {6, false}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        finishingAt(c.checkpoint);
        // Each pass begins with the buttons shown, whatever the last one left; the record is then
        // cleared so that only calls made by startedTutorial() count.
        menu->showHeaderButtons(true);
        quests.clear();
        ui->currentCheckPoint = CheckPoints::NoStarted;
        ui->startedTutorial();
        EXPECT_EQ(header->packItem()->content->activeSelf(), c.kept);
        // An empty list for the kept cases shows that the header is not touched at all, rather
        // than being shown a second time.
        EXPECT_EQ(quests, c.kept ? std::vector<bool>{} : std::vector<bool>{false});
    }
    // Stops tasks that the entries may have left running, such as part 1's waits, before the
    // tear-down.
    ui->onOutOfFocus();
}

TEST_F(MainMenuTutorialTest, EnteringTutorialModeEndsAStepWaitingForAnActionElsewhere) {
    finishingAt(5);
    int actions = 0;
    UiHooks::current().onUIAction = [&actions] { ++actions; };
    ui->startedTutorial();
    EXPECT_EQ(actions, 1);
    // The hook refers to a local counter, and this class's TearDown() does not reset UiHooks, so
    // it is restored before the counter goes.
    UiHooks::restoreDefaults();
}

// A menu view shown again from the cache enables the menu before the map: part 2 waits for it,
// so that the map's own work (its current mission selected) can start.
TEST_F(MainMenuTutorialTest, PartTwoWaitsForTheMapToBeActive) {
    finishingAt(5);
    // Clears a selection left by the set-up, so that one found at the end must come from part 2.
    map().unSelectMission();
    screen->gameObject().setActive(false);
    ui->currentCheckPoint = CheckPoints::NoStarted;
    ui->startedTutorial();
    // One frame is well within the 30-frame limit, so the task is still waiting when the map is
    // switched on.
    frame();
    EXPECT_FALSE(map().getSelectedMission()) << "nothing while the map is inactive";
    screen->gameObject().setActive(true);
    // Twenty steps give the task time to notice the active map and the map time to select its
    // mission.
    run(1);
    EXPECT_TRUE(map().getSelectedMission());
}

TEST_F(MainMenuTutorialTest, TheMapsEventBeforeTheLastCheckpointChangesNothing) {
    // Checkpoint 5 leads to part 2 without registering an observer, so the post below does not
    // reach this component and the tutorial campaign stays selected.
    finishingAt(5);
    ui->startedTutorial();
    NotificationManager::post(TutorialMainMenuUI::kFinishAnimEvent);
    EXPECT_EQ(ui->_state, TutorialMainMenuUI::State::Idle);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(CampaignManager::getCampaignSelected()->idString, testing::kTutorialCampaign);
}

}  // namespace
}  // namespace qm
