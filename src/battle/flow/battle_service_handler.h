#pragma once
// The battle's command queue. Commands run one at a time in queue order; each may finish inside
// its Execute or later. A frame task hosted by the battle screen drains the queue: commands that
// finish at once chain within one step, a command still working holds the task until a later
// frame. An error escaping a command is logged, that command dropped and the drain goes on.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/command.h"
#include "battle/flow/command_ring.h"
#include "engine/task.h"

namespace qm {

class BattleFlowContext;
class GameInstance;

class BattleServiceHandler {
  public:
    explicit BattleServiceHandler(BattleFlowContext* controller = nullptr)
        : battleController(controller) {}
    ~BattleServiceHandler();
    BattleServiceHandler(const BattleServiceHandler&) = delete;
    BattleServiceHandler& operator=(const BattleServiceHandler&) = delete;

    CallbackList<> onCardSelected;
    BattleFlowContext* battleController;

    // Tail and head inserts; E is a new ExecuteBattleActionsCommand for the instance. None (a null
    // command or list) changes nothing; the caller's list is not changed.
    void AddCommand(CommandPtr command, GameInstance* instance);           // c, E
    void AddCommand(const CommandList* commands, GameInstance* instance);  // c0, E, c1, E
    void AddCommandWithoutIntermediateBattleActions(const CommandList* commands,
                                                    GameInstance* instance);  // c0, c1, E
    void InsertCommand(CommandPtr command, GameInstance* instance);           // c, E, old
    void InsertCommand(const CommandList* commands, GameInstance* instance);  // c0, E, c1, E, old
    void InsertCommandWithoutIntermediateBattleActions(const CommandList* commands,
                                                       GameInstance* instance);  // c0, c1, E, old
    void insertExecuteBattleActions(GameInstance* instance);                     // E, old
    // Appends without a playback step and starts draining.
    void EnqueueCommand(CommandPtr command);

    // The kick after a rules step: a playback step at the tail unless one is there, then drain.
    void HandleExecuteActionResponse(GameInstance* instance);
    void executeCommands();
    // Drains within this call; an error ends the loop.
    void executeServerCommands();

    bool IsIdle() const;
    bool IsWaitingForSelection() const;
    bool isIdleOrWaitingForSelection() const { return IsIdle() || IsWaitingForSelection(); }
    bool IsQueueEmpty() const { return queue_.empty(); }
    bool HasQueuedCommands() const { return !queue_.empty(); }

    // Drops the waiting commands (the current one stays).
    void clearQueue() { queue_.clear(); }
    void stopAllCommands();
    void Destroy();

    std::uint64_t addCardSelectedListener(CallbackList<>::Fn callback) {
        return onCardSelected.add(std::move(callback));
    }
    void removeCardSelectedListener(std::uint64_t id) { onCardSelected.remove(id); }
    void notifyCardSelected() { onCardSelected.raise(); }

    Command* currentCommand() const { return current_.get(); }
    const CommandRing& queue() const { return queue_; }
    bool executingCommands() const { return executing_; }
    bool hasDrainTask() const { return static_cast<bool>(commandsTask_); }
    bool destroyed() const { return destroyed_; }

  private:
    CommandPtr newExecuteBattleActions(GameInstance* instance) const;
    engine::Task drain();
    // Runs queued commands while none is current; an escaping error drops the command.
    void runReadyCommands();
    // Starts the next command; false when an error escaped it (logged, the command dropped).
    bool tryExecuteNextCommand();
    void ExecuteNextCommand();
    void OnCommandFinishedOrCompleted(Command* command);
    void OnCommandFailed(Command* command);
    void CommandEventHandler(Command* command);
    void clearCurrentCommand();

    bool destroyed_ = false;
    CommandPtr current_;
    // Where the innermost ExecuteNextCommand keeps its command once it stops being current.
    CommandPtr* keptRunning_ = nullptr;
    CommandRing queue_;
    bool executing_ = false;
    bool drainRunning_ = false;
    engine::TaskHandle commandsTask_;
};

}  // namespace qm
