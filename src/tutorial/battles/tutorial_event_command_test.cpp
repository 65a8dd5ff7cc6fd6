/*
 * Runs tutorial steps through a real BattleServiceHandler with a headless screen and checks which
 * command holds the queue. The fixture is itself the BattleFlowContext that the commands receive,
 * so what they insert lands in its `queue`. Tests pick steps by text key, let frames pass, and
 * compare two views of the state: current() and queued() for the command queue, shownKey() for the
 * step on screen. clickOk() dismisses a step, after which the tests let frames pass before looking
 * again.
 */
#include "tutorial/battles/tutorial_event_command.h"

#include <gtest/gtest.h>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/game_instance.h"
#include "engine/ui/button.h"
#include "tutorial/tutorial_test_fixture.h"

namespace qm::tutorialtest {
namespace {

// Steps of the second battle: two CLICK steps at the turn start, a UI_ACTION one, a timed one and
// one whose anchor (the attack button) is never tagged.
constexpr const char* kSteps = R"([
  {"checkpoint": 2, "tutorialEvent": "TURN_STARTED", "eventTurn": -1, "textKey": "first"},
  {"checkpoint": 2, "tutorialEvent": "TURN_STARTED", "eventTurn": -1, "textKey": "second"},
  {"checkpoint": 2, "tutorialEvent": "CARDS_DRAWN", "dismissType": "UI_ACTION", "textKey": "ui"},
  {"checkpoint": 2, "tutorialEvent": "CARDS_DRAWN", "textKey": "click"},
  {"checkpoint": 2, "tutorialEvent": "BATTLE_STARTED", "dismissType": "TIME_SECONDS",
   "dismissValue": "1", "textKey": "timed"},
  {"checkpoint": 2, "tutorialEvent": "BATTLE_MULLIGANS", "widget": "ATTACK_BUTTON",
   "textKey": "lost"}
])";

class StepCommandTest : public TutorialTest, public BattleFlowContext {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        TutorialServices::current().sessionTaskHost = [this] { return host; };
        // All six steps belong to checkpoint 2, so loading them and storing 2 come before that
        // checkpoint is started.
        loadSteps(kSteps);
        store(2);
        manager().startCheckpoint(CheckPoints::SecondBattle);
        // No battle screen here: the anchors are tagged ones, which the base handler finds.
        manager().registerScreenHandler(TutorialScreen::BATTLE,
                                        std::make_shared<TutorialScreenHandler>());
        // The one anchor that is tagged. A step asking for ATTACK_BUTTON therefore finds nothing,
        // which the "lost" test relies on.
        anchor(TutorialWidget::PLAYER_CHAMPION);
        calls.clear();
    }

    GameInstance* flowGameInstance() override { return instance.get(); }
    BattleView* flowView() override { return &screen; }
    BattleServiceHandler& commandQueue() override { return queue; }

    TutorialManager::Steps steps(std::initializer_list<const char*> keys) {
        TutorialManager::Steps out;
        for (const char* key : keys)
            out.push_back(stepWithKey(key));
        return out;
    }
    // The waiting commands: a playback step "E", a step command its text key, others by name.
    std::vector<std::string> queued() const {
        std::vector<std::string> out;
        for (const auto& c : queue.queue())
            out.push_back(describe(c.get()));
        return out;
    }
    static std::string describe(const Command* c) {
        if (!c)
            return "none";
        if (dynamic_cast<const ExecuteBattleActionsCommand*>(c))
            return "E";
        if (const auto* s = dynamic_cast<const TutorialStepCommand*>(c))
            return s->step->textKey.value_or("-");
        if (dynamic_cast<const TutorialEventCommand*>(c))
            return "event";
        return c->ToString();
    }
    std::string current() const { return describe(queue.currentCommand()); }
    std::string shownKey() {
        // The result "none" means no view or no step; an empty string means a step without a text
        // key.
        auto step = view() ? view()->step() : nullptr;
        return step ? step->textKey.value_or("") : "none";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void clickOk() { view()->okButton->onClick.invoke(); }

    // Declaration order matters from here: `screen` is built from `host`, and members are
    // initialised in the order they are declared.
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    std::shared_ptr<GameInstance> instance = std::make_shared<GameInstance>();
    BattleServiceHandler queue{this};
};

// What the battle had queued before the event: a command that finishes at once.
struct Queued : BattleCommand {
    using BattleCommand::BattleCommand;
    void Execute() override { Finish(); }
    std::string ToString() const override { return "X"; }
};

TEST_F(StepCommandTest, AnEventCommandGoesFirstAndPlacesItsStepsAsAsked) {
    struct Case {
        const char* name;
        bool insert;
        // Waiting behind the first step, which holds the queue.
        std::vector<std::string> behindFirst;
    };
    // Both start from event, E, X, E, and the event leaves the queue as it runs. Inserting gives
    // first, second, E, E, X, E, so once "first" is current five remain behind it. Appending gives
    // E, X, E, first, second, E; the leading three finish without waiting, so just "second" and
    // the last E remain.
    const Case cases[] = {
        {"inserted: before what was queued", true, {"second", "E", "E", "X", "E"}},
        {"appended: after it", false, {"second", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue.clearQueue();
        queue.AddCommand(std::make_shared<Queued>(*this), instance.get());
        queue.InsertCommand(
            std::make_shared<TutorialEventCommand>(*this, steps({"first", "second"}), c.insert),
            instance.get());
        // AddCommand put X and its E in the queue, then InsertCommand put the event and its own E
        // before them.
        EXPECT_EQ(queued(), (std::vector<std::string>{"event", "E", "X", "E"}));
        queue.HandleExecuteActionResponse(instance.get());
        frames(3);
        EXPECT_EQ(current(), "first");
        EXPECT_EQ(queued(), c.behindFirst);
        clickOk();
        frames(10);
        ASSERT_EQ(current(), "second");
        clickOk();
        frames(10);
        EXPECT_TRUE(queue.IsIdle());
    }
}

TEST_F(StepCommandTest, AnEventWithoutStepsQueuesNothing) {
    // Run directly and not queued, so anything found in the queue afterwards would come from
    // Execute itself.
    TutorialEventCommand event(*this, {}, true);
    event.Execute();
    EXPECT_TRUE(event.IsFinished());
    EXPECT_TRUE(queue.queue().empty());
}

TEST_F(StepCommandTest, TwoClickStepsEachHoldTheBattleUntilDismissed) {
    TutorialEventCommand::queue(*this, steps({"first", "second"}), true);
    frames(3);
    EXPECT_EQ(current(), "first");
    EXPECT_EQ(shownKey(), "first");
    frames(10);
    EXPECT_EQ(current(), "first") << "a CLICK step waits for its dismissal";
    clickOk();
    frames(10);
    EXPECT_EQ(current(), "second");
    EXPECT_EQ(shownKey(), "second");
    clickOk();
    frames(10);
    EXPECT_TRUE(queue.IsIdle());
}

TEST_F(StepCommandTest, AUiActionStepGoesOnAndTheClickStepShowsOverIt) {
    TutorialEventCommand::queue(*this, steps({"ui", "click"}), false);
    // Three frames with no click in between: "ui" must have released the queue by itself for
    // "click" to be current.
    frames(3);
    EXPECT_EQ(current(), "click") << "the UI_ACTION step finished at once";
    EXPECT_EQ(shownKey(), "click");
    clickOk();
    frames(10);
    EXPECT_TRUE(queue.IsIdle());
}

TEST_F(StepCommandTest, ATimedStepHoldsTheBattleForItsTime) {
    TutorialEventCommand::queue(*this, steps({"timed"}), true);
    // Half of the 1 s in dismissValue, so the step still holds; the next advance brings the total
    // to 1.5 s.
    advance(0.5);
    EXPECT_EQ(current(), "timed");
    advance(1.0);
    EXPECT_TRUE(queue.IsIdle()) << "1 s of game time dismissed it";
}

TEST_F(StepCommandTest, AStepWithoutItsAnchorNeverHoldsTheBattle) {
    // Nobody clicks here. The manager has to report the skipped step as gone, or the command would
    // stay current and the queue would not be idle.
    TutorialEventCommand::queue(*this, steps({"lost"}), true);
    frames(3);
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_TRUE(log.contains("Widget not found for step ATTACK_BUTTON"));
}

TEST_F(StepCommandTest, ADismissalAfterTheQueueWentFinishesNothing) {
    // Not queued, so the test holds the command and can destroy it while its step is still shown.
    auto command = std::make_shared<TutorialStepCommand>(*this, stepWithKey("first"));
    command->Execute();
    frames(3);
    EXPECT_FALSE(command->IsFinished());
    ASSERT_EQ(shownKey(), "first");
    // Runs the destructor; the click below then fires a callback whose weak pointer has expired.
    command.reset();
    clickOk();
    frames(10);
    EXPECT_FALSE(view()->isShowingTooltip()) << "the step went; its command was gone already";
}

}  // namespace
}  // namespace qm::tutorialtest
