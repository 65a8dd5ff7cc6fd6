/*
 * Installs the real hooks into the process-wide tables and calls them as the lower layers would,
 * then checks the effect on the manager, the step view, the recorded calls and the log. A typical
 * test sets the stored checkpoint, runs the start-up hook to make the tutorial active, and then
 * raises an event through a table. Since the tables outlive a test, the fixture puts them back
 * afterwards.
 */
#include "tutorial/tutorial_hook_installer.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/flow/tutorial_hooks.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/start_battle.h"
#include "collection/view/collection_view_hooks.h"
#include "engine/log_capture.h"
#include "market/buying/buying_hooks.h"
#include "market/market_hooks.h"
#include "core/content/campaign.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/modes_hooks.h"
#include "shell/menus/menu_hooks.h"
#include "progression/progression_hooks.h"
#include "shell/startup/startup_hooks.h"
#include "shell/view_hooks.h"
#include "battle/rules/state/game_user.h"
#include "tutorial/battles/tutorial_battle_fixture.h"
#include "tutorial/tutorial_test_fixture.h"
#include "ui/tooltip_core.h"
#include "ui/tutorial/tutorial_widget_ui.h"
#include "ui/ui_hooks.h"

namespace qm::tutorialtest {
namespace {

// Two steps that agree in screen, event, widget and dismissal and differ in checkpoint and text
// key, so the key shown tells which checkpoint picked the step.
constexpr const char* kSteps = R"([
  {"checkpoint": 1, "screen": "MARKET_PACKS", "tutorialEvent": "LAND_ON_SCREEN",
   "widget": "BUY_PACK_BUTTON_GOLD", "textKey": "tuto_buy", "dismissType": "UI_ACTION"},
  {"checkpoint": 3, "screen": "MARKET_PACKS", "tutorialEvent": "LAND_ON_SCREEN",
   "widget": "BUY_PACK_BUTTON_GOLD", "textKey": "tuto_buy_first", "dismissType": "UI_ACTION"}
])";

class InstallerTest : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        loadSteps(kSteps);
        // Copied before install overwrites the hooks, since TearDown puts these back by assignment
        // and not through a restoreDefaults call.
        savedExit = ExitBattle::hooks();
        TutorialHookInstaller::install();
    }
    // The tables are shared by the whole process, so one left out here would carry the tutorial's
    // operations into the next test. A table newly filled by install needs its line here as well.
    void TearDown() override {
        BattleTutorialHooks::restoreDefaults();
        UiHooks::restoreDefaults();
        MarketHooks::restoreDefaults();
        ModesHooks::restoreDefaults();
        MenuHooks::restoreDefaults();
        StartupHooks::restoreDefaults();
        CollectionViewHooks::restoreDefaults();
        BuyingHooks::restoreDefaults();
        ProgressionHooks::restoreDefaults();
        ShellViewHooks::restoreDefaults();
        StartBattle::restoreDefaults();
        ExitBattle::hooks() = savedExit;
        TutorialTest::TearDown();
    }
    ExitBattle::Hooks savedExit;
};

TEST_F(InstallerTest, StartUpReadsTheStoredCheckpointAndTheLowerLayersSeeIt) {
    store(1);
    EXPECT_FALSE(BattleTutorialHooks::isActive());
    // This answer comes from the stored checkpoint, so it is already true while the tutorial is
    // inactive; the start-up hook below then makes it active.
    EXPECT_TRUE(MenuHooks::current().isFirstTutorial());
    StartupHooks::current().updateCheckpointFromUserData();
    EXPECT_TRUE(BattleTutorialHooks::isActive());
    EXPECT_TRUE(MarketHooks::current().tutorialActive());
    // The tutorial is active but the stored value is 1, and the market's question needs 3 as well
    // as the flag.
    EXPECT_FALSE(MarketHooks::current().tutorialAtBuyPack());
    EXPECT_EQ(UiHooks::current().tutorialCheckpoint(), 1);
    EXPECT_EQ(MarketHooks::current().tutorialPackId(), "5d9e389f311b766ae57700b5");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "01a"), 1);
}

// Past the last tutorial battle the stored checkpoint no longer holds the menu in tutorial mode:
// the tutorial campaign, still selected, does until the flow's finish selects the first one.
TEST_F(InstallerTest, TheMenuSeesWhetherTheTutorialCampaignIsSelected) {
    JsonTools::JsonCheckAndGet<Campaign>("Campaign", R"([
      {"idString":"5d9f4bf50be82060a6117d53","missions":[{"id":1001,"definitions":[{"difficulty":1,"tutorial":true}]}]},
      {"idString":"5c87dcc4b6c9d86e993f17a1","missions":[{"id":1,"definitions":[{"difficulty":1}]}]}])");
    CampaignManager::unload();
    store(7);
    const auto& selected = MenuHooks::current().tutorialCampaignSelected;
    CampaignManager::selectCampaign(CampaignManager::getTutorialCampaign(), false);
    ASSERT_TRUE(CampaignManager::getTutorialCampaign());
    EXPECT_TRUE(selected());
    CampaignManager::selectFirstCampaign();
    // Makes sure a campaign is selected, so the false below comes from a different campaign and
    // not from an empty selection.
    ASSERT_TRUE(CampaignManager::getCampaignSelected());
    EXPECT_FALSE(selected());
    CampaignManager::unload();
    DataStore::session().RemoveData<JsonList<Campaign>>();
    // With the manager unloaded and the content removed there is no tutorial campaign, and the
    // hook has to answer false even where nothing is selected and both sides are empty.
    EXPECT_FALSE(selected()) << "no tutorial campaign in the content";
}

TEST_F(InstallerTest, TheBackButtonsActionDismissesAUiActionStepAndTheTooltipsAskTheView) {
    store(1);
    StartupHooks::current().updateCheckpointFromUserData();
    engine::GameObject* button = world.engine.createObject("BuyButton");
    MarketHooks::current().addTutorialWidget(button, 9, false);
    bool dismissed = false;
    manager().showStep(stepWithKey("tuto_buy"), [&] { dismissed = true; });
    ASSERT_TRUE(view());
    // A step is on view, yet the answer is false: the hook asks about the text box and not about
    // the step.
    EXPECT_FALSE(UiHooks::current().isShowingTutorialStepTooltip())
        << "the key has no text, so no text box shows";
    UiHooks::current().onUIAction();
    advance(0.2);
    EXPECT_TRUE(dismissed);
}

// The market's arrival during the pack checkpoints runs the market-pack steps; a call the table
// does not know is only logged.
TEST_F(InstallerTest, TheMarketsArrivalRunsThePackStepsAtBuyPack) {
    store(3);
    StartupHooks::current().updateCheckpointFromUserData();
    engine::GameObject* button = world.engine.createObject("BuyButton");
    MarketHooks::current().addTutorialWidget(button, 9, false);
    MarketHooks::current().tutorialPackEvent("onLandOnMarket");
    ASSERT_TRUE(view());
    ASSERT_TRUE(view()->step());
    // Both steps fit this arrival by screen, event and widget; the stored 3 is what selects
    // tuto_buy_first over tuto_buy.
    EXPECT_EQ(view()->step()->textKey.value_or(""), "tuto_buy_first");
    engine::LogCapture log;
    MarketHooks::current().tutorialPackEvent("onSomethingElse");
    EXPECT_TRUE(log.contains("No pack event onSomethingElse"));
}

TEST_F(InstallerTest, ModesAndBattlesReachTheHandler) {
    store(7);
    // The landings are checked in one growing list, so the order of the three hints counts too. At
    // a stored 7 they send their hints although this file's list has no step for them.
    ModesHooks::current().onLandArena();
    EXPECT_EQ(calls, (std::vector<std::string>{"hint arena"}));
    ProgressionHooks::current().onLandGloryPath();
    ProgressionHooks::current().onLandOnQuests();
    EXPECT_EQ(calls, (std::vector<std::string>{"hint arena", "hint gloryPath", "hint quest"}));
    EXPECT_FALSE(ModesHooks::current().isOnFirstTutorial());
    EXPECT_FALSE(ModesHooks::current().onFinishCompleteMissionDialog());
    store(3);
    EXPECT_TRUE(ModesHooks::current().onFinishCompleteMissionDialog());
    // True needs the active flag besides the stored 3, so this also shows that the mission dialog
    // started its checkpoint.
    EXPECT_TRUE(MarketHooks::current().tutorialAtBuyPack());
}

TEST_F(InstallerTest, RunTimeAnchorsRiseOverTheBlackBackgroundTheCampaignButtonBehindTheViews) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*)> tag;
        TutorialWidget widget;
        const char* layer;
        bool input;
    };
    const Case cases[] = {
        {"a pack to open",
         [](engine::GameObject* o) {
             MarketHooks::current().addTutorialWidget(
                 o, static_cast<int>(TutorialWidget::PACK_TO_OPEN), true);
         },
         TutorialWidget::PACK_TO_OPEN, "TutorialWidget", true},
        {"the first pack's buy button",
         [](engine::GameObject* o) {
             MarketHooks::current().addTutorialWidget(
                 o, static_cast<int>(TutorialWidget::BUY_PACK_BUTTON_GOLD), true);
         },
         TutorialWidget::BUY_PACK_BUTTON_GOLD, "TutorialWidget", true},
        {"the first campaign button",
         [](engine::GameObject* o) { ModesHooks::current().addTutorialWidget(o, "CAMPAIGN_BUTTON"); },
         TutorialWidget::CAMPAIGN_BUTTON, "TutorialBehindView", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = world.engine.createObject(c.name);
        c.tag(object);
        auto* widget = object->getComponent<TutorialWidgetUI>();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->widget, c.widget);
        EXPECT_TRUE(widget->overBlackBackground);
        // The market's two keep the layer TutorialWidget, while the modes hook moves the campaign
        // button to TutorialBehindView. Input follows what the caller asked for in the market's
        // cases and is off for the campaign button.
        EXPECT_EQ(widget->overLayerName, c.layer);
        EXPECT_EQ(widget->_receiveInput, c.input);
    }
    engine::LogCapture log;
    engine::GameObject* unknown = world.engine.createObject("Unknown");
    ModesHooks::current().addTutorialWidget(unknown, "NO_SUCH_WIDGET");
    EXPECT_EQ(unknown->getComponent<TutorialWidgetUI>(), nullptr);
    EXPECT_TRUE(log.contains("No tutorial widget NO_SUCH_WIDGET"));
}

TEST_F(InstallerTest, EnteringABattleReplaysTheStepsOnlyWhileTheTutorialRuns) {
    store(1);
    auto step = stepWithKey("tuto_buy");
    step->alreadyPlayed = true;
    BattleTutorialHooks::current().battleEntered();
    EXPECT_TRUE(step->alreadyPlayed) << "no tutorial runs";
    StartupHooks::current().updateCheckpointFromUserData();
    // Set again after the start-up hook, because starting a checkpoint clears the mark as well and
    // the next check must see what battleEntered alone does.
    step->alreadyPlayed = true;
    BattleTutorialHooks::current().battleEntered();
    EXPECT_FALSE(step->alreadyPlayed);
    step->alreadyPlayed = true;
    ASSERT_TRUE(StartBattle::hooks().tutorialActive());
    StartBattle::hooks().resetPlayedCheckpoints();
    EXPECT_FALSE(step->alreadyPlayed) << "the battle start's reset is the same";
    // The victory hook goes by the stored value and not the current one: the current checkpoint
    // came from the stored 1, and moves to 2 here.
    store(2);
    ExitBattle::hooks().onVictoryPopupDismissed();
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::SecondBattle)
        << "the victory popup's end starts the stored checkpoint";
}

TEST_F(InstallerTest, TheBattleHooksFollowTheTutorialAndTheMissionsConfiguration) {
    // The pile starts as Imp, then Bolt, with the front as the top card. The configuration asks
    // for spell_bolt in round 1, so with the turn set to 1 the active tutorial brings Bolt to the
    // front, and the inactive one leaves Imp there.
    TutorialBoard battle(Json{{"a", {{"pile", Json::array({{{"card", "ally_imp"}},
                                                           {{"card", "spell_bolt"}}})}}}});
    GameUser& player = *battle.board.a;
    // The stored mission id picks the configuration: 1001 has one, and the later 1002 has none.
    storeBattleInfo(1001);
    loadBattleConfigs(R"([{"missionId": 1001, "showBloodAbilities": false, "drawCards": [
        {"round": 1, "playerCards": [{"id": "spell_bolt"}]}]}])");
    battle.board.battle->actualTurn = 1;
    const auto top = [&] { return player.pileCards.front()->card->name; };
    BattleTutorialHooks& hooks = BattleTutorialHooks::current();
    TutorialManager::active = false;
    hooks.sortCards(*battle.board.battle, player);
    EXPECT_EQ(top(), "Imp") << "no scripted draw while the tutorial is inactive";
    TutorialManager::active = true;
    hooks.sortCards(*battle.board.battle, player);
    EXPECT_EQ(top(), "Bolt");
    EXPECT_FALSE(hooks.showBloodAbilities());
    storeBattleInfo(1002);
    EXPECT_TRUE(hooks.showBloodAbilities()) << "a mission without configuration shows them";
    // Drops the loaded configurations, which would otherwise still be there for a later test.
    TutorialBattleConfig::reset();
}

}  // namespace
}  // namespace qm::tutorialtest
