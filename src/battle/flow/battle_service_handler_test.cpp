/*
 * Checks the battle command queue: where commands and playback steps are placed, how a kick drains
 * them, and how a command leaves by finishing, failing, being cancelled or throwing. Tests fill
 * the queue through the add, insert and enqueue calls, run it, then compare queued(), what still
 * waits, and the journal, what has run. "E" stands for a waiting playback step and "sync" for the
 * entry one leaves when it runs. A command that does not finish inside its Execute holds the queue
 * until the test ends it, and frame() then lets the drain task move on.
 */
#include "battle/flow/battle_service_handler.h"

#include "battle/flow/flow_fixture.h"
#include "engine/log_capture.h"

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace qm::flowtest {
namespace {

using Strings = std::vector<std::string>;

class QueueTest : public FlowFixture {};

// Every case starts from "X", "E", since AddCommand puts a playback step behind its command.
// Inserts go in front of that pair and adds behind it, both keeping the list's order. The plain
// calls give each command its own step, so A and B become A E B E; the "without" calls put one
// step after the whole list, A B E.
TEST_F(QueueTest, InsertsAndAppendsKeepListOrderWithTheirPlaybackSteps) {
    struct Case {
        const char* name;
        std::function<void(BattleServiceHandler&, const CommandList&, GameInstance*)> op;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"insert",
         [](auto& q, auto& l, auto* gi) { q.InsertCommand(&l, gi); },
         {"A", "E", "B", "E", "X", "E"}},
        {"insert one",
         [](auto& q, auto& l, auto* gi) { q.InsertCommand(l[0], gi); },
         {"A", "E", "X", "E"}},
        {"insert without",
         [](auto& q, auto& l, auto* gi) {
             q.InsertCommandWithoutIntermediateBattleActions(&l, gi);
         },
         {"A", "B", "E", "X", "E"}},
        {"add",
         [](auto& q, auto& l, auto* gi) { q.AddCommand(&l, gi); },
         {"X", "E", "A", "E", "B", "E"}},
        {"add without",
         [](auto& q, auto& l, auto* gi) { q.AddCommandWithoutIntermediateBattleActions(&l, gi); },
         {"X", "E", "A", "B", "E"}},
        {"playback step",
         [](auto& q, auto&, auto* gi) { q.insertExecuteBattleActions(gi); },
         {"E", "X", "E"}},
        {"no list",
         [](auto& q, auto&, auto* gi) {
             // The cast selects the list overload, as a bare nullptr could also become an empty
             // CommandPtr. Neither kind of null may leave even a playback step behind.
             q.InsertCommand(static_cast<const CommandList*>(nullptr), gi);
             q.InsertCommand(CommandPtr(), gi);
             q.AddCommand(static_cast<const CommandList*>(nullptr), gi);
             q.AddCommand(CommandPtr(), gi);
             q.InsertCommandWithoutIntermediateBattleActions(nullptr, gi);
             q.AddCommandWithoutIntermediateBattleActions(nullptr, gi);
         },
         {"X", "E"}},
    };
    for (const auto& c : cases) {
        // The cases share the fixture's queue, so each must first drop what the one before left
        // waiting.
        queue.clearQueue();
        queue.AddCommand(command("X"), instance.get());
        CommandList list{command("A"), command("B")};
        c.op(queue, list, instance.get());
        EXPECT_EQ(queued(), c.expected) << c.name;
        // The list goes in by pointer, and the queue must leave the caller's own copy whole.
        EXPECT_EQ(list.size(), 2u) << c.name;
        EXPECT_TRUE(journal.empty()) << c.name << ": inserts never start draining";
    }
}

TEST_F(QueueTest, KickAfterInsertAndAddDrainsInQueueOrder) {
    CommandList x{command("X")};
    // A list of one gets a single step behind it, so this queues X E, just as AddCommand would.
    // The insert below then lands in front of X and the last add behind it.
    queue.AddCommandWithoutIntermediateBattleActions(&x, instance.get());
    CommandList list{command("A"), command("B")};
    queue.InsertCommand(&list, instance.get());
    queue.AddCommand(command("C"), instance.get());
    EXPECT_EQ(queued(), (Strings{"A", "E", "B", "E", "X", "E", "C", "E"}));

    queue.HandleExecuteActionResponse(instance.get());
    // No playback step added by the kick; all done inside the call, no task left.
    EXPECT_EQ(journal, (Strings{"A", "sync", "B", "sync", "X", "sync", "C", "sync"}));
    EXPECT_TRUE(queue.IsQueueEmpty());
    EXPECT_FALSE(queue.hasDrainTask());
    EXPECT_FALSE(queue.executingCommands());
    // One entry for each of the four playback steps: the queue counts as idle only at the last,
    // when nothing waits behind it.
    EXPECT_EQ(idleAtFlowStep, (std::vector<bool>{false, false, false, true}));
}

// A kick without a battle leaves A and its step waiting, whereas Destroy empties the queue, so
// that even a kick with a valid battle finds nothing to run.
TEST_F(QueueTest, KickWithoutBattleOrAfterDestroyDoesNothing) {
    queue.AddCommand(command("A"), instance.get());
    queue.HandleExecuteActionResponse(nullptr);
    EXPECT_EQ(queued(), (Strings{"A", "E"}));
    EXPECT_TRUE(journal.empty());

    queue.Destroy();
    queue.HandleExecuteActionResponse(instance.get());
    EXPECT_TRUE(queue.IsQueueEmpty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(QueueTest, CommandFinishingLaterHoldsTheQueueAndOneTaskServesEveryKick) {
    // With false the command is still unfinished when its Execute returns, so it stays current and
    // the kick has to leave a drain task behind.
    auto slow = command("slow", false);
    queue.AddCommand(slow, instance.get());
    queue.HandleExecuteActionResponse(instance.get());
    EXPECT_EQ(journal, Strings{"slow"});
    EXPECT_TRUE(queue.hasDrainTask());
    EXPECT_FALSE(queue.IsIdle());

    queue.AddCommand(command("next"), instance.get());
    queue.HandleExecuteActionResponse(instance.get());  // while draining: no second task
    frame();
    // Neither the second kick nor a passing frame may start "next", or even the playback step
    // behind "slow", while "slow" is current.
    EXPECT_EQ(journal, Strings{"slow"});

    slow->Finish();
    // Finishing clears the current command at once, but does not itself run what follows; that is
    // left to the task.
    EXPECT_EQ(queue.currentCommand(), nullptr);
    EXPECT_EQ(journal, Strings{"slow"});  // the next command waits for the task's next step
    frame();
    EXPECT_EQ(journal, (Strings{"slow", "sync", "next", "sync"}));
    EXPECT_FALSE(queue.hasDrainTask());
    EXPECT_TRUE(queue.IsIdle());
    // A repeated completion of a command no longer current is ignored.
    slow->Finish();
    EXPECT_TRUE(queue.IsIdle());
}

TEST_F(QueueTest, ErrorEscapingACommandIsLoggedDroppedAndTheDrainGoesOn) {
    engine::LogCapture log;
    auto broken = command("broken");
    broken->throws = true;
    queue.AddCommand(broken, instance.get());
    queue.AddCommand(command("after"), instance.get());
    queue.HandleExecuteActionResponse(instance.get());
    EXPECT_TRUE(log.contains("Exception when executing commands."));
    // The playback step behind the broken command still runs: the error costs only the rest of
    // that one command, and the drain completes within the same kick.
    EXPECT_EQ(journal, (Strings{"broken", "sync", "after", "sync"}));
    EXPECT_FALSE(queue.executingCommands());
    EXPECT_FALSE(queue.hasDrainTask());
}

TEST_F(QueueTest, StopAllCommandsFinishesTheWaitingCommandAndEmptiesTheQueue) {
    auto waiting = command("waiting", false);
    queue.AddCommand(waiting, instance.get());
    queue.HandleExecuteActionResponse(instance.get());
    // Makes sure the command is really held as current; otherwise the checks after the stop would
    // prove nothing.
    ASSERT_EQ(queue.currentCommand(), waiting.get());
    queue.stopAllCommands();
    EXPECT_TRUE(waiting->IsFinished());
    EXPECT_EQ(queue.currentCommand(), nullptr);
    EXPECT_TRUE(queue.IsQueueEmpty());
    // The drain task outlives the stop and gets one frame to end. The journal has no "sync",
    // because the step queued behind the waiting command was dropped along with the rest.
    frame();
    EXPECT_FALSE(queue.hasDrainTask());
    EXPECT_EQ(journal, Strings{"waiting"});
}

TEST_F(QueueTest, CancelAndFailClearTheCurrentOnceAndReExecutionIsRefused) {
    engine::LogCapture log;
    auto cancelled = command("cancelled", false);
    // On an idle queue this starts the command at once, with no kick, as the next check shows.
    queue.EnqueueCommand(cancelled);
    ASSERT_EQ(queue.currentCommand(), cancelled.get());
    int cancelCalls = 0;
    cancelled->OnCommandCancelled.add([&](Command*) { ++cancelCalls; });
    cancelled->Cancel("stopped");
    EXPECT_EQ(cancelCalls, 1);
    EXPECT_EQ(queue.currentCommand(), nullptr);
    cancelled->Fail("late");  // its queue callbacks went with it
    EXPECT_FALSE(log.contains("OnCommandFailed"));

    // The qualified name bypasses virtual dispatch, so the base class's Execute runs with its own
    // check for an ended command.
    cancelled->Command::Execute();
    EXPECT_TRUE(log.contains("execute(): attempted to execute a destroyed command."));
}

// Playback steps reuse the blocks of dropped ones: a block is never handed out twice while its
// step lives, whether more steps are dropped than are kept for reuse or fewer.
TEST_F(QueueTest, PlaybackStepsMadeAfterOthersWereDroppedAreDistinctAndRunInOrder) {
    // The two sizes lie on either side of the 50 steps made afterwards: with 3 dropped most steps
    // need new blocks, with 100 there are more dropped ones than are needed.
    for (const int dropped : {3, 100}) {
        for (int i = 0; i < dropped; ++i)
            queue.insertExecuteBattleActions(instance.get());
        queue.clearQueue();
        journal.clear();
        for (int i = 0; i < 50; ++i)
            queue.AddCommand(command("c" + std::to_string(i)), instance.get());
        std::set<const Command*> distinct;
        // Starts below zero so that a first counter of 0 passes. It is reset for each round, so
        // order is only compared within one queue.
        std::int64_t lastCounter = -1;
        for (const auto& c : queue.queue()) {
            distinct.insert(c.get());
            if (const auto* e = dynamic_cast<const ExecuteBattleActionsCommand*>(c.get())) {
                EXPECT_GT(e->counter(), lastCounter) << dropped << " dropped";
                lastCounter = e->counter();
            }
        }
        // 50 commands and their 50 steps. A block handed out twice would put the same address in
        // the set again and lower the count.
        EXPECT_EQ(distinct.size(), 100u) << dropped << " dropped";
        queue.HandleExecuteActionResponse(instance.get());
        ASSERT_EQ(journal.size(), 100u) << dropped << " dropped";
        // Each command writes two entries, itself and its step's "sync", so c49 is found at 2 * 49
        // = 98. The size is asserted first because a shorter journal would be read out of range.
        EXPECT_EQ(journal[98], "c49");
        EXPECT_EQ(journal[99], "sync");
        EXPECT_TRUE(queue.IsIdle());
    }
}

// A command only the queue holds stays alive through its Execute, though it finishes inside it,
// and goes when that Execute ends: also when it drains the next command from there (which then
// stays current until it finishes later) or throws after finishing.
class Owned : public Command {
  public:
    // Only the addresses of the journal and the counter are kept, and the destructor writes to
    // both, so they must outlive every command made with them.
    Owned(std::string name, Strings& journal, int& live, bool doneAtOnce)
        : name_(std::move(name)), journal_(&journal), live_(&live), doneAtOnce_(doneAtOnce) {
        ++*live_;
    }
    ~Owned() override {
        --*live_;
        journal_->push_back(name_ + " gone");
    }
    void Execute() override {
        if (!doneAtOnce_)
            return;
        // Finishing comes first on purpose: the queue lets go of the command here, yet the lines
        // below still read its members. They only work if something holds it until Execute
        // returns.
        Finish();
        journal_->push_back(name_ + " after its finish");  // reads its own members
        if (during)
            during();
        journal_->push_back(name_ + " returns");
        // Thrown after the last entry, so the journal reads the same in all three cases.
        if (throws)
            throw std::runtime_error("broken " + name_);
    }
    std::string ToString() const override { return name_; }
    std::function<void()> during;
    bool throws = false;

  private:
    std::string name_;
    Strings* journal_;
    int* live_;
    bool doneAtOnce_;
};

TEST_F(QueueTest, ACommandTheQueueAloneHoldsLivesThroughItsExecuteAndGoesAfter) {
    struct Case {
        const char* name;
        bool drainsNext = false;
        bool throws = false;
        bool nextStarted = true;  // an error ends the drain before the next command
    };
    const std::vector<Case> cases = {
        {.name = "finishes inside"},
        {.name = "drains the next from inside", .drainsNext = true},
        {.name = "throws after finishing", .throws = true, .nextStarted = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Strings seen;
        int live = 0;
        {
            // The block drops the test's own pointers to both commands at its end, leaving the
            // queue as their only holder; a pointer kept here would hide a command released too
            // early.
            auto a = std::make_shared<Owned>("A", seen, live, true);
            a->throws = c.throws;
            if (c.drainsNext)
                a->during = [this] { queue.executeServerCommands(); };
            const CommandList list{a, std::make_shared<Owned>("B", seen, live, false)};
            queue.AddCommandWithoutIntermediateBattleActions(&list, instance.get());
        }
        ASSERT_EQ(live, 2);
        queue.executeServerCommands();
        // "A gone" comes last even when A starts B from inside its Execute, so the nested drain
        // must not release the outer command.
        EXPECT_EQ(seen, (Strings{"A after its finish", "A returns", "A gone"}));
        EXPECT_EQ(live, 1);
        if (!c.nextStarted) {
            EXPECT_EQ(queue.currentCommand(), nullptr);
            // After an error B is still waiting, and a second drain starts it.
            queue.executeServerCommands();
        }
        ASSERT_NE(queue.currentCommand(), nullptr);
        EXPECT_EQ(queue.currentCommand()->ToString(), "B");
        // B goes from inside its own finish, the queue's listener being its last holder.
        queue.currentCommand()->ForceFinish();
        EXPECT_EQ(queue.currentCommand(), nullptr);
        EXPECT_EQ(live, 0);
        EXPECT_EQ(seen.back(), "B gone");
        // Drops whatever still waits behind B, so that it cannot run in the next case.
        queue.clearQueue();
    }
}
// Its finish does not end it: only a cancellation or a failure tells the queue.
class FinishesSilently : public Command {
  public:
    void Execute() override {
        if (during)
            during();
    }
    void Finish() override { finished = true; }
    std::string ToString() const override { return "silent"; }
    std::function<void()> during;
};

// The queue hears a command's end where listeners it added when the run began would be: after
// the command's listeners added before, before those added later (even the first ones, while the
// queue is called without a list), and never once it let the command go.
TEST_F(QueueTest, TheQueueHearsAnEndAtThePlaceOfListenersAddedWhenTheRunBegan) {
    enum class End { Finish, Cancel, Fail };
    // Cancelling and failing also finish a command, so those cases use silentFinish; otherwise the
    // queue could let go on the completion, before the event under test.
    struct Case {
        const char* name;
        End end;
        bool addedBeforeRun;
        bool silentFinish = false;
        bool listener = true;
    };
    const std::vector<Case> cases = {
        {.name = "finish, added before", .end = End::Finish, .addedBeforeRun = true},
        {.name = "finish, added during", .end = End::Finish, .addedBeforeRun = false},
        {.name = "finish, none", .end = End::Finish, .addedBeforeRun = false, .listener = false},
        {.name = "cancel, added before",
         .end = End::Cancel,
         .addedBeforeRun = true,
         .silentFinish = true},
        {.name = "cancel, added during",
         .end = End::Cancel,
         .addedBeforeRun = false,
         .silentFinish = true},
        {.name = "cancel, none",
         .end = End::Cancel,
         .addedBeforeRun = false,
         .silentFinish = true,
         .listener = false},
        {.name = "fail, added before", .end = End::Fail, .addedBeforeRun = true, .silentFinish = true},
        {.name = "fail, added during",
         .end = End::Fail,
         .addedBeforeRun = false,
         .silentFinish = true},
        {.name = "fail, none",
         .end = End::Fail,
         .addedBeforeRun = false,
         .silentFinish = true,
         .listener = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        std::shared_ptr<Command> running;
        std::function<void()>* during = nullptr;
        if (c.silentFinish) {
            auto silent = std::make_shared<FinishesSilently>();
            during = &silent->during;
            running = silent;
        } else {
            auto finishing = command("finishing", false);
            during = &finishing->during;
            running = finishing;
        }
        // A plain pointer is enough, as "running" keeps the command alive to the end of the case,
        // even after the queue lets it go.
        Command* const self = running.get();
        CommandEvent& event = c.end == End::Finish   ? self->OnCommandCompleted
                              : c.end == End::Cancel ? self->OnCommandCancelled
                                                     : self->OnCommandFailed;
        std::vector<bool> sawItselfCurrent;
        const auto listen = [&] {
            event.add([&](Command* ended) {
                EXPECT_EQ(ended, self);
                sawItselfCurrent.push_back(queue.currentCommand() == self);
            });
        };
        if (c.listener && c.addedBeforeRun)
            listen();
        if (c.listener && !c.addedBeforeRun)
            *during = listen;
        queue.EnqueueCommand(running);
        ASSERT_EQ(queue.currentCommand(), self);
        // With a test listener there are two entries, its own and the queue's. With none the event
        // stays empty, though the queue must still hear the end.
        EXPECT_EQ(event.size(), c.listener ? 2u : 0u);  // with the queue's own, once listed

        if (c.end == End::Finish)
            self->Finish();
        else if (c.end == End::Cancel)
            self->Cancel("stopped");
        else
            self->Fail("broken");
        EXPECT_EQ(queue.currentCommand(), nullptr);
        // Added before the run, the listener is called ahead of the queue and still sees the
        // command as current (true). Added during it, the listener comes after the queue, which
        // has already let go (false).
        if (c.listener)
            EXPECT_EQ(sawItselfCurrent, std::vector<bool>{c.addedBeforeRun});
        else
            EXPECT_TRUE(sawItselfCurrent.empty());
        EXPECT_EQ(event.size(), c.listener ? 1u : 0u);

        // Let go: a later end reaches the command's own listeners only.
        self->Fail("late");
        self->Cancel("late");
        EXPECT_FALSE(log.contains("OnCommandFailed"));
        EXPECT_FALSE(log.contains("CommandEventHandler"));
        // A late failure and cancellation both finish again; only their own event is raised.
        const std::size_t heard = c.end == End::Finish ? 3u : 2u;
        // A plain finish is heard once, then once more for each late end, as both finish again: 3.
        // In the other cases the silent command raises no completion, so only the late end of the
        // same kind adds to the first: 2.
        EXPECT_EQ(sawItselfCurrent.size(), c.listener ? heard : 0u);
        frame();
    }
}

}  // namespace
}  // namespace qm::flowtest
