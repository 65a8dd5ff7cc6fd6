/*
 * Ends commands and reports it to the listeners and to the runner, the queue's own callback. While
 * a runner is set and nobody else listens, it is called directly and no list is allocated. The
 * first added listener puts the runner on all three lists, which carry the calls from then on.
 * Direct calls in progress are chained on the command, so a callback may destroy it.
 */
#include "battle/flow/command.h"

#include "core/services/logger.h"

namespace qm {

CommandEvent::List& CommandEvent::list() {
    if (!list_)
        list_ = std::make_unique<List>();
    return *list_;
}

std::uint64_t CommandEvent::add(List::Fn fn) {
    // The runner has to enter the lists before fn does, or it would lose its earlier place.
    owner_->listRunner();
    return list().add(std::move(fn));
}

std::uint64_t CommandEvent::add(List::Plain fn, void* context) {
    owner_->listRunner();
    return list().add(fn, context);
}

void Command::listRunnerIfHeard() {
    if (!OnCommandCancelled.empty() || !OnCommandFailed.empty() || !OnCommandCompleted.empty())
        listRunner();
}

void Command::unlistRunner() {
    // runnerListed_ is left set here, so raise does not go back to calling the runner directly.
    OnCommandCancelled.remove(runnerIds_[Cancelled]);
    OnCommandFailed.remove(runnerIds_[Failed]);
    OnCommandCompleted.remove(runnerIds_[Completed]);
}

// From here on the lists order the runner among the other listeners.
void Command::listRunner() {
    if (runnerListed_ || runner_.queue == nullptr)
        return;
    runnerListed_ = true;
    runnerIds_[Cancelled] = OnCommandCancelled.list().add(runner_.ended, runner_.queue);
    runnerIds_[Completed] = OnCommandCompleted.list().add(runner_.ended, runner_.queue);
    runnerIds_[Failed] = OnCommandFailed.list().add(runner_.failed, runner_.queue);
}

// The private steps of every run are inline: in a position-independent library a call
// between non-inline functions goes through the symbol table and is never folded.

inline void Command::raise(CommandEvent& event, Event which) {
    if (!runnerListed_ && runner_.queue != nullptr && event.empty()) {
        raiseRunner(which);
        return;
    }
    if (event.list_)
        event.list_->raise(this);
}

struct Command::RunnerCall {
    RunnerCall(Command& c, unsigned b) : command(c), outer(c.runnerCalls_), bit(b) {
        c.runnerCalls_ = this;
        c.runnerRunning_ |= b;
    }
    ~RunnerCall() {
        // If the callback destroyed the command, its destructor has set `gone`, and the reference
        // must not be used.
        if (gone)
            return;
        command.runnerCalls_ = outer;
        command.runnerRunning_ &= ~bit;
    }
    RunnerCall(const RunnerCall&) = delete;
    RunnerCall& operator=(const RunnerCall&) = delete;
    Command& command;
    RunnerCall* outer;
    unsigned bit;
    bool gone = false;
};

Command::~Command() {
    for (RunnerCall* call = runnerCalls_; call != nullptr; call = call->outer)
        call->gone = true;
}

inline void Command::raiseRunner(Event which) {
    const unsigned bit = 1u << which;
    const auto fn = which == Failed ? runner_.failed : runner_.ended;
    // Each event has its own bit: Completed raised again inside its own call is dropped, while
    // Cancelled still gets through.
    if ((runnerRunning_ & bit) != 0 || fn == nullptr)
        return;
    RunnerCall call(*this, bit);
    fn(runner_.queue, this);
}

void Command::Execute() {
    if (finished) {
        Logger::warn("Command", "execute(): attempted to execute a destroyed command.");
        OnFailToExecute();
    }
}

void Command::Finish() {
    onFinish();
    finished = true;
    raise(OnCommandCompleted, Completed);
}

void Command::Cancel(const std::string&) {
    // Listeners hear Completed before Cancelled, with `finished` already true.
    Finish();
    raise(OnCommandCancelled, Cancelled);
}

void Command::Fail(const std::string&) {
    Finish();
    raise(OnCommandFailed, Failed);
}

}  // namespace qm
