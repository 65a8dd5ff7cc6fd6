#pragma once
// The game command of each rules step.
#include "battle/flow/action_type.h"
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class BattleController;

class GameCommandFactory {
  public:
    // A new command of the step's class; none for PLAY_OPPONENT_TURN, CHEAT, a step whose
    // command is not part of this build, and any value outside the table.
    static GameCommandPtr GetCommand(ActionType action, BattleController& battleController);
};

}  // namespace qm
