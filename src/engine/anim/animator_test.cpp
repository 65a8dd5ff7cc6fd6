/*
 * Runs an animator inside a small test engine and checks what its state machine does as frames
 * pass. Most cases build a world from one battle controller, change the animator through its
 * public calls, step the engine by fixed frame lengths, then compare the current state, its
 * normalised time and the frame numbers in which events arrived. Frames count from 1 in each new
 * world, so an expected list such as {2} means the second step. Controllers and worlds are built
 * afresh for each test or table row, so no playhead, parameter or frame count carries over.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/recording_receiver.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::engine::anim {
namespace {

using testing::RecordingReceiver;
using Mode = AnimatorCondition::Mode;

// Idle (looping, 1 s) and Hit (0.5 s, an end event); Show on the trigger "show", Walk while
// the bool "IsWalking" holds, back to Idle when Hit ends.
std::shared_ptr<AnimatorController> battleController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{.name = "show", .type = ParameterType::Trigger},
                     {.name = "IsWalking", .type = ParameterType::Bool},
                     {.name = "power", .type = ParameterType::Float, .defaultValue = 0.5f}};
    AnimatorLayerData base;
    // Idle has to stay first: the layer names no default state, so the first one listed is where
    // an animator starts. The event of Hit sits exactly at its length, which works because a step
    // fires events up to and including the point it reaches.
    base.states = {
        {.name = "Idle", .length = 1.0, .loop = true},
        {.name = "Hit", .length = 0.5, .events = {{.time = 0.5, .function = "onHitEnd"}}},
        {.name = "Show",
         .length = 1.0,
         .events = {{.time = 0.0, .function = "onShowStart"},
                    {.time = 0.5, .function = "onShowParticles", .argument = 3}}},
        {.name = "Walk",
         .length = 0.4,
         .loop = true,
         .events = {{.time = 0.2, .function = "onStep"}}},
    };
    // Show can be entered from any state. Hit has no condition, only an exit time in normalised
    // units, so 1.0 means 0.5 s for this state.
    base.transitions = {
        {.from = "", .to = "Show", .conditions = {{.parameter = "show", .mode = Mode::If}}},
        {.from = "Idle",
         .to = "Walk",
         .conditions = {{.parameter = "IsWalking", .mode = Mode::If}}},
        {.from = "Walk",
         .to = "Idle",
         .conditions = {{.parameter = "IsWalking", .mode = Mode::IfNot}}},
        {.from = "Hit", .to = "Idle", .hasExitTime = true, .exitTime = 1.0},
    };
    c->layers.push_back(std::move(base));
    return c;
}

// The members initialise in the order written, so the object must come before the two components
// added to it. The receiver sits on the same object as the animator because that is where events
// are sent.
struct AnimatorWorld : engine::testing::TestWorld {
    GameObject* go = engine.createObject("Banner");
    RecordingReceiver* sink = go->addComponent<RecordingReceiver>();
    Animator* animator = go->addComponent<Animator>(battleController());
};

TEST(Animator, StartsAtTheDefaultStateAndPlaysByNameWithOrWithoutTheLayer) {
    AnimatorWorld w;
    EXPECT_EQ(w.animator->currentState().name, "Idle");
    EXPECT_TRUE(w.animator->play("Base Layer.Hit"));
    EXPECT_EQ(w.animator->currentState().name, "Hit");
    EXPECT_TRUE(w.animator->currentState().isName("Base Layer.Hit"));
    EXPECT_TRUE(w.animator->currentState().isName("Hit"));
    EXPECT_FALSE(w.animator->currentState().isName("Other Layer.Hit"));
    EXPECT_TRUE(w.animator->play("Walk"));
    EXPECT_EQ(w.animator->currentState().name, "Walk");
}

TEST(Animator, AnEndEventFiresOnceInTheFrameThatReachesIt) {
    struct Case {
        const char* name;
        double from;  // normalised start time
        float speed;
        std::vector<std::uint64_t> frames;
    };
    // Start times are normalised while event times are seconds. From 0.5 the playhead starts at
    // 0.25 s, and one 0.25 s frame takes it to the event at 0.5 s. From 1.0 it already stands on
    // the event, and an event fires only when the step began before it. At double speed one frame
    // covers 0.25 x 2 = 0.5 s.
    const Case cases[] = {
        {.name = "from the start: the second 0.25 s frame",
         .from = 0.0,
         .speed = 1.f,
         .frames = {2}},
        {.name = "from halfway: the first frame", .from = 0.5, .speed = 1.f, .frames = {1}},
        {.name = "from the end: never", .from = 1.0, .speed = 1.f, .frames = {}},
        {.name = "at double speed: the first frame", .from = 0.0, .speed = 2.f, .frames = {1}},
        {.name = "at speed 0: never", .from = 0.0, .speed = 0.f, .frames = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorWorld w;
        w.animator->setSpeed(c.speed);
        w.animator->play("Hit", 0, c.from);
        // Hit leaves for Idle once it has ended, so later frames cannot fire it again.
        w.engine.runFrames(6, 0.25);
        EXPECT_EQ(w.sink->framesOf("onHitEnd"), c.frames);
    }
}

TEST(Animator, AnExitTimeTransitionLeavesTheEndedState) {
    AnimatorWorld w;
    w.animator->play("Hit");
    w.engine.step(0.25);
    EXPECT_EQ(w.animator->currentState().name, "Hit");
    EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.5);
    // This step brings Hit to 0.5 s and takes the transition at once. Idle still reads 0 because a
    // state entered during a step does not move until the next one.
    w.engine.step(0.25);
    EXPECT_EQ(w.animator->currentState().name, "Idle");
    EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.0);
}

TEST(Animator, UnknownStatesAndParametersWarnAndChangeNothing) {
    struct Case {
        const char* name;
        void (*act)(Animator&);
        const char* warning;
    };
    const Case cases[] = {
        {.name = "unknown state",
         .act = [](Animator& a) { EXPECT_FALSE(a.play("Dance")); },
         .warning = "has no state 'Dance'"},
        {.name = "a state of another layer's name",
         .act = [](Animator& a) { EXPECT_FALSE(a.play("Top Layer.Hit")); },
         .warning = "has no state 'Top Layer.Hit'"},
        {.name = "unknown trigger",
         .act = [](Animator& a) { a.setTrigger("hide"); },
         .warning = "has no parameter 'hide'"},
        {.name = "a bool set as a trigger",
         .act = [](Animator& a) { a.setTrigger("IsWalking"); },
         .warning = "parameter 'IsWalking' is not a trigger"},
        {.name = "a trigger set as a bool",
         .act = [](Animator& a) { a.setBool("show", true); },
         .warning = "parameter 'show' is not a bool"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorWorld w;
        // Puts Idle at 0.25 s before the capture starts, so the single expected entry comes from
        // the act alone and a playhead wrongly reset would show up below.
        w.engine.step(0.25);
        LogCapture log;
        c.act(*w.animator);
        // Stops the test here on a mismatch, since the lines below read the first entry.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].severity, LogSeverity::Warning);
        EXPECT_TRUE(log.contains(c.warning)) << log.entries()[0].line;
        w.engine.step(0.25);
        // Had the wrongly typed calls set "IsWalking" or "show", this second step would have left
        // Idle. Time simply runs on, 0.25 + 0.25 = 0.5.
        EXPECT_EQ(w.animator->currentState().name, "Idle");
        EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.5);
    }
}

TEST(Animator, ATriggerSwitchesOnceAndIsUsedUp) {
    AnimatorWorld w;
    w.animator->setTrigger("show");
    w.engine.step(0.25);
    EXPECT_EQ(w.animator->currentState().name, "Show");
    // Entered at the end of that step, Show moves from the next one; its event at 0 fires then.
    EXPECT_TRUE(w.sink->framesOf("onShowStart").empty());
    w.engine.step(0.25);
    w.engine.step(0.25);
    EXPECT_EQ(w.animator->currentState().name, "Show");
    // A trigger left set would enter Show again at the end of frame 2 and fire this event a second
    // time in frame 3, so the single entry shows that it was consumed.
    EXPECT_EQ(w.sink->framesOf("onShowStart"), (std::vector<std::uint64_t>{2}));
    ASSERT_EQ(w.sink->framesOf("onShowParticles"), (std::vector<std::uint64_t>{3}));
    EXPECT_EQ(std::get<int>(w.sink->calls.back().arg), 3);
}

TEST(Animator, ResetTriggerTakesItBack) {
    AnimatorWorld w;
    w.animator->setTrigger("show");
    w.animator->resetTrigger("show");
    w.engine.step(0.25);
    EXPECT_EQ(w.animator->currentState().name, "Idle");
}

TEST(Animator, BoolsDriveTransitionsBothWays) {
    AnimatorWorld w;
    w.animator->setBool("IsWalking", true);
    EXPECT_TRUE(w.animator->getBool("IsWalking"));
    w.engine.step(0.1);
    EXPECT_EQ(w.animator->currentState().name, "Walk");
    // Walk loops every 0.4 s with a step at 0.2: at 0.2 and 0.6 of the 0.8 s walked.
    w.engine.runFrames(8, 0.1);
    // Frame 1 only switches to Walk, and walking starts in frame 2. Thus 0.2 s is reached in frame
    // 3 and 0.6 s in frame 7.
    EXPECT_EQ(w.sink->framesOf("onStep"), (std::vector<std::uint64_t>{3, 7}));
    w.animator->setBool("IsWalking", false);
    w.engine.step(0.1);
    EXPECT_EQ(w.animator->currentState().name, "Idle");
}

TEST(Animator, FloatsAndIntegersKeepTheirValues) {
    auto c = battleController();
    // Defaults are floats for every parameter type, so the integer's 2 is written as 2.f. The
    // parameter is added before the animator is built, because an animator takes its starting
    // values from the controller it is given.
    c->parameters.push_back({.name = "count", .type = ParameterType::Int, .defaultValue = 2.f});
    engine::testing::TestWorld w;
    auto* a = w.engine.createObject("A")->addComponent<Animator>(c);
    EXPECT_FLOAT_EQ(a->getFloat("power"), 0.5f);
    EXPECT_EQ(a->getInteger("count"), 2);
    a->setFloat("power", 1.5f);
    a->setInteger("count", 7);
    EXPECT_FLOAT_EQ(a->getFloat("power"), 1.5f);
    EXPECT_EQ(a->getInteger("count"), 7);
    EXPECT_TRUE(a->hasParameter("count"));
    EXPECT_FALSE(a->hasParameter("missing"));
}

TEST(Animator, PlayingTheCurrentStateKeepsItsTimeUnlessATimeIsGiven) {
    AnimatorWorld w;
    w.engine.step(0.25);
    w.animator->play("Idle");
    EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.25);
    w.animator->play("Idle", 0, 0.0);
    EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.0);
}

TEST(Animator, LoopingStatesWrapAndFireEachLoop) {
    AnimatorWorld w;
    // Without this the transition from Walk to Idle would hold at the end of the step, and the
    // checks below would read Idle.
    w.animator->setBool("IsWalking", true);
    w.animator->play("Walk");
    // 1 s at 0.4 s a loop: steps at 0.2, 0.6 and 1.0; one long frame fires them all.
    w.engine.step(1.0);
    EXPECT_EQ(w.sink->framesOf("onStep").size(), 3u);
    // 1.0 / 0.4 is 2.5 loops, which leaves 1.0 - 2 x 0.4 = 0.2 s in the current one. The tolerance
    // is there because 0.4 has no exact binary value.
    EXPECT_NEAR(w.animator->currentState().normalizedTime, 2.5, 1e-9);
    EXPECT_NEAR(w.animator->currentState().time, 0.2, 1e-9);
}

TEST(Animator, AnEventWithoutReceiverWarns) {
    AnimatorWorld w;
    // The receiver stays on the object but now turns "onHitEnd" down, which counts as nobody
    // taking it.
    w.sink->takes = {"somethingElse"};
    LogCapture log;
    w.animator->play("Hit");
    w.engine.runFrames(2, 0.25);
    EXPECT_TRUE(log.contains("event 'onHitEnd' in state 'Hit' has no receiver"));
}

TEST(Animator, ADisabledAnimatorStandsStill) {
    AnimatorWorld w;
    w.animator->play("Hit");
    w.animator->setEnabled(false);
    w.engine.runFrames(4, 0.25);
    EXPECT_EQ(w.animator->currentState().name, "Hit");
    EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.0);
    w.animator->setEnabled(true);
    w.engine.runFrames(2, 0.25);
    // The four disabled frames still count as frames. Hit then needs frames 5 and 6 to cover its
    // 0.5 s.
    EXPECT_EQ(w.sink->framesOf("onHitEnd"), (std::vector<std::uint64_t>{6}));
}

TEST(Animator, TimeScaleZeroFreezesIt) {
    AnimatorWorld w;
    w.animator->play("Hit");
    w.engine.setTimeScale(0.0);
    w.engine.runFrames(4, 0.25);
    EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.0);
}

// Keeps a pointer to the caller's journal, which must therefore outlive the animator that owns the
// behaviour. State names are copied into strings, so entries do not depend on the views passed in.
struct Journaling : StateBehaviour {
    explicit Journaling(std::vector<std::string>& j) : journal(&j) {}
    void onStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
        journal->push_back("enter " + std::string(s.name));
    }
    void onStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        journal->push_back("update " + std::string(s.name));
    }
    void onStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        journal->push_back("exit " + std::string(s.name));
    }
    std::vector<std::string>* journal;
};

TEST(Animator, StateBehavioursHearEnterUpdateAndExit) {
    // Declared before the world so that it is destroyed after it, as the behaviours write through
    // a pointer to it.
    std::vector<std::string> journal;
    auto c = battleController();
    for (auto& s : c->layers[0].states)
        if (s.name == "Idle" || s.name == "Hit")
            s.behaviours.push_back([&journal] { return std::make_unique<Journaling>(journal); });
    engine::testing::TestWorld w;
    auto* a = w.engine.createObject("A")->addComponent<Animator>(c);
    // Holds before any step has run: the instances exist as soon as the animator has its
    // controller.
    EXPECT_NE(a->getBehaviour<Journaling>(), nullptr);
    w.engine.step(0.25);
    a->play("Hit");
    w.engine.runFrames(2, 0.25);
    // The first step gives the first two entries, and play() adds the exit and enter without
    // waiting for a step. Hit is updated in both of its frames, and the second update comes before
    // the transition out. No "update Idle" follows, since Idle was entered during that last step.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle", "enter Hit",
                                        "update Hit", "update Hit", "exit Hit", "enter Idle"}));
}

// Plays another state from inside an event, as a banner's end callback does.
struct Chainer : Component, MessageReceiver {
    bool receiveMessage(std::string_view name, const MessageArg&) override {
        if (name != "onHitEnd")
            return false;
        // Switches state while the animator is still in the middle of its own step. The animator
        // is looked up when the event arrives, so this component can be added before it.
        getComponent<Animator>()->play("Walk");
        return true;
    }
};

TEST(Animator, AnEventThatPlaysAnotherStateEndsThatStep) {
    engine::testing::TestWorld w;
    GameObject* go = w.engine.createObject("A");
    go->addComponent<Chainer>();
    auto* a = go->addComponent<Animator>(battleController());
    a->play("Hit");
    w.engine.runFrames(2, 0.25);
    // In this step Hit has also reached its exit time, and "IsWalking" is false, so going on to
    // the transitions could have led to Idle from either state. Ending in Walk at time 0 shows
    // that the step stopped after the event.
    EXPECT_EQ(a->currentState().name, "Walk");
    EXPECT_DOUBLE_EQ(a->currentState().normalizedTime, 0.0);
}

TEST(Animator, ACopyHasItsOwnPlayhead) {
    AnimatorWorld w;
    w.animator->play("Hit");
    GameObject* copy = w.engine.instantiate(*w.go);
    auto* other = copy->getComponent<Animator>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->currentState().name, "Idle");
    // Both move by the same 0.25 s, which is half of Hit's 0.5 s but a quarter of Idle's 1 s.
    w.engine.step(0.25);
    EXPECT_DOUBLE_EQ(w.animator->currentState().normalizedTime, 0.5);
    EXPECT_DOUBLE_EQ(other->currentState().normalizedTime, 0.25);
}

}  // namespace
}  // namespace qm::engine::anim
