/*
 * Runs the battle's commands one after another, mixing in playback steps that are created for a
 * game instance. The add and insert methods only arrange the queue; executeCommands starts a frame
 * task that drains it, while executeServerCommands drains it within the call. Either way a command
 * becomes current, gets a runner pointing back to this queue, and is executed; its end or failure
 * clears the current slot, which lets the next one start. Commands may call back into the queue
 * while they execute, so the current command, its lifetime and the running marks are handled with
 * re-entry in mind.
 */
#include "battle/flow/battle_service_handler.h"

#include <exception>
#include <typeinfo>
#include <utility>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "core/services/logger.h"
#include "engine/component.h"
#include "engine/reused_blocks.h"

namespace qm {

namespace {
constexpr const char* kPrefix = "BattleServiceHandler";

// The playback step has no subclass: its exact type tells it, without a cast's walk of bases.
const ExecuteBattleActionsCommand* asPlayback(const Command* command) {
    // The null test comes first because typeid on a dereferenced null pointer throws. An instance
    // of a derived class would not match.
    return command && typeid(*command) == typeid(ExecuteBattleActionsCommand)
               ? static_cast<const ExecuteBattleActionsCommand*>(command)
               : nullptr;
}
}  // namespace

BattleServiceHandler::~BattleServiceHandler() {
    // The handle is moved to a local first: ending the drain runs the clean-up in drain, which
    // assigns commandsTask_, and that must not overwrite the handle being stopped.
    auto task = std::move(commandsTask_);
    task.stop();
}

// The private steps of every run are inline: in a position-independent library a call
// between non-inline functions goes through the symbol table and is never folded.
inline CommandPtr BattleServiceHandler::newExecuteBattleActions(GameInstance* instance) const {
    // Dereferences battleController, so a controller must be set before any call that adds a
    // playback step.
    return engine::makeReused<ExecuteBattleActionsCommand>(instance, *battleController);
}

void BattleServiceHandler::AddCommand(CommandPtr command, GameInstance* instance) {
    if (!command)
        return;
    queue_.push_back(std::move(command));
    queue_.push_back(newExecuteBattleActions(instance));
}

void BattleServiceHandler::AddCommand(const CommandList* commands, GameInstance* instance) {
    if (!commands)
        return;
    for (const auto& c : *commands)
        AddCommand(c, instance);
}

void BattleServiceHandler::AddCommandWithoutIntermediateBattleActions(const CommandList* commands,
                                                                      GameInstance* instance) {
    if (!commands)
        return;
    // Null entries are skipped, but the playback step after the loop is added even if the list was
    // empty.
    for (const auto& c : *commands)
        if (c)
            queue_.push_back(c);
    queue_.push_back(newExecuteBattleActions(instance));
}

void BattleServiceHandler::InsertCommand(CommandPtr command, GameInstance* instance) {
    if (!command)
        return;
    // Pushed in reverse, since each push goes to the front: first the playback step, then the
    // command, giving command, playback, old queue.
    queue_.push_front(newExecuteBattleActions(instance));
    queue_.push_front(std::move(command));
}

void BattleServiceHandler::InsertCommand(const CommandList* commands, GameInstance* instance) {
    if (!commands)
        return;
    // Walks backwards so the list keeps its order. For c0 and c1, c1 goes in first and c0 ends up
    // ahead of it.
    for (auto it = commands->rbegin(); it != commands->rend(); ++it)
        InsertCommand(*it, instance);
}

void BattleServiceHandler::InsertCommandWithoutIntermediateBattleActions(
    const CommandList* commands, GameInstance* instance) {
    if (!commands)
        return;
    // Goes in before the commands so that it ends up behind them and ahead of the old queue.
    queue_.push_front(newExecuteBattleActions(instance));
    for (auto it = commands->rbegin(); it != commands->rend(); ++it)
        if (*it)
            queue_.push_front(*it);
}

void BattleServiceHandler::insertExecuteBattleActions(GameInstance* instance) {
    queue_.push_front(newExecuteBattleActions(instance));
}

// A null command adds nothing but still starts the drain for whatever is waiting.
void BattleServiceHandler::EnqueueCommand(CommandPtr command) {
    if (command)
        queue_.push_back(std::move(command));
    executeCommands();
}

void BattleServiceHandler::HandleExecuteActionResponse(GameInstance* instance) {
    if (destroyed_ || !instance)
        return;
    // Only the tail matters, because a playback step there runs after everything queued now. A
    // queue of c, E is left alone, while E, c becomes E, c, E.
    if (!queue_.empty() && asPlayback(queue_.back().get())) {
        executeCommands();
        return;
    }
    EnqueueCommand(newExecuteBattleActions(instance));
    executeCommands();
}

void BattleServiceHandler::executeCommands() {
    if (executing_)
        return;
    executing_ = true;
    // A drain already under way picks up new commands by itself, so a second task is not started.
    if (commandsTask_ || drainRunning_)
        return;
    engine::Component* host = battleController && battleController->flowView()
                                  ? battleController->flowView()->taskHost()
                                  : nullptr;
    // The commands stay queued, and the mark is taken back so that a later call can try again once
    // a view exists.
    if (!host) {
        Logger::error(kPrefix, "No battle view to run the command queue on.");
        executing_ = false;
        return;
    }
    auto handle = host->startTask(drain());
    // Kept only while the task still runs. A drain that ended in its first step has already done
    // its clean-up, so nothing in it would reset a handle stored now.
    if (handle.running())
        commandsTask_ = handle;
    else if (!drainRunning_)
        executing_ = false;  // the host refused the task, or it ended in its first step
}

engine::Task BattleServiceHandler::drain() {
    // Clears the drain's marks however the task ends: by itself, stopped, or with its host.
    struct Running {
        BattleServiceHandler* queue;
        explicit Running(BattleServiceHandler* q) : queue(q) { q->drainRunning_ = true; }
        ~Running() {
            queue->drainRunning_ = false;
            queue->executing_ = false;
            queue->commandsTask_ = {};
        }
    } running(this);
    // After a pass without a current command the queue is empty, so the task can end. Otherwise
    // the task looks again each frame until the current command has ended.
    while (true) {
        runReadyCommands();
        if (!current_)
            co_return;
        co_await engine::nextFrame();
    }
}

// Inlined into both drain loops: the registers its handler needs are saved once a drain, not
// once a command.
[[gnu::always_inline]] inline bool BattleServiceHandler::tryExecuteNextCommand() {
    try {
        ExecuteNextCommand();
        return true;
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Exception when executing commands.", e);
    } catch (...) {
        Logger::error(kPrefix, "Exception when executing commands.");
    }
    // Drops the command that threw, so it cannot block the queue. If it had already ended and
    // nothing took its place, this does nothing.
    clearCurrentCommand();
    return false;
}

void BattleServiceHandler::runReadyCommands() {
    // A command that ends inside Execute leaves no current one, so the next starts in the same
    // pass. The result is ignored on purpose of carrying on after an error.
    while (!current_ && !queue_.empty())
        tryExecuteNextCommand();
}

void BattleServiceHandler::executeServerCommands() {
    // Unlike runReadyCommands this stops at the first error, leaving the remaining commands
    // queued. It also stops at a command that is still working.
    while (!current_ && !queue_.empty())
        if (!tryExecuteNextCommand())
            break;
    // While a frame drain is running, the mark belongs to it and is cleared when that drain ends.
    if (!drainRunning_)
        executing_ = false;
}

inline void BattleServiceHandler::ExecuteNextCommand() {
    if (queue_.empty()) {
        clearCurrentCommand();
        return;
    }
    // The command stays alive while it runs, though it may stop being current inside Execute:
    // then it moves into `kept` (one move, no count changes) and goes at the end of this call.
    current_ = queue_.takeFront();
    // A raw pointer, because current_ may be emptied or given another command during Execute.
    Command* const running = current_.get();
    CommandPtr kept;
    // Points keptRunning_ at this call's slot and restores the outer one on exit, also after an
    // exception. If A ends itself and then drains B from within its Execute, A rests in the outer
    // slot and B gets an inner one.
    struct Keeping {
        CommandPtr*& slot;
        CommandPtr* const outer;
        Keeping(CommandPtr*& s, CommandPtr* mine) : slot(s), outer(std::exchange(s, mine)) {}
        ~Keeping() { slot = outer; }
    } keeping(keptRunning_, &kept);
    // Every command gets these: plain functions, called straight while nobody else listens.
    running->attachRunner(Command::Runner{
        .ended =
            [](void* queue, Command* c) {
                static_cast<BattleServiceHandler*>(queue)->OnCommandFinishedOrCompleted(c);
            },
        .failed = [](void* queue,
                     Command* c) { static_cast<BattleServiceHandler*>(queue)->OnCommandFailed(c); },
        .queue = this});
    // May end the command, start others through a nested drain, or return with the command still
    // working and current.
    running->Execute();
}

// An end reported by a command that is no longer current is ignored quietly, whereas
// OnCommandFailed logs that case.
inline void BattleServiceHandler::OnCommandFinishedOrCompleted(Command* command) {
    if (command && command == current_.get())
        CommandEventHandler(command);
}

inline void BattleServiceHandler::OnCommandFailed(Command* command) {
    if (command && command == current_.get())
        clearCurrentCommand();
    else
        Logger::error(kPrefix,
                      "OnCommandFailed -> the command is null or is different to currentCommand");
}

inline void BattleServiceHandler::CommandEventHandler(Command* command) {
    if (command && command == current_.get())
        clearCurrentCommand();
    else
        Logger::error(
            kPrefix,
            "CommandEventHandler -> the command is null or is different to currentCommand");
}

inline void BattleServiceHandler::clearCurrentCommand() {
    if (!current_)
        return;
    // The runner holds a raw pointer to this queue, and others may still share the command, so it
    // is detached before the queue lets go. In the branch below, an already filled slot means that
    // a different command is being released, and that one is simply reset.
    current_->detachRunner();
    // Started by a call still running: that call lets it go when it ends.
    if (keptRunning_ && !*keptRunning_)
        *keptRunning_ = std::move(current_);
    else
        current_.reset();
}

// Idle does not require an empty current slot: a playback step that reports itself idle also
// counts, as long as nothing waits behind it.
bool BattleServiceHandler::IsIdle() const {
    if (!queue_.empty())
        return false;
    if (!current_)
        return true;
    const auto* playback = asPlayback(current_.get());
    return playback && playback->IsIdle();
}

bool BattleServiceHandler::IsWaitingForSelection() const {
    return current_ && current_->waitsForRevealedCardSelection();
}

void BattleServiceHandler::stopAllCommands() {
    // Emptied first, so that finishing the current command does not lead on to the ones that were
    // waiting.
    queue_.clear();
    if (current_) {
        // This copy keeps the command alive through ForceFinish, which may clear current_ through
        // the runner.
        CommandPtr c = current_;
        c->ForceFinish();
    }
}

// Lets the current command go without ForceFinish, unlike stopAllCommands. Setting destroyed_
// makes later calls of HandleExecuteActionResponse return at once.
void BattleServiceHandler::Destroy() {
    clearCurrentCommand();
    queue_.clear();
    destroyed_ = true;
    auto task = std::move(commandsTask_);
    task.stop();
    // Reset here as well, so the marks are down even if no task was there to clear them.
    drainRunning_ = false;
    executing_ = false;
}

}  // namespace qm
