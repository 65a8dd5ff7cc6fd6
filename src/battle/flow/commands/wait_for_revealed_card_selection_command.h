#pragma once
// Holds the queue while a side chooses among its revealed cards; the choice itself arrives as a
// move meanwhile. Finishes at once when the screen has nothing to wait for (the choice was made
// at once by a computer side, or no selector is open).
#include <memory>
#include <string>

#include "battle/flow/battle_command.h"

namespace qm {

class GameUser;

class WaitForRevealedCardSelectionCommand : public BattleCommand {
  public:
    WaitForRevealedCardSelectionCommand(BattleFlowContext& battleController, GameUser* gameUser);

    GameUser* gameUser;

    void Execute() override;
    bool waitsForRevealedCardSelection() const override { return true; }
    std::string ToString() const override { return "WaitForRevealedCardSelectionCommand"; }

  private:
    // Screen callbacks after the command is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
