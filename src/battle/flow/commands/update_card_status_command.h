#pragma once
// Refreshes the status display of a card in play or in a hand.
#include <string>

#include "battle/flow/battle_command.h"

namespace qm {

class UpdateCardStatusCommand : public BattleCommand {
  public:
    UpdateCardStatusCommand(BattleFlowContext& controller, std::string target);

    void Execute() override;
    std::string ToString() const override;

    std::string target;  // card instance id
};

}  // namespace qm
