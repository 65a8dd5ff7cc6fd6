#pragma once
// Holds the queue while the screen shows a card's details.
#include <string>

#include "battle/flow/battle_command.h"
#include "engine/task.h"

namespace qm {

class WaitForCardDetailsCommand : public BattleCommand {
  public:
    explicit WaitForCardDetailsCommand(BattleFlowContext& controller);
    ~WaitForCardDetailsCommand() override;

    void Execute() override;
    std::string ToString() const override { return "WaitForCardDetailsCommand"; }

  private:
    engine::TaskHandle waitTask_;
};

}  // namespace qm
