#pragma once
// Starts the attack phase: the start of the attack, then the before-attack-phase abilities.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class AttackGameCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

}  // namespace qm
