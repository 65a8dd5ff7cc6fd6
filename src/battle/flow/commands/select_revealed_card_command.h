#pragma once
// The rules step of a side's choice among its revealed cards (SELECT_REVEALED_CARD): parameter 0
// is the chosen card. By the side's resolver it is cast (PLAY: spells only) or drawn (DRAW) once
// per target slot, the chosen card for the first slot and copies with new ids for the others.
// The selection action plays first and closes the choice, also when the card is refused.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class SelectRevealedCardCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

}  // namespace qm
