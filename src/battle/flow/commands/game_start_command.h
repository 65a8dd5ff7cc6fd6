#pragma once
// Runs the creation abilities on the acting side's field, ahead of everything queued.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class GameStartCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

}  // namespace qm
