#pragma once
// Casts a sorcery from the hand: refuses a silenced champion, a veiled or enemy stealthed target
// and a missing mana or blood cost, each with its warning; otherwise pays and casts.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class PowerCardCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

}  // namespace qm
