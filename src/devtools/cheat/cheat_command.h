#pragma once
// The rules step of the cheat move: the side of `player`, the parameters as texts (a flag as
// "True"/"False", a card or slot by its id), one ActionCheat on the battle's actions and the
// queue told to execute.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class CheatCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
    static std::vector<std::string> texts(const GameParameters* parameters);
};

}  // namespace qm
