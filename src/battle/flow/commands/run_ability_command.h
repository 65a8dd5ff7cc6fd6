#pragma once
// The first level of an ability trigger: one timing on one side's field (or a user's void). It
// queues one slot command per slot at the head of the queue, so the whole trigger runs before
// anything queued earlier.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_command.h"
#include "core/content/ability.h"

namespace qm {

class GameUser;

class RunAbilityCommand : public BattleCommand {
  public:
    using IdList = std::vector<std::string>;

    explicit RunAbilityCommand(BattleFlowContext& battleController);
    // `isUserOfTurn` picks whose field runs; `onlyForTargets` restricts the run to those card ids
    // (none: every slot). The list is read-only, so the commands of one step share it.
    RunAbilityCommand(BattleFlowContext& battleController, ExecutionTime executionTime,
                      GameInstance* gameInstance, bool isUserOfTurn,
                      std::shared_ptr<const IdList> onlyForTargets = nullptr);

    void Execute() override;
    std::string ToString() const override;

    ExecutionTime executionTime = ExecutionTime::IMMEDIATE;
    bool isUserOfTurn = true;
    std::shared_ptr<const IdList> onlyForTargets;
};

// The void's trigger of one user against its enemy; no step of the battle builds it.
class RunAbilityCommandInVoid : public BattleCommand {
  public:
    RunAbilityCommandInVoid(BattleFlowContext& battleController,
                            ExecutionTime executionTime = ExecutionTime::IMMEDIATE,
                            GameUser* gameUser = nullptr);

    void Execute() override;
    std::string ToString() const override;

    ExecutionTime executionTime;
    GameUser* gameUser;
};

}  // namespace qm
