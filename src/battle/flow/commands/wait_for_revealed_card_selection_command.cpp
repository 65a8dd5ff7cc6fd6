/*
 * Starts the selection on the view and finishes through whichever path ends first, while guarding
 * against a second Finish.
 */
#include "battle/flow/commands/wait_for_revealed_card_selection_command.h"

#include "battle/flow/battle_view.h"
#include "core/services/logger.h"

namespace qm {

WaitForRevealedCardSelectionCommand::WaitForRevealedCardSelectionCommand(
    BattleFlowContext& battleController, GameUser* side)
    : BattleCommand(battleController), gameUser(side) {}

void WaitForRevealedCardSelectionCommand::Execute() {
    if (!battleView || !gameUser) {
        Finish();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // Tests the weak pointer before touching this, which may already be destroyed when the view
    // calls back.
    const auto finishOnce = [this, alive] {
        if (alive.lock() && !IsFinished())
            Finish();
    };
    const bool waits = battleView->doCardSelection(*gameUser, [this, alive, finishOnce] {
        if (!alive.lock() || IsFinished())
            return;
        battleView->waitForCardSelection(*gameUser, finishOnce);
    });
    // The callback may have finished the command during doCardSelection, hence the second
    // condition.
    if (!waits && !IsFinished()) {
        Logger::info("WaitForRevealedCardSelectionCommand", "{0}",
                     "Finished early because selection was handled by the AI.");
        Finish();
    }
}

}  // namespace qm
