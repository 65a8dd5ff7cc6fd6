#pragma once
// The rules step of a side's starting-hand choice (SELECT_STARTING_CARDS): parameter 0 is the list
// of discarded cards. The selection action plays first (the discarded cards go under the pile),
// then three draws refill the hand and the side's starting hand is complete.
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class GameUser;

class SelectThreeStartingCardsCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

// Marks the side's starting hand as drawn.
class SelectThreeStartingCardsCompletedCommand : public BattleCommand {
  public:
    SelectThreeStartingCardsCompletedCommand(BattleFlowContext& battleController,
                                             GameUser* gameUser);

    GameUser* gameUser;

    void Execute() override;
    std::string ToString() const override { return "SelectThreeStartingCardsCompletedCommand"; }
};

}  // namespace qm
