#pragma once
// Ends the turn of the user of turn: fills its relic well, then the end-turn action.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class EndTurnGameCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

}  // namespace qm
