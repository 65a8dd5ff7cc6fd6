/*
 * Drives the tutorial manager from the stored checkpoint to the end of a step and compares what it
 * asks of the services with expected lists. The shared list `calls` takes these requests in order,
 * such as "deck", "block" or "main", so many tests check sequence as well as content. Steps come
 * from the small list below; a step can be shown only after anchor() has supplied its widget, and
 * advance() moves time on so that fades and timers can end.
 */
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "tutorial/tutorial_step_view.h"
#include "tutorial/tutorial_test_fixture.h"

namespace qm::tutorialtest {
namespace {

// Two market-pack steps of the BuyPack checkpoint, one hint step each of a feature and of the
// first-time flow.
constexpr const char* kSteps = R"([
  {"checkpoint": 3, "screen": "MARKET_PACKS", "tutorialEvent": "LAND_ON_SCREEN",
   "widget": "BUY_PACK_BUTTON_GOLD", "textKey": "buy"},
  {"checkpoint": 3, "screen": "MARKET_PACKS", "tutorialEvent": "LAND_ON_SCREEN",
   "widget": "PACKS_BUTTON", "textKey": "packs", "finalStep": true},
  {"checkpoint": 9, "hint": "arena", "screen": "ARENA", "textKey": "arena"},
  {"checkpoint": 5, "hint": "early", "textKey": "early"}
])";

// Loads the four steps above after the base set-up, so each test begins with the same content; a
// test that needs other content replaces it itself.
class ManagerTest : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        loadSteps(kSteps);
    }
    // Matches whole entries, so "load TutorialStepView" must be given in full.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// Walks the edges of the accepted range, 1 to 15. No record and 0 read as Completed without a log
// line; 16 and -2 lie just outside or below and are reported.
TEST_F(ManagerTest, TheStoredCheckpointReadsAsCompletedWithoutAUsableValue) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        CheckPoints read;
        bool first;
        bool error = false;
    };
    const Case cases[] = {
        {.name = "no record", .stored = std::nullopt, .read = CheckPoints::Completed,
         .first = false},
        {.name = "a stored 0", .stored = 0, .read = CheckPoints::Completed, .first = false},
        {.name = "start", .stored = 1, .read = CheckPoints::Start, .first = true},
        {.name = "fourth battle", .stored = 6, .read = CheckPoints::FourthBattle, .first = true},
        {.name = "completed", .stored = 7, .read = CheckPoints::Completed, .first = false},
        {.name = "a feature", .stored = 15, .read = CheckPoints::Void, .first = false},
        {.name = "above the last", .stored = 16, .read = CheckPoints::Completed, .first = false,
         .error = true},
        {.name = "negative", .stored = -2, .read = CheckPoints::Completed, .first = false,
         .error = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the record of the preceding case; otherwise "no record" could not be tested
        // wherever it stands in the table.
        DataStore::session().clear();
        if (c.stored)
            store(*c.stored);
        engine::LogCapture lines;
        EXPECT_EQ(TutorialManager::getUserDataCheckpoint(), c.read);
        // This reads the stored value a second time, so a bad one is met twice but may log only
        // once. The getter remembers the last value it reported across cases, so two neighbouring
        // error cases need different numbers.
        EXPECT_EQ(TutorialManager::isOnFirstTutorial(), c.first);
        EXPECT_EQ(lines.lines().size(), c.error ? 1u : 0u)
            << "one error line for a value outside the checkpoints, however often it is read";
    }
}

TEST_F(ManagerTest, SettingTheCheckpointMakesTheLocalRecordWhenThereIsNone) {
    TutorialManager::setUserDataCheckPoints(CheckPoints::OpenPack);
    // Reading the record back shows that the value, written after the new record was stored,
    // arrives in the stored object. OpenPack is number 4.
    auto record = DataStore::session().GetData<UserTutorialProgression>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->checkpoint, 4);
    EXPECT_TRUE(calls.empty()) << "nothing goes to the server";
}

// The expected calls have two sources. startCheckpoint selects the deck for checkpoints up to 6,
// then the loader adds its own: another deck and 01a for 1, nothing for 2, the pack view for 3 and
// 4.
TEST_F(ManagerTest, StartUpStartsOnlyAStoredFirstTimeCheckpointAsAFreshStart) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        std::vector<std::string> calls;
        bool active;
    };
    const Case cases[] = {
        {"no record", std::nullopt, {}, false},
        {"a stored 0", 0, {}, false},
        {"start: deck, then the loader's deck and 01a", 1, {"deck", "deck", "01a"}, true},
        {"second battle opens nothing", 2, {"deck"}, true},
        {"buy pack opens the pack view", 3, {"deck", "open 67"}, true},
        {"open pack opens the pack view", 4, {"deck", "open 67"}, true},
        {"completed", 7, {}, false},
        {"a feature checkpoint", 9, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataStore::session().clear();
        calls.clear();
        if (c.stored)
            store(*c.stored);
        TutorialManager& m = manager();
        // Both values would carry over from the preceding case. A current checkpoint equal to the
        // stored one would be refused, and a leftover `active` would turn the fresh start into a
        // continued one, so that 4 after 3 would not open the pack view.
        m.currentCheckpoint = CheckPoints::Completed;
        TutorialManager::active = false;
        m.updateCheckpointFromUserData();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(TutorialManager::active, c.active);
    }
}

TEST_F(ManagerTest, StartingClearsThePlayedFlagsEvenWhenItRefusesTheCurrentCheckpoint) {
    TutorialManager& m = manager();
    ASSERT_TRUE(m.startCheckpoint(CheckPoints::BuyPack));
    // Set by hand, because the start above has just cleared the flags and the refused call needs
    // something to clear.
    for (const auto& step : m.getTutorialSteps())
        step->alreadyPlayed = true;
    EXPECT_FALSE(m.startCheckpoint(CheckPoints::BuyPack));
    for (const auto& step : m.getTutorialSteps())
        EXPECT_FALSE(step->alreadyPlayed) << step->ToString();
    EXPECT_EQ(m.currentCheckpoint, CheckPoints::BuyPack);
}

TEST_F(ManagerTest, CompletedStoresSevenAndHidesSoItCanRunAgain) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::SecondBattle);
    ASSERT_TRUE(TutorialManager::active);
    EXPECT_TRUE(m.startCheckpoint(CheckPoints::Completed));
    // The record keeps 7 although the member below reads NoStarted: startCheckpoint first writes
    // Completed to both, then hide() resets the member alone.
    EXPECT_EQ(DataStore::session().GetData<UserTutorialProgression>()->checkpoint, 7);
    EXPECT_FALSE(TutorialManager::active);
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_EQ(m.currentCheckpoint, CheckPoints::NoStarted);
    EXPECT_TRUE(m.startCheckpoint(CheckPoints::Completed)) << "NoStarted is not Completed";
}

// Crosses the two conditions for opening the view: a pack checkpoint, and a tutorial that was off
// before the start. The last two cases show that being off is not enough.
TEST_F(ManagerTest, ThePackViewOpensOnlyWhenTheTutorialWasInactiveBefore) {
    struct Case {
        const char* name;
        CheckPoints checkpoint;
        bool activeBefore;
        int opened;
    };
    const Case cases[] = {
        {"buy pack, inactive", CheckPoints::BuyPack, false, 1},
        {"buy pack, active", CheckPoints::BuyPack, true, 0},
        {"open pack, inactive", CheckPoints::OpenPack, false, 1},
        {"open pack, active", CheckPoints::OpenPack, true, 0},
        {"third battle, inactive", CheckPoints::ThirdBattle, false, 0},
        {"quests, inactive", CheckPoints::Quest, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        TutorialManager& m = manager();
        // Differs from each checkpoint in the table, so no case is refused as already current.
        // hide() below changes it to NoStarted, which differs as well.
        m.currentCheckpoint = CheckPoints::Completed;
        if (c.activeBefore)
            m.show();
        else
            m.hide();
        ASSERT_TRUE(m.startCheckpoint(c.checkpoint));
        EXPECT_EQ(count("open 67"), c.opened);
        // The deck depends on the checkpoint alone: buy pack, number 3, selects it once whether
        // the tutorial was active or not.
        EXPECT_EQ(count("deck"), static_cast<int>(c.checkpoint) <= 6 ? 1 : 0)
            << "the tutorial champion's deck up to the fourth battle";
    }
}

TEST_F(ManagerTest, AHintStartsOnlyAFeatureCheckpoint) {
    TutorialManager& m = manager();
    // Puts the current checkpoint at NoStarted, so finding it unchanged after a hint proves that
    // nothing was started.
    m.hide();
    m.startHint("early");
    EXPECT_EQ(m.currentCheckpoint, CheckPoints::NoStarted) << "its first step is of checkpoint 5";
    // No step matches, so startHint has to return before it looks at the first element of an empty
    // list.
    m.startHint("nothing");
    EXPECT_EQ(m.currentCheckpoint, CheckPoints::NoStarted);
    m.startHint(std::nullopt);
    EXPECT_EQ(m.currentCheckpoint, CheckPoints::NoStarted)
        << "null matches only steps without hint: the first of those is of checkpoint 3";
    // The step's checkpoint 9 is above 6, the last of the first-time flow, so this one starts.
    m.startHint("arena");
    EXPECT_EQ(m.currentCheckpoint, CheckPoints::Arena);
    EXPECT_TRUE(TutorialManager::active);
}

TEST_F(ManagerTest, AStepWithoutAnchorWarnsAndGoesOnAtOnce) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    bool dismissed = false;
    // No anchor was supplied, so the lookup finds nothing and showStep turns to skipStep. No view
    // is up either, hence the callback runs inside this very call and needs no advance().
    m.showStep(stepWithKey("buy"), [&] { dismissed = true; });
    EXPECT_TRUE(dismissed) << "no step view shows, so its onDismiss runs at once";
    EXPECT_TRUE(log.contains("Widget not found for step BUY_PACK_BUTTON_GOLD"));
    EXPECT_TRUE(stepWithKey("buy")->alreadyPlayed);
    EXPECT_EQ(count("block"), 0) << "no view is loaded for a step that shows nowhere";
}

// Splits the load into request and arrival to look at the state in between: input blocked, no view
// yet, the callback still pending.
TEST_F(ManagerTest, TheStepViewLoadsOnceWhileInputIsBlocked) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    std::function<void(engine::GameObject*)> arrive;
    // Only records the request and keeps the callback, so the test decides when the load
    // completes.
    TutorialServices::current().instantiateAsync =
        [&](const std::string& name, engine::GameObject* parent,
            std::function<void(engine::GameObject*)> onDone) {
            note("load " + name);
            // Ignores its argument and creates the template itself, which is why arrive(nullptr)
            // below still delivers a real view.
            arrive = [this, name, parent, onDone](engine::GameObject*) {
                onDone(world.engine.instantiate(name, parent));
            };
        };
    bool dismissed = false;
    m.showStep(stepWithKey("buy"), [&] { dismissed = true; });
    // The first two entries come from startCheckpoint. "block" has to stand before the load, so
    // that no input gets through while it runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"deck", "open 67", "block", "load TutorialStepView"}));
    EXPECT_FALSE(m.stepView);
    // An empty std::function would throw when called, so the test stops here if no load was
    // requested.
    ASSERT_TRUE(arrive);
    arrive(nullptr);
    EXPECT_EQ(calls.back(), "unblock");
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->step(), stepWithKey("buy"));
    EXPECT_TRUE(view()->gameObject().activeInHierarchy());
    EXPECT_FALSE(dismissed);
    // The view exists now, so the callback is answered within the call and the count below stays
    // at one.
    m.loadStepView([&](TutorialStepView* v) { EXPECT_EQ(v, view()); });
    EXPECT_EQ(count("load TutorialStepView"), 1);
}

TEST_F(ManagerTest, AViewThatCannotLoadReleasesInputAndSkipsTheStep) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    // Answers with null inside the request, so the whole failure path, from blocking input to
    // ending the step, runs within showStep.
    TutorialServices::current().instantiateAsync =
        [](const std::string&, engine::GameObject*,
           std::function<void(engine::GameObject*)> onDone) { onDone(nullptr); };
    bool dismissed = false;
    m.showStep(stepWithKey("buy"), [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(calls.back(), "unblock");
    int errors = 0;
    // Counts by severity, since the log also takes lines of other levels; the comparison adds 1 or
    // 0.
    for (const auto& e : log.entries())
        errors += e.severity == engine::LogSeverity::Error;
    EXPECT_EQ(errors, 1);
}

// Records the calls a screen handler gets, in order, into the test's list.
class RecordingHandler : public TutorialScreenHandler {
  public:
    // Writes to the list that also takes the service calls, so both appear in one sequence. The
    // list is not owned and must outlive the handler.
    explicit RecordingHandler(std::vector<std::string>& calls) : calls_(&calls) {}
    void onEnterStep(TutorialStep& s) override { calls_->push_back("enter " + key(s)); }
    // Asked when the step view is put on the screen's layer.
    std::string getLayerName() const override {
        calls_->push_back("layer");
        return TutorialScreenHandler::getLayerName();
    }
    void onHideStep(const TutorialStep& s) override { calls_->push_back("hide " + key(s)); }
    void finishScreen() override {
        // Notes the state at the moment of the call, which shows that hide() has run before the
        // screen is finished.
        calls_->push_back(std::string("finish, active ") + (TutorialManager::active ? "yes" : "no"));
    }

  private:
    static std::string key(const TutorialStep& s) { return s.textKey.value_or(""); }
    std::vector<std::string>* calls_;
};

TEST_F(ManagerTest, AFinalStepHidesTheTutorialAndFinishesTheScreenBeforeItsDismissal) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    // Takes the place of the handler registered in awake. It must be in place before showStep,
    // which looks the handler up and keeps it until the step ends.
    m.registerScreenHandler(TutorialScreen::MARKET_PACKS, std::make_shared<RecordingHandler>(calls));
    anchor(TutorialWidget::PACKS_BUTTON);
    // Drops the entries made by startCheckpoint, so the lists below hold only what the step itself
    // causes.
    calls.clear();
    m.showStep(stepWithKey("packs"), [&] { note("dismissed"); });
    // The handler hears of the step before the view is requested, and "layer" follows once the
    // view is there. The load completes within showStep here, so all four entries exist already.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter packs", "block", "unblock", "layer"}));
    ASSERT_TRUE(view());
    EXPECT_EQ(m.getCurrentStep(), stepWithKey("packs"));
    // The content gives this step no dismissal type, and a click closes it. Closing only begins
    // here: hide, finish and dismissal follow when the fade ends.
    m.dismiss(TutorialDismissType::CLICK);
    EXPECT_EQ(calls.size(), 4u) << "the fade-out comes first";
    // Slightly more than the fade, so its end surely falls within the advance.
    advance(PlainTutorialStepView::kFadeSeconds + 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter packs", "block", "unblock", "layer",
                                               "hide packs", "finish, active no", "dismissed"}));
    EXPECT_FALSE(TutorialManager::active);
    EXPECT_EQ(m.getCurrentStep(), nullptr) << "no current step while inactive";
}

TEST_F(ManagerTest, DismissalNeedsTheStepsOwnTypeAndNoValue) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    auto step = stepWithKey("buy");
    struct Case {
        const char* name;
        TutorialDismissType stepType;
        std::optional<std::string> value;
        TutorialDismissType asked;
        bool closes;
    };
    const Case cases[] = {
        {"the same type", TutorialDismissType::UI_ACTION, std::nullopt,
         TutorialDismissType::UI_ACTION, true},
        {"another type", TutorialDismissType::UI_ACTION, std::nullopt,
         TutorialDismissType::CARD_PLAYED, false},
        {"a step with a value", TutorialDismissType::UI_ACTION, "x",
         TutorialDismissType::UI_ACTION, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same step object serves all cases, so both fields are set anew each time.
        step->dismissType = c.stepType;
        step->dismissValue = c.value;
        bool dismissed = false;
        m.showStep(step, [&] { dismissed = true; });
        // Passes no value, so the last case asks with the right type but without the "x" the step
        // carries, and the step has to stay open.
        m.dismiss(c.asked);
        advance(0.2);
        EXPECT_EQ(dismissed, c.closes);
        // Closes by hand what stayed open, so the next case does not start with a step still
        // showing. It also proves that the callback was merely pending, not lost.
        if (!c.closes) {
            view()->close();
            advance(0.2);
            EXPECT_TRUE(dismissed);
        }
    }
}

TEST_F(ManagerTest, TheOkButtonClosesAClickStepEvenWithAValue) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    auto step = stepWithKey("buy");
    step->dismissValue = "only by its button";
    bool dismissed = false;
    m.showStep(step, [&] { dismissed = true; });
    // The type fits, but the step carries a value and none is given, so this must not close it.
    // The button below closes the view without that test.
    m.dismiss(TutorialDismissType::CLICK);
    advance(0.2);
    ASSERT_FALSE(dismissed);
    ASSERT_TRUE(view()->okButton);
    EXPECT_TRUE(view()->okButton->gameObject().activeInHierarchy());
    view()->okButton->onClick.invoke();
    advance(0.2);
    EXPECT_TRUE(dismissed);
}

TEST_F(ManagerTest, ATimedStepGoesAfterItsSecondsOfGameTime) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    auto step = stepWithKey("buy");
    step->dismissType = TutorialDismissType::TIME_SECONDS;
    // The value is text; timeSeconds() reads it as the waiting time, here one second.
    step->dismissValue = "1";
    bool dismissed = false;
    m.showStep(step, [&] { dismissed = true; });
    EXPECT_FALSE(view()->okButton->gameObject().activeSelf()) << "no button for a timed step";
    advance(0.9);
    EXPECT_FALSE(dismissed);
    // Brings the total to 1.2 seconds: the timer fires at 1, and the remaining 0.2 leave room for
    // the fade-out before the callback.
    advance(0.3);
    EXPECT_TRUE(dismissed);
}

TEST_F(ManagerTest, HidingWhileAStepShowsStillEndsInItsDismissal) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    bool dismissed = false;
    m.showStep(stepWithKey("buy"), [&] { dismissed = true; });
    // Starts closing the view and deactivates the manager's object in the same call; the callback
    // still has to come once the fade is over.
    m.hide();
    advance(0.2);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(TutorialManager::active);
}

TEST_F(ManagerTest, AnUnreadableListIsReportedWithItsIndexAndShowsNoStep) {
    DataStore::session().clear();
    // Discards the content loaded in SetUp, which would otherwise be read instead of the source
    // below.
    JsonTools::resetForTests();
    struct Source : JsonEntrySource {
        bool isActive() const override { return true; }
        std::optional<std::string> getJsonText(std::string_view name) const override {
            // The first entry is readable and the second names an unknown screen, so the error
            // gives index 1, counted from 0. The readable entry is dropped too: the list ends up
            // empty.
            if (name == "TutorialStep")
                return std::string(R"([{"checkpoint": 1}, {"screen": "NOWHERE"}])");
            return std::nullopt;
        }
    };
    JsonTools::setEntrySource(std::make_shared<Source>());
    TutorialManager& m = manager();
    EXPECT_TRUE(m.getTutorialSteps().empty());
    EXPECT_TRUE(log.contains("index 1")) << ::testing::PrintToString(log.lines());
    // The empty list from the failed read is kept, so this second request must not read or report
    // again.
    m.getTutorialSteps();
    int errors = 0;
    for (const auto& e : log.entries())
        errors += e.severity == engine::LogSeverity::Error;
    EXPECT_EQ(errors, 1) << "reported once";
    // JsonTools is shared between tests, so the broken source is taken out again.
    JsonTools::resetForTests();
}

TEST_F(ManagerTest, TheConsolesWayBackGoesToTheMainViewThenIntoTutorialMode) {
    // A static call that needs neither a manager nor a checkpoint; the list fixes the order, main
    // view before tutorial mode.
    TutorialLoader::goToMainAndActivateTutorialMode();
    EXPECT_EQ(calls, (std::vector<std::string>{"main", "tutorial mode"}));
}

TEST_F(ManagerTest, EveryCheckpointButNoStartedHasALoaderThatKnowsIt) {
    EXPECT_EQ(TutorialCheckPoints::getCheckPointLoader(CheckPoints::NoStarted), nullptr);
    // 16 is one above the last checkpoint, 15, and gets null just as NoStarted does;
    // startCheckpoint relies on that null to run no loader.
    EXPECT_EQ(TutorialCheckPoints::getCheckPointLoader(static_cast<CheckPoints>(16)), nullptr);
    for (int value = 1; value <= TutorialCheckPoints::kLast; ++value) {
        SCOPED_TRACE(value);
        TutorialLoader* loader =
            TutorialCheckPoints::getCheckPointLoader(static_cast<CheckPoints>(value));
        // Stops the test on null, because the next line dereferences the loader.
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(static_cast<int>(loader->checkPoint), value);
        EXPECT_EQ(loader, TutorialCheckPoints::getCheckPointLoader(static_cast<CheckPoints>(value)))
            << "built once";
    }
}

TEST_F(ManagerTest, SkipGoesBackToTheMainViewOnTheServersAnswer) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::SecondBattle);
    calls.clear();
    TutorialManager::skip();
    // Only the loading screen and the request may have happened by now, and the tutorial is still
    // active; everything else waits for the answer.
    EXPECT_EQ(calls, (std::vector<std::string>{"loading ''", "skip"}));
    EXPECT_TRUE(TutorialManager::active);
    ASSERT_TRUE(skipAnswer);
    // Plays the server's answer. hide() runs between "loading hidden" and "first campaign" but
    // adds no entry, so its effect is checked through `active` at the end.
    skipAnswer();
    EXPECT_EQ(calls, (std::vector<std::string>{"loading ''", "skip", "loading hidden",
                                               "first campaign", "clear cache", "main",
                                               "post FINISH_FIRST_PART_TUTORIAL"}));
    EXPECT_FALSE(TutorialManager::active);
}

}  // namespace
}  // namespace qm::tutorialtest
