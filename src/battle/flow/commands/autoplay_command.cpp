/*
 * Switches autoplay through the controller's battle flow. Without a flow the switch is skipped,
 * yet the command still finishes.
 */
#include "battle/flow/commands/autoplay_command.h"

#include "battle/flow/battle_controller.h"

namespace qm {

AutoplayCommand::AutoplayCommand(BattleController& battleController)
    : BattleCommand(battleController), controller_(&battleController) {}

void AutoplayCommand::Execute() {
    if (IBattleFlow* flow = controller_->getBattleFlow())
        flow->ChangeAutoplayMode();
    Finish();
}

}  // namespace qm
