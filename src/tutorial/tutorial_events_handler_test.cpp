/*
 * Raises tutorial events by hand and checks which steps they queue or show, which hints they send
 * and which checkpoint they leave current. A test sets the stored checkpoint with store, starts a
 * checkpoint or calls the handler, then compares the strings gathered in calls, such as "insert A
 * C", or the text key of the step on view. The stored checkpoint, the manager's current one and
 * the static active flag are separate states, and several tests set them apart on purpose.
 * Dismissing a step takes time, so advance runs before the result is checked.
 */
#include "tutorial/tutorial_events_handler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/flow/battle_controller.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/spell.h"
#include "engine/ui/button.h"
#include "tutorial/tutorial_test_fixture.h"
#include "ui/back_button.h"

namespace qm::tutorialtest {
namespace {

// Battle steps of the second battle, screen steps of the pack checkpoints and the void hint's.
constexpr const char* kSteps = R"([
  {"checkpoint": 2, "tutorialEvent": "TURN_STARTED", "eventTurn": -1, "textKey": "A"},
  {"checkpoint": 2, "tutorialEvent": "TURN_STARTED", "eventTurn": 3, "textKey": "B"},
  {"checkpoint": 2, "tutorialEvent": "TURN_STARTED", "textKey": "C"},
  {"checkpoint": 2, "tutorialEvent": "BATTLE_STARTED", "textKey": "start"},
  {"checkpoint": 2, "tutorialEvent": "BATTLE_MULLIGANS", "textKey": "mulligans"},
  {"checkpoint": 2, "tutorialEvent": "CARDS_DRAWN", "textKey": "drawn"},
  {"checkpoint": 2, "tutorialEvent": "CARD_PLAYED", "eventReference": "Hoplite",
   "dismissType": "CARD_PLAYED", "textKey": "hoplite", "repeatable": true},
  {"checkpoint": 2, "tutorialEvent": "CARD_FAILED_TO_PLAY", "eventReference": "Hoplite",
   "textKey": "failed"},
  {"checkpoint": 2, "tutorialEvent": "BLOOD_ABILITY_PLAYED", "eventReference": "Axe",
   "textKey": "axe"},
  {"checkpoint": 5, "screen": "OPEN_PACK_RESULT", "tutorialEvent": "CLICK_DISMISS",
   "widget": "MAJUS_CARDS", "textKey": "result", "repeatable": true},
  {"checkpoint": 5, "screen": "OPEN_PACKS", "tutorialEvent": "OPEN_PACK_CLOSED",
   "widget": "BACK_BUTTON", "textKey": "closed", "repeatable": true},
  {"checkpoint": 9, "hint": "arena", "screen": "ARENA", "textKey": "arena"},
  {"checkpoint": 15, "hint": "void", "screen": "BATTLE", "tutorialEvent": "BATTLE_VOID_OPENED_PLAYER",
   "eventTurn": -1, "widget": "PLAYER_DECK", "textKey": "void1"},
  {"checkpoint": 15, "screen": "BATTLE", "tutorialEvent": "BATTLE_VOID_OPENED_PLAYER",
   "eventTurn": -1, "widget": "PLAYER_DECK", "textKey": "void2", "finalStep": true},
  {"checkpoint": 8, "hint": "quest", "screen": "QUESTS", "tutorialEvent": "LAND_ON_SCREEN",
   "widget": "QUEST_LANDING", "textKey": "q1", "dismissType": "UI_ACTION"},
  {"checkpoint": 8, "screen": "QUESTS", "tutorialEvent": "LAND_ON_SCREEN",
   "widget": "QUEST_DAY", "textKey": "q2", "finalStep": true}
])";

class EventsTest : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        loadSteps(kSteps);
        battle.gameInstance = std::make_shared<GameInstance>();
        // No battle screen here: the anchors are tagged ones, which the base handler finds.
        manager().registerScreenHandler(TutorialScreen::BATTLE,
                                        std::make_shared<TutorialScreenHandler>());
    }
    // Steps compare their eventTurn with this turn: -1 fits turns 0 and 3 alike, 3 fits turn 3,
    // and a step without the field fits turn 0 but not turn 3.
    void atTurn(int turn) { battle.gameInstance->actualTurn = turn; }
    std::shared_ptr<CardInstanceSpell> card(const std::string& name) {
        auto c = std::make_shared<CardInstanceSpell>();
        c->card = std::make_shared<Spell>();
        c->card->name = name;
        return c;
    }
    void startSecondBattle() {
        store(2);
        manager().startCheckpoint(CheckPoints::SecondBattle);
        calls.clear();
    }
    // Gives "none" without a view or a step, and an empty string for a step that has no text key,
    // so the two cases stay apart.
    std::string shownKey() {
        auto step = view() ? view()->step() : nullptr;
        return step ? step->textKey.value_or("") : "none";
    }
    BattleController battle;
};

TEST_F(EventsTest, TurnStepsPlayOncePerCheckpoint) {
    startSecondBattle();
    atTurn(0);
    TutorialEventsHandler::turnStarted(battle);
    ASSERT_EQ(calls, (std::vector<std::string>{"insert A C"}));
    // Shows both queued steps, so that they count as played and A, which fits turn 3 too, stays
    // out of the next call.
    for (const char* key : {"A", "C"})
        manager().showStep(stepWithKey(key), nullptr);
    atTurn(3);
    TutorialEventsHandler::turnStarted(battle);
    EXPECT_EQ(calls.back(), "insert B") << "A and C were played and are not repeatable";
    // The turn is still 3, so C, which fits turn 0, stays out although the start made it playable
    // again.
    manager().startCheckpoint(CheckPoints::SecondBattle);
    TutorialEventsHandler::turnStarted(battle);
    EXPECT_EQ(calls.back(), "insert A B") << "a checkpoint start replays them";
}

// Start and mulligan steps go in as an insert, while the steps for draws, cards and blood
// abilities are appended. Each case raises one event against the same started checkpoint, and must
// queue its own step and nothing else.
TEST_F(EventsTest, BattleEventsInsertOrAppendTheirSteps) {
    startSecondBattle();
    const auto hoplite = card("Hoplite");
    const auto axe = card("Axe");
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* queued;
    };
    const Case cases[] = {
        {"battle start", [&] { TutorialEventsHandler::battleStarted(battle); }, "insert start"},
        {"mulligans", [&] { TutorialEventsHandler::mulligansPresented(battle); },
         "insert mulligans"},
        {"cards drawn", [&] { TutorialEventsHandler::cardsDrawn(battle); }, "append drawn"},
        {"card played", [&] { TutorialEventsHandler::cardPlayed(battle, *hoplite, nullptr); },
         "append hoplite"},
        {"card failed", [&] { TutorialEventsHandler::cardFailedToPlay(battle, *hoplite); },
         "append failed"},
        {"blood ability", [&] { TutorialEventsHandler::bloodAbilityPlayed(battle, *axe); },
         "append axe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.raise();
        EXPECT_EQ(calls, (std::vector<std::string>{c.queued}));
    }
    calls.clear();
    TutorialEventsHandler::cardPlayed(battle, *card("hoplite"), nullptr);
    TutorialEventsHandler::cardPlayed(battle, *card(""), nullptr);
    EXPECT_TRUE(calls.empty()) << "names match exactly, and a reference never matches none";
}

TEST_F(EventsTest, NoBattleStepWhileInactive) {
    store(2);
    TutorialManager& m = manager();
    // The checkpoint is set directly, since starting it would activate the tutorial. With steps of
    // checkpoint 2 there to match, it is the active flag that holds the events back.
    m.currentCheckpoint = CheckPoints::SecondBattle;
    TutorialManager::active = false;
    TutorialEventsHandler::battleStarted(battle);
    TutorialEventsHandler::turnStarted(battle);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventsTest, APlayedCardDismissesAWaitingCardStepEvenWithoutStepsOfItsOwn) {
    startSecondBattle();
    anchor(TutorialWidget::PLAYER_CHAMPION);
    bool dismissed = false;
    manager().showStep(stepWithKey("hoplite"), [&] { dismissed = true; });
    ASSERT_EQ(shownKey(), "hoplite");
    TutorialEventsHandler::onUIAction();
    advance(0.2);
    EXPECT_FALSE(dismissed) << "a user-interface action is not a card";
    // No step refers to Peasant. The played card must therefore reach the waiting step whether or
    // not a step matches its name.
    TutorialEventsHandler::cardPlayed(battle, *card("Peasant"), nullptr);
    advance(0.2);
    EXPECT_TRUE(dismissed);
}

TEST_F(EventsTest, AHintNotYetViewedIsSentAndLeavesTheRecord) {
    store(7);
    // Showing a hint sends its id and starts its checkpoint, but does not put the id into the
    // user's record. The record changes when the stored status is replaced, as the second half
    // does.
    TutorialEventsHandler::showHint("arena");
    EXPECT_EQ(calls, (std::vector<std::string>{"hint arena"}));
    EXPECT_FALSE(TutorialEventsHandler::isHintAlreadyViewed("arena"));
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::Arena) << "the hint's checkpoint starts";

    store(7, {"arena"});
    calls.clear();
    TutorialEventsHandler::showHint("arena");
    TutorialEventsHandler::onLandArena();
    EXPECT_TRUE(calls.empty()) << "once the status lists it, nothing is sent";
}

// Unlike showHint with the same id, the landing sends the hint and leaves the tutorial inactive at
// the completed checkpoint.
TEST_F(EventsTest, LandingOnTheArenaOnlyReports) {
    store(7);
    TutorialEventsHandler::onLandArena();
    EXPECT_EQ(calls, (std::vector<std::string>{"hint arena"}));
    EXPECT_FALSE(TutorialManager::active);
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::Completed) << "nothing started";
}

// One landing drives the whole chain: the hint is sent, the Quest checkpoint starts and q1 shows.
// A UI action ends q1, the ok button ends q2, which names no dismissType, and q2's finalStep makes
// the tutorial inactive.
TEST_F(EventsTest, ALandingRunsItsFeatureStepsOneAfterAnother) {
    store(7);
    anchor(TutorialWidget::QUEST_LANDING);
    anchor(TutorialWidget::QUEST_DAY);
    TutorialEventsHandler::onLandOnQuests();
    EXPECT_EQ(calls.front(), "hint quest");
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::Quest);
    EXPECT_EQ(shownKey(), "q1");
    TutorialEventsHandler::onUIAction();
    advance(0.2);
    EXPECT_EQ(shownKey(), "q2");
    view()->okButton->onClick.invoke();
    advance(0.2);
    EXPECT_EQ(shownKey(), "none");
    EXPECT_FALSE(TutorialManager::active) << "the final step hides the tutorial";

    store(7, {"quest"});
    calls.clear();
    TutorialEventsHandler::onLandOnQuests();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(TutorialManager::active);
}

TEST_F(EventsTest, TheVoidHintActsOnlyWhileTheTutorialIsInactive) {
    anchor(TutorialWidget::PLAYER_DECK);
    startSecondBattle();
    TutorialEventsHandler::onVoidOpened(true);
    EXPECT_TRUE(calls.empty()) << "during a first-time battle nothing happens";

    manager().hide();
    store(7);
    TutorialEventsHandler::onVoidOpened(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"hint void", "block", "unblock"}));
    EXPECT_EQ(shownKey(), "void1");
    // The first opening made the tutorial active, so this call meets the same condition as the one
    // during the second battle, and the list stays at three entries.
    TutorialEventsHandler::onVoidOpened(true);
    EXPECT_EQ(calls.size(), 3u) << "a second opening while its steps run does nothing";
}

// Opening a pack arms a flag and the first close click uses it up: at a stored 5 three clicks
// answer true, false, false. At 4, or while inactive, the first click already answers false.
TEST_F(EventsTest, ThePackResultKeepsItsFirstCloseClickOncePerOpenedPack) {
    struct Case {
        const char* name;
        int stored;
        bool active;
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {"third battle", 5, true, {true, false, false}},
        {"open pack", 4, true, {false, false}},
        {"third battle, inactive", 5, false, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        TutorialManager& m = manager();
        m.currentCheckpoint = static_cast<CheckPoints>(c.stored);
        TutorialManager::active = c.active;
        TutorialEventsHandler::onPackOpened();
        std::vector<bool> answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            answers.push_back(TutorialEventsHandler::onClickCloseOpenPack());
        EXPECT_EQ(answers, c.answers);
    }
    store(5);
    TutorialManager::active = true;
    EXPECT_TRUE(TutorialEventsHandler::onPackOpened()) << "a stored 5 starts again";
    EXPECT_TRUE(TutorialEventsHandler::onClickCloseOpenPack()) << "a new pack, a new click";
}

// The flag for the close click is set whether or not the tutorial is active, so a pack opened
// while it is inactive still has its click kept once the tutorial shows.
TEST_F(EventsTest, PackOpenedWhileInactiveOnlySetsTheFlag) {
    store(5);
    EXPECT_FALSE(TutorialEventsHandler::onPackOpened());
    EXPECT_TRUE(calls.empty());
    manager().show();
    EXPECT_TRUE(TutorialEventsHandler::onClickCloseOpenPack());
}

// The closed step's widget is the back button, so closing a pack waits for that button frame by
// frame. If it shows at once, the step plays with 0 frames run; if it never shows, the step plays
// after 5 all the same.
TEST_F(EventsTest, TheClosedPackStepsWaitAtMostFiveFramesForTheBackButton) {
    struct Case {
        const char* name;
        bool buttonShown;
        int framesBefore;
    };
    for (const Case c : {Case{"shown at once", true, 0}, Case{"never shown", false, 5}}) {
        SCOPED_TRACE(c.name);
        store(5);
        TutorialManager& m = manager();
        // The start clears alreadyPlayed, which the loop below reads as the sign that the step was
        // shown; the second case would otherwise find it set by the first.
        m.startCheckpoint(CheckPoints::ThirdBattle);
        backButton = c.buttonShown;
        calls.clear();
        TutorialEventsHandler::onCloseOpenPack();
        int frames = 0;
        // The bound of 10 lies above the expected 5, so a step that never plays ends the loop and
        // fails the test instead of hanging it.
        while (stepWithKey("closed")->alreadyPlayed == false && frames < 10) {
            frame();
            ++frames;
        }
        EXPECT_TRUE(stepWithKey("closed")->alreadyPlayed);
        EXPECT_EQ(frames, c.framesBefore);
        m.hide();
        advance(0.2);
    }
}

// The start needs an active tutorial and a stored checkpoint that still has something to start: 6
// starts the fourth battle, while 7 starts nothing and hides the tutorial. The dismissed victory
// popup goes the same way.
TEST_F(EventsTest, StartingTheCurrentCheckpointFollowsTheStoredValue) {
    store(7);
    EXPECT_FALSE(TutorialEventsHandler::startCurrentCheckpoint()) << "inactive";
    manager().show();
    EXPECT_FALSE(TutorialEventsHandler::startCurrentCheckpoint());
    EXPECT_FALSE(TutorialManager::active) << "at 7 it hides";
    store(6);
    manager().show();
    EXPECT_TRUE(TutorialEventsHandler::onVictoryPopupDismissed());
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::FourthBattle);
}

// The dialogs depend on the stored value: the mission dialog starts BuyPack at 3 and refuses at 4,
// the purchase refuses at 3 and starts OpenPack at 4. The finished campaign ends the tutorial.
TEST_F(EventsTest, ThePackCheckpointsFollowTheirDialogs) {
    store(3);
    EXPECT_TRUE(TutorialEventsHandler::onFinishCompleteMissionDialog());
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::BuyPack);
    calls.clear();
    TutorialEventsHandler::onMissionCompleteDismissed();
    EXPECT_EQ(calls, (std::vector<std::string>{"open 67"}));
    EXPECT_FALSE(TutorialEventsHandler::onMonetizationPackPurchased()) << "stored 3, not 4";
    store(4);
    EXPECT_TRUE(TutorialEventsHandler::onMonetizationPackPurchased());
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::OpenPack);
    EXPECT_FALSE(TutorialEventsHandler::onFinishCompleteMissionDialog());
    TutorialEventsHandler::onCampaignFinished();
    EXPECT_FALSE(TutorialManager::active);
}

// The header's back button keeps its object active and shows or hides its content: the wait for
// it to show follows the content.
TEST_F(EventsTest, TheBackButtonShowsWithItsContent) {
    // Puts the default services back, so that the question goes to the real button and not to the
    // fixture's backButton field.
    TutorialServices::restoreDefaults();
    engine::GameObject* holder = world.engine.createObject("Back");
    auto* button = holder->addComponent<BackButton>();
    button->_content = world.engine.createObject("Content", holder);
    // The instance is static and outlives the test, so the previous one is kept and put back at
    // the end.
    const engine::Ref<BackButton> before = BackButton::instance;
    BackButton::instance = button;
    const auto& shown = TutorialServices::current().backButtonShown;
    BackButton::show(false);
    EXPECT_FALSE(shown());
    BackButton::show(true);
    EXPECT_TRUE(shown());
    BackButton::instance = before;
}

// The game's own step list instead of the small one.
class GameStepsTest : public EventsTest {
  protected:
    // Calls the base fixture directly and skips EventsTest's own SetUp, which would load the small
    // list. The battle therefore gets no game instance here and the BATTLE screen no handler, so
    // tests of this class can't rely on atTurn.
    void SetUp() override {
        TutorialTest::SetUp();
        std::ifstream file(QM_CONTENT_SOURCE "/TutorialStep.json");
        std::ostringstream text;
        text << file.rdbuf();
        loadSteps(text.str());
    }
};

// The market's step at the buy button, and once the purchase moved the stored checkpoint on, the
// step at the header's packs button.
TEST_F(GameStepsTest, ThePackStepsFollowThePurchase) {
    ASSERT_FALSE(manager().getTutorialSteps().empty());
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    anchor(TutorialWidget::PACKS_BUTTON);
    store(3);
    ASSERT_TRUE(TutorialEventsHandler::onFinishCompleteMissionDialog());
    TutorialEventsHandler::onLandOnMarket();
    advance(0.2);
    EXPECT_EQ(shownKey(), "tuto_pack_buy");
    store(4);
    // The purchase starts checkpoint 4 before the pack event asks for its step; at a stored 3 it
    // would answer false and start nothing.
    EXPECT_TRUE(TutorialEventsHandler::onMonetizationPackPurchased());
    TutorialEventsHandler::onPurchasePack();
    advance(0.2);
    EXPECT_EQ(shownKey(), "tuto_pack_open_button");
    EXPECT_EQ(view()->step()->widget, TutorialWidget::PACKS_BUTTON);
}

}  // namespace
}  // namespace qm::tutorialtest
