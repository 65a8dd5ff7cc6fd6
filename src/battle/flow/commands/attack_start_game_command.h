#pragma once
// Queues the slot attacks of the attack phase.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class AttackStartGameCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

}  // namespace qm
