/*
 * Reports the end of the battle to the controller, with the winner's id or -1 when the instance
 * has no winner.
 */
#include "battle/flow/commands/get_end_battle_rewards_command.h"

#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

GetEndBattleRewardsCommand::GetEndBattleRewardsCommand(BattleController* battleController,
                                                       GameInstance* gameInstance)
    : battleController(battleController), gameInstance(gameInstance) {}

void GetEndBattleRewardsCommand::Execute() {
    Command::Execute();
    // Tested after the base Execute, so a command already finished reports nothing.
    if (IsFinished() || !battleController || !gameInstance)
        return;
    battleController->finishBattle(gameInstance->winner ? gameInstance->winner->id : -1);
}

}  // namespace qm
