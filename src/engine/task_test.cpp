/*
 * Checks when tasks resume and how they end, by stepping a test engine by hand and comparing what
 * the tasks left behind with exact expectations. A test starts tasks on a component, runs frames
 * of a chosen length, then reads the journal, counters, handles or captured log. Tasks started
 * before the first step run in frame 0, so H.b@1 is an entry from the first frame stepped.
 * Coroutine lambdas called by hand are kept in a local that outlives the stepping, because their
 * bodies read captures from the closure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::engine {
namespace {

using namespace testing;

// Writes "frame:step" entries into the journal so waits can be read against the frame order.
struct Host : Probe {
    using Probe::Probe;
    void stamp(const std::string& what) { note(what + "@" + std::to_string(Time::frameCount())); }
};

struct TaskTest : ::testing::Test {
    TestWorld w;
    // Declared after w, since its initialiser uses the world's engine and journal.
    Host* host = w.engine.createObject("H")->addComponent<Host>(w.journal, "H");
    // Keeps the stamped entries, which contain '@', and drops lifecycle notes such as H.awake, so
    // the expectations list task output alone.
    Journal marks() const {
        Journal out;
        for (const auto& e : w.journal)
            if (e.find('@') != std::string::npos)
                out.push_back(e);
        return out;
    }
};

TEST_F(TaskTest, StartingRunsToTheFirstWaitInTheSameCall) {
    host->startTask([this]() -> Task {
        host->stamp("a");
        co_await nextFrame();
        host->stamp("b");
    });
    // Checked before any step: "a" must come from inside startTask itself.
    EXPECT_EQ(marks(), (Journal{"H.a@0"}));
    w.engine.step(0.1);
    EXPECT_EQ(marks(), (Journal{"H.a@0", "H.b@1"}));
}

TEST_F(TaskTest, NextFrameAndEndOfFrameResumeAtTheirOwnSteps) {
    struct Stepper : Host {
        using Host::Host;
        void update() override {
            stamp("update");
            // Starts the two tasks once, from the update of frame 1; in frame 2 update just
            // stamps.
            if (Time::frameCount() != 1)
                return;
            startTask([this]() -> Task {
                co_await nextFrame();
                stamp("next");
            });
            startTask([this]() -> Task {
                co_await endOfFrame();
                stamp("eof");
                // This wait begins during the end-of-frame step of frame 1, so it must resume in
                // frame 2 and not again in the same step.
                co_await endOfFrame();
                stamp("eof2");
            });
        }
        void lateUpdate() override { stamp("late"); }
    };
    TestWorld t;
    t.engine.createObject("S")->addComponent<Stepper>(t.journal, "S");
    t.engine.runFrames(2, 0.1);
    // The order within a frame is the point here. S.next@2 falls between update and lateUpdate,
    // which places the task step, while both end-of-frame entries come after lateUpdate. The first
    // one is still in frame 1, because that step was yet to come when the wait began.
    EXPECT_EQ(only(t.journal, "S."),
              (Journal{"S.awake", "S.onEnable", "S.start", "S.update@1", "S.late@1", "S.eof@1",
                       "S.update@2", "S.next@2", "S.late@2", "S.eof2@2"}));
}

TEST_F(TaskTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    host->startTask([this]() -> Task {
        co_await seconds(1.0);
        host->stamp("scaled");
    });
    host->startTask([this]() -> Task {
        co_await realSeconds(1.0);
        host->stamp("real");
    });
    w.engine.setTimeScale(0.0);
    // Four frames of 0.25 reach 1.0 exactly, as binary fractions add up without rounding, so the
    // real wait ends in frame 4. The scaled one has made no progress after all five.
    w.engine.runFrames(5, 0.25);  // 1.25 s of real time
    EXPECT_EQ(marks(), (Journal{"H.real@4"}));
    EXPECT_EQ(w.engine.time(), 0.0);
    w.engine.setTimeScale(2.0);
    // At scale 2 a frame adds 0.5 s of game time, so the scaled second is complete in frame 7, the
    // second of these two.
    w.engine.runFrames(2, 0.25);
    EXPECT_EQ(marks(), (Journal{"H.real@4", "H.scaled@7"}));
}

TEST_F(TaskTest, ConditionsAreCheckedFromTheNextFrame) {
    bool flag = true;
    int polls = 0;
    host->startTask([&]() -> Task {
        co_await until([&] { return flag; });  // true already, still waits a frame
        host->stamp("until");
        co_await whileTrue([&] {
            ++polls;
            return flag;
        });
        host->stamp("while");
    });
    w.engine.step(0.1);
    EXPECT_EQ(marks(), (Journal{"H.until@1"}));
    // Frames 2 to 4 poll the second condition while flag is still true.
    w.engine.runFrames(3, 0.1);
    flag = false;
    w.engine.step(0.1);
    EXPECT_EQ(marks(), (Journal{"H.until@1", "H.while@5"}));
    // One poll in each of frames 2, 3, 4 and 5. The wait began in frame 1, so a fifth poll would
    // mean that it was checked in that frame too.
    EXPECT_EQ(polls, 4);
}

TEST_F(TaskTest, AwaitingAnotherTaskResumesAsSoonAsItEnds) {
    // A named local, because its coroutines read the captured this from the closure after their
    // waits.
    auto inner = [this](int frames) -> Task {
        for (int i = 0; i < frames; ++i)
            co_await nextFrame();
        host->stamp("inner");
    };
    TaskHandle other = host->startTask([this]() -> Task {
        // With steps of 0.1 the time passes 0.25 in frame 3, where it stands at about 0.3.
        co_await seconds(0.25);
        host->stamp("other");
    });
    host->startTask([&, this]() -> Task {
        co_await inner(0);  // finishes synchronously: no suspension
        host->stamp("after0");
        // Two next-frame waits begun in frame 0 end in frame 2, and the parent goes on in that
        // same frame.
        co_await inner(2);
        host->stamp("after2");
        co_await other;
        host->stamp("afterOther");
        co_await other;  // ended already
        host->stamp("again");
    });
    EXPECT_EQ(marks(), (Journal{"H.inner@0", "H.after0@0"}));
    w.engine.runFrames(5, 0.1);
    // Each waiter's entry carries the same frame number as the end it waited for. Once "other" has
    // ended, awaiting it again costs no frame, hence H.again@3.
    EXPECT_EQ(marks(), (Journal{"H.inner@0", "H.after0@0", "H.inner@2", "H.after2@2", "H.other@3",
                                "H.afterOther@3", "H.again@3"}));
}

TEST_F(TaskTest, TasksEndWithTheirHandleHostOrHostsObject) {
    // Captures nothing: host and tag are by-value parameters, which are copied into the coroutine
    // frame and so last as long as the task.
    auto loop = [](Host* h, std::string tag) -> Task {
        while (true) {
            co_await nextFrame();
            h->stamp(tag);
        }
    };
    GameObject* other = w.engine.createObject("O");
    auto* second = other->addComponent<Host>(w.journal, "O");
    TaskHandle byHandle = host->startTask(loop(host, "handle"));
    host->startTask(loop(host, "all"));
    TaskHandle disabled = second->startTask(loop(second, "disabled"));
    TaskHandle deactivated = second->startTask(loop(second, "deactivated"));
    w.engine.step(0.1);
    EXPECT_EQ(w.engine.runningTaskCount(), 4u);

    byHandle.stop();
    EXPECT_FALSE(byHandle.running());
    w.engine.step(0.1);
    host->stopAllTasks();
    second->setEnabled(false);  // a disabled host keeps its tasks
    w.engine.step(0.1);
    EXPECT_TRUE(disabled.running());
    other->setActive(false);
    // No step runs in between: deactivating the object must stop its tasks within the call.
    EXPECT_FALSE(deactivated.running());
    EXPECT_FALSE(disabled.running());
    w.engine.step(0.1);
    // One task fewer reports after each stop on H: four entries in frame 1, three in frame 2 after
    // the handle's stop, two in frame 3 after stopAllTasks, and none in frame 4 once O is
    // inactive.
    EXPECT_EQ(marks(),
              (Journal{"H.handle@1", "H.all@1", "O.disabled@1", "O.deactivated@1", "H.all@2",
                       "O.disabled@2", "O.deactivated@2", "O.disabled@3", "O.deactivated@3"}));
    EXPECT_EQ(w.engine.runningTaskCount(), 0u);

    LogCapture log;
    // A refused start returns an empty handle, which converts to false.
    EXPECT_FALSE(second->startTask(loop(second, "refused")));
    EXPECT_TRUE(log.contains("Task couldn't be started because the game object 'O' is inactive"));
}

TEST_F(TaskTest, ATaskDiesWithItsDestroyedHostAndStopsItsSubTask) {
    int innerSteps = 0;
    TaskHandle watcher;
    auto inner = [&]() -> Task {
        while (true) {
            co_await nextFrame();
            ++innerSteps;
        }
    };
    TaskHandle outer = host->startTask([&]() -> Task { co_await inner(); });
    // The watcher needs a host on another object, or it would die together with the task it waits
    // for.
    GameObject* bystander = w.engine.createObject("B");
    auto* other = bystander->addComponent<Host>(w.journal, "B");
    watcher = other->startTask([&]() -> Task {
        co_await outer;
        other->stamp("outerEnded");
    });
    w.engine.step(0.1);
    Object::destroy(&host->gameObject());
    EXPECT_TRUE(outer.running());  // until the destroy runs at the end of the frame
    w.engine.step(0.1);
    EXPECT_FALSE(outer.running());
    // Read after the frame whose end carried out the destroy. The sub-task may still have stepped
    // in that frame, but not in the three that follow.
    const int stepsAtDeath = innerSteps;
    w.engine.runFrames(3, 0.1);
    EXPECT_EQ(innerSteps, stepsAtDeath);
    // The outer task was stopped at the end of frame 2, after that frame's task step, so the
    // watcher wakes in frame 3.
    EXPECT_EQ(only(marks(), "B."),
              (Journal{"B.outerEnded@3"}));  // a stopped task wakes its waiters next step
}

TEST_F(TaskTest, AThrowingStepEndsOnlyThatTask) {
    LogCapture log;
    int survivor = 0;
    host->startTask([]() -> Task {
        co_await nextFrame();
        throw std::runtime_error("task broke");
    });
    TaskHandle pred = host->startTask([]() -> Task {
        // The condition is first called in frame 1, by the engine and not by the coroutine body,
        // so this takes a different path from the throw above and is logged with the word
        // "condition".
        co_await until([]() -> bool { throw std::logic_error("bad condition"); });
    });
    host->startTask([&]() -> Task {
        while (true) {
            co_await nextFrame();
            ++survivor;
        }
    });
    w.engine.runFrames(3, 0.1);
    // One resume in each of the three frames, including frame 1, in which both other tasks threw.
    EXPECT_EQ(survivor, 3);
    EXPECT_FALSE(pred.running());
    EXPECT_TRUE(log.contains("Exception in Host.task on 'H': task broke"));
    EXPECT_TRUE(log.contains("Exception in Host.task condition on 'H': bad condition"));
    EXPECT_EQ(w.engine.runningTaskCount(), 1u);
}

TEST_F(TaskTest, ATaskMayStopItselfOrDestroyItsHost) {
    // Declared ahead of the start so that the body can capture it by reference. The body reads it
    // only after its first wait, when the assignment from startTask has been made.
    TaskHandle self;
    self = host->startTask([&]() -> Task {
        co_await nextFrame();
        self.stop();
        host->stamp("afterStop");  // the body runs on to its next wait
        co_await nextFrame();
        host->stamp("never");
    });
    host->startTask([&]() -> Task {
        co_await nextFrame();
        // The destroy is carried out at the end of this frame, so the wait below begins but the
        // task is gone before frame 2 could resume it.
        Object::destroy(&host->gameObject());
        co_await nextFrame();
        host->stamp("never");
    });
    w.engine.runFrames(3, 0.1);
    EXPECT_EQ(marks(), (Journal{"H.afterStop@1"}));
    EXPECT_EQ(w.engine.runningTaskCount(), 0u);
}

// A phase's walk is left out while no task waits for it, so the count of its waits must follow
// every way a wait ends: whichever way an earlier end-of-frame or fixed-step wait ended, a task
// waiting beside it and one starting after it still resume at each of their steps.
TEST(TaskWaitCounts, EndOfFrameAndFixedStepWaitsResumeHoweverAnEarlierOneEnded) {
    enum class End {
        Resumed,
        WaitsForTheNextFrame,
        Stopped,
        HostDestroyed,
        HostDeactivated,
        ParentStopped,
        StoppedItselfWhileResumed
    };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {
        {.name = "resumed and returned", .end = End::Resumed},
        {.name = "resumed, then waiting for the next frame", .end = End::WaitsForTheNextFrame},
        {.name = "stopped by its handle while waiting", .end = End::Stopped},
        {.name = "its host destroyed while it waits", .end = End::HostDestroyed},
        {.name = "its host's object deactivated while it waits", .end = End::HostDeactivated},
        {.name = "a sub-task stopped with its parent", .end = End::ParentStopped},
        {.name = "stopping itself when resumed", .end = End::StoppedItselfWhileResumed},
    };
    struct Kind {
        const char* name;
        WaitAwaiter wait;
    };
    const Kind kinds[] = {{"end of frame", endOfFrame()}, {"fixed step", fixedStep()}};
    // Counts the fixed steps that really ran. A frame may run several or none, so the fixed-step
    // expectations are measured, not assumed.
    struct FixedSteps : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    struct Plain : Component {};

    for (const Kind& kind : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            TestWorld t;
            auto* fixedSteps = t.engine.createObject("Steps")->addComponent<FixedSteps>();
            auto* first = t.engine.createObject("First")->addComponent<Plain>();
            auto* other = t.engine.createObject("Other")->addComponent<Plain>();
            t.engine.step(0.1);  // starts the components

            const WaitAwaiter wait = kind.wait;
            // Adds one per resume and never ends, so its counter must match the number of steps
            // run.
            auto counting = [wait](int& resumes) -> Task {
                while (true) {
                    co_await wait;
                    ++resumes;
                }
            };
            // This task shares the kind of wait with the first one. If the first one's end lowered
            // the count of waits too far, the phase would be left out and this counter would stand
            // still.
            int beside = 0;
            other->startTask(counting(beside));

            TaskHandle self;
            bool firstResumed = false;
            // Waits once in the phase under test, then ends or goes on as the case demands.
            auto once = [&, wait]() -> Task {
                co_await wait;
                firstResumed = true;
                // The stop comes while the body is running, so it runs on into the next-frame wait
                // below, where it stays for good.
                if (c.end == End::StoppedItselfWhileResumed)
                    self.stop();
                if (c.end == End::WaitsForTheNextFrame || c.end == End::StoppedItselfWhileResumed)
                    while (true)
                        co_await nextFrame();
            };
            if (c.end == End::ParentStopped)
                self = first->startTask([&]() -> Task { co_await once(); });
            else
                self = first->startTask(once);

            switch (c.end) {
                case End::Resumed:
                case End::WaitsForTheNextFrame:
                case End::StoppedItselfWhileResumed:
                    // Here the first wait ends by being resumed. The other cases end it before its
                    // step comes.
                    t.engine.step(0.1);
                    EXPECT_TRUE(firstResumed);
                    break;
                case End::Stopped:
                case End::ParentStopped:
                    self.stop();
                    break;
                case End::HostDestroyed:
                    Object::destroy(&first->gameObject());
                    // Carries out the destroy now, so no frame gets the chance to resume the
                    // waiting task first.
                    EXPECT_TRUE(t.engine.flushDestroyed());
                    break;
                case End::HostDeactivated:
                    first->gameObject().setActive(false);
                    break;
            }
            if (c.end != End::Resumed && c.end != End::WaitsForTheNextFrame) {
                EXPECT_FALSE(self.running());
            }

            // Its steps in `frames` frames: one a frame, or one a fixed step.
            const auto stepsIn = [&](int frames) {
                // The difference leaves out fixed steps from earlier frames.
                const int before = fixedSteps->steps;
                t.engine.runFrames(frames, 0.1);
                const int fixedStepsRun = fixedSteps->steps - before;
                if (kind.wait.kind == WaitKind::FixedStep) {
                    // Without a fixed step the later comparisons would pass as 0 equals 0 and
                    // prove nothing.
                    EXPECT_GT(fixedStepsRun, 0);
                }
                return kind.wait.kind == WaitKind::EndOfFrame ? frames : fixedStepsRun;
            };
            // The one waiting beside it, alone for a frame, then with one started after.
            int besideBefore = beside;
            // For end of frame this is 1. It is checked before another task starts, because a new
            // wait of the same kind could bring a skipped phase back and hide a wrong count.
            int expected = stepsIn(1);
            EXPECT_EQ(beside - besideBefore, expected) << "alone";
            int late = 0;
            other->startTask(counting(late));
            // Read again so that the last comparison covers just the three frames shared with the
            // late task.
            besideBefore = beside;
            expected = stepsIn(3);
            // The late task starts between frames, so its first wait ends in the first of these
            // three and it misses no step: 3 for end of frame.
            EXPECT_EQ(late, expected);
            EXPECT_EQ(beside - besideBefore, expected);
        }
}

// Frames come from reused blocks: a task's locals keep their values across its waits while tasks
// of the same and other frame sizes start and end around it.
template <std::size_t N>
Task holdMarks(int& corrupted, char mark, int frames) {
    // The array is used on both sides of a wait, so it lives in the coroutine frame, and N sets
    // how large that frame is.
    std::array<char, N> local;
    local.fill(mark);
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        // One overwritten byte is enough to bring the count below N.
        if (std::count(local.begin(), local.end(), mark) != static_cast<std::ptrdiff_t>(N))
            ++corrupted;
    }
}

TEST_F(TaskTest, ATasksLocalsKeepTheirValuesWhileOtherTasksStartAndEnd) {
    // Frames of several kept sizes, and one past the largest kept.
    using Start = Task (*)(int&, char, int);
    // Instances of one template share a signature, so a single array of function pointers can
    // start them all.
    const Start starts[] = {holdMarks<16>, holdMarks<200>, holdMarks<900>, holdMarks<3000>};
    int corrupted = 0;
    std::vector<TaskHandle> handles;
    // Six rounds of four starts use 24 different marks, 'a' to 'x', so bytes written by one task
    // never look right to another.
    char mark = 'a';
    for (int round = 0; round < 6; ++round)
        for (Start start : starts) {
            // Every other round's tasks outlive the ones started after them.
            handles.push_back(host->startTask(start(corrupted, mark++, round % 2 == 0 ? 8 : 1)));
            // A one-frame task ends in this step, so its block is free again before the next
            // start, while the eight-frame tasks still hold theirs.
            w.engine.step(0.1);
        }
    // The loop stops at frame 24. The last eight-frame task began after 19 steps and ends in frame
    // 27, so ten more frames finish them all.
    w.engine.runFrames(10, 0.1);
    EXPECT_EQ(corrupted, 0);
    for (const TaskHandle& h : handles)
        EXPECT_FALSE(h.running());
}

}  // namespace
}  // namespace qm::engine
