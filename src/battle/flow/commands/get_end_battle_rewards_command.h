#pragma once
// Asks the battle controller to finish the battle with the winner's id. The game-over action
// builds it and runs it at once; it is never queued and never finishes.
#include <string>

#include "battle/flow/command.h"

namespace qm {

class BattleController;
class GameInstance;

class GetEndBattleRewardsCommand : public Command {
  public:
    GetEndBattleRewardsCommand(BattleController* battleController, GameInstance* gameInstance);

    void Execute() override;
    std::string ToString() const override { return "GetEndBattleRewardsCommand"; }

    BattleController* battleController;
    GameInstance* gameInstance;
};

}  // namespace qm
