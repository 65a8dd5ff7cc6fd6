#pragma once
// The battle's start: the mana orb for the side that does not play first (when the mana rules
// draw one), then the start abilities of the first player and of the second, ahead of what is
// queued.
#include <string>

#include "battle/flow/battle_command.h"

namespace qm {

class BattleController;

class BattleStartCommand : public BattleCommand {
  public:
    explicit BattleStartCommand(BattleController& battleController);
    void Execute() override;
    std::string ToString() const override { return "BattleStartCommand"; }

  private:
    BattleController* controller_;
};

}  // namespace qm
