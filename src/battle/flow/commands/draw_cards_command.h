#pragma once
// The rules steps of the turn's draw: DRAW_CARDS draws the turn's cards for the player's side;
// DRAW_MECHANICS changes nothing (its game-state validation alone runs).
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class DrawCardsCommand : public AbstractGameCommand {
  public:
    // `parameters` is not read.
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

class DrawMechanicsCommand : public AbstractGameCommand {};

}  // namespace qm
