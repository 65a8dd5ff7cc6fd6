#pragma once
// The base of every command bound to a battle, and the command that runs a summon handler's
// deferred automatic summon.
#include <functional>
#include <string>
#include <utility>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/command.h"

namespace qm {

class BattleCommand : public Command {
  public:
    explicit BattleCommand(BattleFlowContext& controller)
        : BattleCommand(controller, controller.flowGameInstance()) {}
    // On a battle named by the caller.
    BattleCommand(BattleFlowContext& controller, GameInstance* instance)
        : battleView(controller.flowView()), battleController(&controller), gameInstance(instance) {}

    void OnFailToExecute() override {}

    BattleView* battleView;
    BattleFlowContext* battleController;
    GameInstance* gameInstance;
};

class AutoSummonCommand : public BattleCommand {
  public:
    AutoSummonCommand(BattleFlowContext& controller, std::function<void()> runAutoSummon)
        : BattleCommand(controller), runAutoSummon_(std::move(runAutoSummon)) {}

    void Execute() override {
        if (runAutoSummon_)
            runAutoSummon_();
        Finish();
    }
    std::string ToString() const override { return "AutoSummonCommand"; }

  private:
    std::function<void()> runAutoSummon_;
};

}  // namespace qm
