/*
 * Runs tweens through a whole engine and checks what they send and leave behind, not how they are
 * stepped. A test starts tweens on a host object, steps frames of a chosen length, then compares
 * the values and frame numbers that a recording component on the host noted for each operation
 * name. Worlds are built anew for each test or table row, so frame numbers count from 1. Many
 * tests use steps of 0.25, which binary floating point holds exactly, so linear values can be
 * compared with plain equality. The table tests run one body over rows of inputs and expected
 * results.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/recording_receiver.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::engine::anim {
namespace {

using testing::RecordingReceiver;

// The initialisers run in declaration order, after the base has built the engine: the host needs
// the engine and the sink needs the host, so these two members must not be swapped. A key table
// that names no target reports to the host, and so to this sink.
struct TweenWorld : engine::testing::TestWorld {
    GameObject* host = engine.createObject("Host");
    RecordingReceiver* sink = host->addComponent<RecordingReceiver>();
};

TEST(Tween, LinearStepsReachTheEndExactlyAndCompleteInTheLastFrame) {
    TweenWorld w;
    ASSERT_TRUE(Tweens::valueTo(*w.host, {{"from", 0.0},
                                          {"to", 10.0},
                                          {"time", 1.0},
                                          {"easetype", "linear"},
                                          {"onupdate", "setValue"},
                                          {"oncomplete", "done"}}));
    // Three steps reach 0.75 of the 1 s, so completion must still be outstanding.
    w.engine.runFrames(3, 0.25);
    EXPECT_TRUE(w.sink->framesOf("done").empty());
    // The fourth step lands on 1.0 and completes the tween. The fifth is there to show that
    // nothing more is sent: a further update would make the list below five long.
    w.engine.runFrames(2, 0.25);
    EXPECT_EQ(w.sink->floatsOf("setValue"), (std::vector<float>{2.5f, 5.f, 7.5f, 10.f}));
    EXPECT_EQ(w.sink->framesOf("done"), (std::vector<std::uint64_t>{4}));
    EXPECT_EQ(Tweens::count(*w.host), 0u);
}

// Summed frame times rarely hit a duration exactly. A bare test of elapsed time against duration
// would let some of these rows run one frame too long, so completion has to allow for rounding.
TEST(Tween, ADurationOfWholeFramesEndsOnItsLastFrame) {
    struct Case {
        const char* name;
        // Held as a TweenValue so that a row can pass a float or a double just as a caller would.
        // A float is widened and keeps its float rounding, which is the point of the float rows.
        TweenValue time;
        TweenValue delay;
        double dt;
        std::uint64_t frames;  // the frame the tween completes in
    };
    // In the last row the delay and the duration are each rounded floats: 12 frames of delay and
    // 24 of movement make 36, with no extra frame at the change from one to the other.
    const Case cases[] = {
        // 0.6f is 0.6000000238: 36 steps of 1/60 fall short of it by less than a float's rounding.
        {.name = "a float 0.6 at 60 frames a second", .time = 0.6f, .delay = 0.0, .dt = 1.0 / 60.0, .frames = 36},
        {.name = "a float 0.3 at 30 frames a second", .time = 0.3f, .delay = 0.0, .dt = 1.0 / 30.0, .frames = 9},
        {.name = "a double 0.7 in steps of 0.1", .time = 0.7, .delay = 0.0, .dt = 0.1, .frames = 7},
        {.name = "float steps of a float frame", .time = 0.6f, .delay = 0.0, .dt = static_cast<double>(1.f / 60.f), .frames = 36},
        {.name = "a float delay of 0.2 before a float 0.4", .time = 0.4f, .delay = 0.2f, .dt = 1.0 / 60.0, .frames = 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        ASSERT_TRUE(Tweens::valueTo(*w.host, {{"from", 0.0},
                                              {"to", 1.0},
                                              {"time", c.time},
                                              {"delay", c.delay},
                                              {"easetype", "linear"},
                                              {"onupdate", "v"},
                                              {"oncomplete", "done"}}));
        // Two frames beyond the expected one, so that a late completion is recorded with its wrong
        // frame number and a second completion would show up in the list.
        w.engine.runFrames(static_cast<int>(c.frames) + 2, c.dt);
        EXPECT_EQ(w.sink->framesOf("done"), (std::vector<std::uint64_t>{c.frames}));
        ASSERT_FALSE(w.sink->floatsOf("v").empty());
        EXPECT_EQ(w.sink->floatsOf("v").back(), 1.f);
    }
}

TEST(Tween, WithoutEasingOrTimeTheDefaultsApply) {
    TweenWorld w;
    Tweens::valueTo(*w.host, {{"from", 0.0}, {"to", 10.0}, {"onupdate", "setValue"}});
    w.engine.runFrames(2, 0.25);
    ASSERT_EQ(w.sink->floatsOf("setValue").size(), 2u);
    // easeOutExpo at half of the default second: 1 - 2^-5 of the way.
    EXPECT_NEAR(w.sink->floatsOf("setValue").back(), 10.0 * (1.0 - std::pow(2.0, -5.0)), 1e-5);
    // Four frames of 0.25 make up the default 1 s, so the tween also has to be gone afterwards.
    w.engine.runFrames(2, 0.25);
    // The curve alone would stop at 9.990; the last update is the end itself.
    EXPECT_EQ(w.sink->floatsOf("setValue").back(), 10.f);
    EXPECT_EQ(Tweens::count(*w.host), 0u);
}

TEST(Tween, TimeScaleZeroFreezesUnlessTheTweenIgnoresIt) {
    TweenWorld w;
    Tweens::valueTo(*w.host,
                    {{"from", 0.0}, {"to", 1.0}, {"easetype", "linear"}, {"onupdate", "scaled"}});
    Tweens::valueTo(*w.host, {{"from", 0.0},
                              {"to", 1.0},
                              {"easetype", "linear"},
                              {"onupdate", "unscaled"},
                              {"ignoretimescale", true}});
    // One normal step brings both tweens to 0.25 before time is frozen.
    w.engine.step(0.25);
    w.engine.setTimeScale(0.0);
    // The frozen tween still sends an update in each of the four frames, with its value unchanged,
    // which gives five entries of 0.25 in all. The other one needs just three of these frames to
    // reach 1 and is silent in the fourth.
    w.engine.runFrames(4, 0.25);
    EXPECT_EQ(w.sink->floatsOf("scaled"), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(w.sink->floatsOf("unscaled"), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
    w.engine.setTimeScale(1.0);
    // The frozen tween has 0.75 left, exactly three frames, so it resumes from where it stood and
    // does not jump ahead by the time spent frozen.
    w.engine.runFrames(3, 0.25);
    EXPECT_EQ(w.sink->floatsOf("scaled").back(), 1.f);
}

TEST(Tween, StopByNameOrObject) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the rows cannot capture and get both objects
        // as arguments.
        void (*stop)(GameObject& a, GameObject& b);
        // Tweens expected to survive the stop. The same numbers serve as the count of updates sent
        // in the step after it, since a surviving tween sends one per step.
        std::size_t leftOnA, leftOnB;
    };
    const Case cases[] = {
        {.name = "one name on one object",
         .stop = [](GameObject& a, GameObject&) { Tweens::stopByName(a, "fade"); },
         .leftOnA = 1,
         .leftOnB = 1},
        {.name = "one name anywhere",
         .stop = [](GameObject&, GameObject&) { Tweens::stopByName("fade"); },
         .leftOnA = 1,
         .leftOnB = 0},
        {.name = "every tween of an object",
         .stop = [](GameObject& a, GameObject&) { Tweens::stop(a); },
         .leftOnA = 0,
         .leftOnB = 1},
        {.name = "everything",
         .stop = [](GameObject&, GameObject&) { Tweens::stopAll(); },
         .leftOnA = 0,
         .leftOnB = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        GameObject* b = w.engine.createObject("B");
        auto* sinkB = b->addComponent<RecordingReceiver>();
        // None of the three has a time, so they last the default 1 s. The two steps of 0.1 cannot
        // complete them, and a lower count can only come from the stop.
        Tweens::valueTo(*w.host, {{"name", "fade"}, {"from", 0.0}, {"to", 1.0}, {"onupdate", "a"}});
        Tweens::valueTo(*w.host, {{"name", "grow"}, {"from", 0.0}, {"to", 1.0}, {"onupdate", "a"}});
        Tweens::valueTo(*b, {{"name", "fade"}, {"from", 0.0}, {"to", 1.0}, {"onupdate", "b"}});
        w.engine.step(0.1);
        c.stop(*w.host, *b);
        EXPECT_EQ(Tweens::count(*w.host), c.leftOnA);
        EXPECT_EQ(Tweens::count(*b), c.leftOnB);
        w.engine.step(0.1);
        // A stopped tween sends nothing more.
        EXPECT_EQ(w.sink->floatsOf("a").size(), 2 + c.leftOnA);
        EXPECT_EQ(sinkB->floatsOf("b").size(), 1 + c.leftOnB);
    }
}

TEST(Tween, BadKeysLogAnErrorAndStartNothing) {
    struct Case {
        const char* name;
        TweenArgs args;
        const char* logged;
    };
    // Each row has a single mistake, because the loop expects exactly one log entry. A number
    // given as an int is stored as a double, so the easing 3 is a number and not an EaseType. NaN
    // has the right type and is refused all the same.
    const Case cases[] = {
        {.name = "time as text",
         .args = {{"from", 0.0}, {"to", 1.0}, {"time", "fast"}},
         .logged = "'time' needs a number"},
        {.name = "easing as a number",
         .args = {{"from", 0.0}, {"to", 1.0}, {"easetype", 3}},
         .logged = "'easetype' needs an easing name"},
        {.name = "unknown easing",
         .args = {{"from", 0.0}, {"to", 1.0}, {"easetype", "easeOutWobble"}},
         .logged = "'easeOutWobble' is unknown"},
        {.name = "from as text",
         .args = {{"from", "zero"}, {"to", 1.0}},
         .logged = "'from' needs a number, vector or colour"},
        {.name = "from and to of different types",
         .args = {{"from", 0.0}, {"to", Vector3{1.f, 1.f, 1.f}}},
         .logged = "different types"},
        {.name = "no to", .args = {{"from", 0.0}}, .logged = "needs \"from\" and \"to\""},
        {.name = "operation name as a number",
         .args = {{"from", 0.0}, {"to", 1.0}, {"onupdate", 5}},
         .logged = "'onupdate' needs an operation name"},
        {.name = "NaN time",
         .args = {{"from", 0.0}, {"to", 1.0}, {"time", std::nan("")}},
         .logged = "'time' needs a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        LogCapture log;
        EXPECT_FALSE(Tweens::valueTo(*w.host, c.args));
        EXPECT_EQ(Tweens::count(*w.host), 0u);
        // Stops the test on a mismatch, since the next lines read the first entry and there might
        // be none.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].severity, LogSeverity::Error);
        EXPECT_TRUE(log.contains(c.logged)) << log.entries()[0].line;
    }
}

TEST(Tween, UnknownKeyWarnsAndTheTweenStillRuns) {
    TweenWorld w;
    LogCapture log;
    // The handle is not empty here, unlike for a key of the wrong type: a misspelt key costs a
    // warning but not the tween.
    EXPECT_TRUE(Tweens::valueTo(*w.host, {{"from", 0.0}, {"to", 1.0}, {"colour", "red"}}));
    EXPECT_TRUE(log.contains("'colour' is ignored"));
    EXPECT_EQ(Tweens::count(*w.host), 1u);
}

// Starts a tween during its update, once.
struct Starter : Component {
    bool started = false;
    void update() override {
        // exchange returns the old value while setting the flag, so the first update passes and
        // later ones return here. Without it a new tween would start each frame and the recorded
        // values would mix.
        if (std::exchange(started, true))
            return;
        Tweens::valueTo(gameObject(), 0.f, 1.f,
                        {.time = 0.5, .easeType = EaseType::linear, .onUpdate = "v"});
    }
};

TEST(Tween, OneStartedDuringAFrameTakesItsFirstStepInTheNext) {
    TweenWorld w;
    w.host->addComponent<Starter>();
    // The tween starts in the update of frame 1, which sends nothing. Its 0.5 s then take frames 2
    // and 3.
    w.engine.runFrames(3, 0.25);
    EXPECT_EQ(w.sink->floatsOf("v"), (std::vector<float>{0.5f, 1.f}));
    EXPECT_EQ(w.sink->framesOf("v"), (std::vector<std::uint64_t>{2, 3}));
}

TEST(Tween, TypedCallsTakeCallbacksAndOtherReceivers) {
    TweenWorld w;
    GameObject* other = w.engine.createObject("Other");
    auto* otherSink = other->addComponent<RecordingReceiver>();
    std::vector<Vector3> seen;
    int completed = 0;
    // Designated initialisers must follow the order in which TweenRequest declares its fields, so
    // a new option goes in at its declared place. The callbacks refer to locals that are destroyed
    // before the world, so they may be called only while the test body runs.
    Tweens::valueTo(
        *w.host, Vector3{0.f, 0.f, 0.f}, Vector3{2.f, 4.f, 0.f},
        {.time = 0.5,
         .easeType = EaseType::linear,
         .onStart = "began",
         .onComplete = "ended",
         .onCompleteTarget = other,
         .updateCallback = [&](const Tweenable& v) { seen.push_back(std::get<Vector3>(v)); },
         .completeCallback = [&] { ++completed; }});
    // Two frames fill the 0.5 s. The third would reveal a repeated update or completion.
    w.engine.runFrames(3, 0.25);
    EXPECT_EQ(seen, (std::vector<Vector3>{{1.f, 2.f, 0.f}, {2.f, 4.f, 0.f}}));
    EXPECT_EQ(completed, 1);
    // No start target was given, so this one goes to the host, while the completion goes to the
    // other object alone.
    EXPECT_EQ(w.sink->framesOf("began"), (std::vector<std::uint64_t>{1}));
    EXPECT_TRUE(w.sink->framesOf("ended").empty());
    EXPECT_EQ(otherSink->framesOf("ended"), (std::vector<std::uint64_t>{2}));
}

TEST(Tween, MoveAndScaleTweensDriveTheTransform) {
    struct Case {
        const char* name;
        TweenHandle (*start)(GameObject&);
        // Worked out from the start set in the loop, (2, 2, 5). Moving to (10, 20, 0) is halfway
        // at (6, 11, 2.5); adding 4 to x is halfway at 2 + 2 = 4. The scale row starts from a
        // scale of 1.
        Vector3 halfway, end;
        // Chooses whether the loop reads the local scale or the world position.
        bool scale;
    };
    const Case cases[] = {
        {.name = "move to a world position",
         .start =
             [](GameObject& g) {
                 return Tweens::moveTo(g, {{"position", Vector3{10.f, 20.f, 0.f}},
                                           {"time", 1.0},
                                           {"easetype", "linear"}});
             },
         .halfway = {6.f, 11.f, 2.5f},
         .end = {10.f, 20.f, 0.f},
         .scale = false},
        {.name = "x and y alone leave z",
         .start =
             [](GameObject& g) {
                 return Tweens::moveTo(
                     g, {{"x", 10.0}, {"y", 20.0}, {"time", 1.0}, {"easetype", "linear"}});
             },
         .halfway = {6.f, 11.f, 5.f},
         .end = {10.f, 20.f, 5.f},
         .scale = false},
        {.name = "a move adds to where it starts",
         .start =
             [](GameObject& g) {
                 return Tweens::moveAdd(
                     g,
                     {{"amount", Vector3{4.f, 0.f, 0.f}}, {"time", 1.0}, {"easetype", "linear"}});
             },
         .halfway = {4.f, 2.f, 5.f},
         .end = {6.f, 2.f, 5.f},
         .scale = false},
        {.name = "an additive scale",
         .start =
             [](GameObject& g) {
                 return Tweens::scaleAdd(
                     g,
                     {{"amount", Vector3{0.1f, 0.1f, 0.f}}, {"time", 1.0}, {"easetype", "linear"}});
             },
         .halfway = {1.05f, 1.05f, 1.f},
         .end = {1.1f, 1.1f, 1.f},
         .scale = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        w.host->transform().setPosition({2.f, 2.f, 5.f});
        ASSERT_TRUE(c.start(*w.host));
        // A lambda and not a stored value, because the transform has to be read afresh after each
        // batch of frames.
        const auto now = [&] {
            return c.scale ? w.host->transform().localScale() : w.host->transform().position();
        };
        w.engine.runFrames(2, 0.25);
        // Halfway values are interpolated and get a tolerance. The end is compared exactly, as the
        // last step must land on it without leftover rounding.
        EXPECT_NEAR(now().x, c.halfway.x, 1e-5);
        EXPECT_NEAR(now().y, c.halfway.y, 1e-5);
        EXPECT_NEAR(now().z, c.halfway.z, 1e-5);
        w.engine.runFrames(2, 0.25);
        EXPECT_EQ(now(), c.end);
    }
}

TEST(Tween, LocalMovesFollowTheParentAndDelaysWait) {
    TweenWorld w;
    GameObject* child = w.engine.createObject("Child", w.host);
    // Moves the parent away so that local and world positions differ. Had the target been taken as
    // a world position, the child would end at local x -100 instead of 0.
    w.host->transform().setPosition({100.f, 0.f, 0.f});
    Tweens::moveTo(*child, {{"position", Vector3{0.f, 10.f, 0.f}},
                            {"islocal", true},
                            {"time", 0.5},
                            {"delay", 0.5},
                            {"easetype", "linear"}});
    // These two frames use up the 0.5 s of delay, and the child must not have moved yet. The next
    // two cover the whole movement.
    w.engine.runFrames(2, 0.25);
    EXPECT_EQ(child->transform().localPosition(), (Vector3{0.f, 0.f, 0.f}));
    w.engine.runFrames(2, 0.25);
    EXPECT_EQ(child->transform().localPosition(), (Vector3{0.f, 10.f, 0.f}));
    EXPECT_EQ(child->transform().position(), (Vector3{100.f, 10.f, 0.f}));
}

TEST(Tween, LoopsRestartAndPingPongTurnsBack) {
    TweenWorld w;
    Tweens::valueTo(*w.host, {{"from", 0.0},
                              {"to", 1.0},
                              {"time", 0.5},
                              {"easetype", "linear"},
                              {"looptype", "loop"},
                              {"onupdate", "loop"},
                              {"oncomplete", "done"}});
    Tweens::valueTo(*w.host, {{"from", 0.0},
                              {"to", 1.0},
                              {"time", 0.5},
                              {"easetype", "linear"},
                              {"looptype", "pingPong"},
                              {"onupdate", "pong"}});
    // Two frames make one pass. The loop sends its end value and goes on with 0.5 in the next
    // frame, without sending the start value 0. The pingPong turns at 1, sends 0 at the other end
    // and turns again, and neither end is sent twice in a row.
    w.engine.runFrames(5, 0.25);
    EXPECT_EQ(w.sink->floatsOf("loop"), (std::vector<float>{0.5f, 1.f, 0.5f, 1.f, 0.5f}));
    EXPECT_EQ(w.sink->floatsOf("pong"), (std::vector<float>{0.5f, 1.f, 0.5f, 0.f, 0.5f}));
    // The looping tween was given a completion operation, so an empty list shows that finishing a
    // pass does not count as completing.
    EXPECT_TRUE(w.sink->framesOf("done").empty());
}

TEST(Tween, AnInactiveHostWaitsAndADestroyedOneEndsIt) {
    TweenWorld w;
    Tweens::valueTo(*w.host,
                    {{"from", 0.0}, {"to", 1.0}, {"easetype", "linear"}, {"onupdate", "v"}});
    w.engine.step(0.25);
    w.host->setActive(false);
    // Time does not pass for the tween while its host is inactive: after these 0.5 s the next
    // update is 0.5, not 1.
    w.engine.runFrames(2, 0.25);
    w.host->setActive(true);
    w.engine.step(0.25);
    EXPECT_EQ(w.sink->floatsOf("v"), (std::vector<float>{0.25f, 0.5f}));
    // The sink is a component of the host, so the recorded values are checked before this.
    // Afterwards the engine's own list is examined, and nothing goes through the host pointer
    // again.
    Object::destroy(w.host);
    w.engine.runFrames(2, 0.25);
    EXPECT_EQ(w.engine.animation().tweens().size(), 0u);
}

TEST(Tween, ARefusedOperationWarnsOnceAndAThrowingCallbackEndsOnlyItsTween) {
    TweenWorld w;
    // Limits the sink to this one operation, so the first tween's updates find no receiver.
    w.sink->takes = {"taken"};
    LogCapture log;
    Tweens::valueTo(*w.host, {{"from", 0.0}, {"to", 1.0}, {"onupdate", "nobodyTakesThis"}});
    Tweens::valueTo(*w.host, 0.f, 1.f, {.updateCallback = [](const Tweenable&) {
        throw std::runtime_error("broken");
    }});
    Tweens::valueTo(*w.host, {{"from", 0.0}, {"to", 1.0}, {"onupdate", "taken"}});
    // The refused operation comes up in three steps but may warn only once. The throwing callback
    // ends its tween at the first step, hence a single error, and the tween started after it still
    // gets all its updates.
    w.engine.runFrames(3, 0.1);
    std::size_t warnings = 0, errors = 0;
    for (const auto& e : log.entries()) {
        // Matches severity and text together, so unrelated log lines do not disturb the counts.
        // Each comparison adds 0 or 1.
        warnings += e.severity == LogSeverity::Warning &&
                    e.line.find("nobodyTakesThis") != std::string::npos;
        errors += e.severity == LogSeverity::Error && e.line.find("broken") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(w.sink->floatsOf("taken").size(), 3u);
    // Refusal alone does not end a tween: the unheard one and the accepted one are both still
    // running, 0.3 s into their default 1 s.
    EXPECT_EQ(Tweens::count(*w.host), 2u);
}

TEST(Tween, KeyTablesNameOtherReceiversAndTimeZeroEndsAtOnce) {
    TweenWorld w;
    GameObject* label = w.engine.createObject("Label");
    auto* labelSink = label->addComponent<RecordingReceiver>();
    Tweens::valueTo(*w.host, {{"name", "animNumber"},
                              {"from", 100},
                              {"to", 1100},
                              {"time", 0.0},
                              {"onupdatetarget", *label},
                              {"onupdate", "updateValue"},
                              {"oncomplete", "onComplete"}});
    // The tween is listed as soon as it is started, even with a time of zero; its end comes with
    // the first step.
    EXPECT_EQ(Tweens::count(*w.host, "animNumber"), 1u);
    w.engine.step(0.1);
    // A single update with the end value: the start value 100 is not sent. Naming a receiver for
    // updates leaves completion with the host, as the next checks show.
    EXPECT_EQ(labelSink->floatsOf("updateValue"), (std::vector<float>{1100.f}));
    EXPECT_TRUE(labelSink->framesOf("onComplete").empty());
    EXPECT_EQ(w.sink->framesOf("onComplete"), (std::vector<std::uint64_t>{1}));
    EXPECT_TRUE(w.sink->floatsOf("updateValue").empty());
}

TEST(Tween, HandlesStopTheirTween) {
    TweenWorld w;
    TweenHandle h = Tweens::valueTo(*w.host, {{"from", 0.0}, {"to", 1.0}, {"onupdate", "v"}});
    // Already running before its first step. With the default 1 s the tween would still be going
    // after 0.1 s, so only the call to stop can end it.
    EXPECT_TRUE(h.running());
    w.engine.step(0.1);
    h.stop();
    EXPECT_FALSE(h.running());
    w.engine.step(0.1);
    EXPECT_EQ(w.sink->floatsOf("v").size(), 1u);
}

}  // namespace
}  // namespace qm::engine::anim
