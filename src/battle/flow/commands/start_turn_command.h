#pragma once
// Runs once the turn's begin-turn actions and draw have played: the blood-ability buttons of the
// side of turn, the server's attack-finished notice and the refresh of the available moves.
#include <string>

#include "battle/flow/battle_command.h"

namespace qm {

class StartTurnCommand : public BattleCommand {
  public:
    explicit StartTurnCommand(BattleFlowContext& battleController);

    void Execute() override;
    std::string ToString() const override { return "StartTurnCommand"; }
};

}  // namespace qm
