#pragma once
// The autoplay toggle: built and executed at once (not queued) by the battle screen.
#include <string>

#include "battle/flow/battle_command.h"

namespace qm {

class BattleController;

class AutoplayCommand : public BattleCommand {
  public:
    explicit AutoplayCommand(BattleController& battleController);
    void Execute() override;
    std::string ToString() const override { return "AutoplayCommand"; }

  private:
    BattleController* controller_;
};

}  // namespace qm
