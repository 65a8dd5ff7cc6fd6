#pragma once
// Plays the battle's pending actions one after the other, oldest first, each starting once the
// previous one has completed; then refreshes the screen from the state and asks the flow for the
// next step. Actions that complete at once play back to back inside one task step (a loop, so the
// stack does not grow with the number of actions); one that completes later resumes the playback
// within a frame of its completion.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/battle_command.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/state/game_instance.h"
#include "engine/task.h"

namespace qm {

class SynchronizeGameInstanceCommand : public BattleCommand {
  public:
    using BattleCommand::BattleCommand;
    // The sync without a command object, as every batch of actions ends with one.
    static void Run(BattleFlowContext& controller, BattleView* view, GameInstance* instance);
    void Execute() override;
    void SyncViewMap();
    void SyncChampionData();
    void UpdateBattleState();
    std::string ToString() const override { return "SynchronizeGameInstanceCommand"; }
};

class ExecuteBattleActionsCommand final
    : public BattleCommand,
      public std::enable_shared_from_this<ExecuteBattleActionsCommand> {
  public:
    ExecuteBattleActionsCommand(GameInstance* instance, BattleFlowContext& controller);
    ~ExecuteBattleActionsCommand() override;

    void Execute() override;
    // Nothing left to play and nothing playing.
    bool IsIdle() const;
    std::string ToString() const override;

    std::int64_t counter() const { return counter_; }
    const std::shared_ptr<BattleAction>& currentAction() const { return currentAction_; }
    bool hasPlaybackTask() const { return static_cast<bool>(actionsTask_); }

  private:
    void TryExecuteNextAction();
    void ExecuteNextAction();
    void UpdateModelData();
    void executeActions();
    engine::Task playback();
    // One pass of the playback loop; true when it must wait for a later frame.
    bool playStep();
    void startCurrent();
    void logFault(const std::exception* error) const;
    void OnActionComplete(PlayableAction* action);
    void listenTo(PlayableAction* action);
    void stopListening();

    BattleActionQueue* actions_;
    std::shared_ptr<BattleAction> currentAction_;
    PlayableAction* currentPlayable_ = nullptr;  // the current action as playable, or null
    // What the closing sync works on, taken when the batch starts (the screen of that moment);
    // the sync itself is made when it runs, as a battle runs thousands of batches.
    struct SyncTarget {
        BattleView* view;
        GameInstance* instance;
    };
    std::optional<SyncTarget> sync_;
    std::int64_t counter_;
    bool executeCurrentAction_ = false;
    bool playbackRunning_ = false;
    engine::TaskHandle actionsTask_;
    PlayableAction* listened_ = nullptr;
    std::uint64_t listenId_ = 0;
};

}  // namespace qm
