#pragma once
// Prepared battle actions put on the battle's pending list from the queue: one action played at
// once, or several played by the playback step that follows the command.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class AddActionCommand : public BattleCommand {
  public:
    AddActionCommand(BattleFlowContext& battleController, std::shared_ptr<BattleAction> action);

    void Execute() override;
    std::string ToString() const override;

    std::shared_ptr<BattleAction> action;
};

class AddActionsCommand : public BattleCommand {
  public:
    using ActionList = std::vector<std::shared_ptr<BattleAction>>;

    AddActionsCommand(BattleFlowContext& battleController, std::optional<ActionList> actions);

    void Execute() override;
    std::string ToString() const override;

    std::optional<ActionList> actions;
};

}  // namespace qm
