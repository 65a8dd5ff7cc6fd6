/*
 * Triggers the CREATE abilities for the side of the player who sent the command, with the other
 * side as enemy.
 */
#include "battle/flow/commands/game_start_command.h"

#include "battle/flow/battle_controller.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void GameStartCommand::DoCommand(BattleController& battleController, BasicUser* player,
                                 GameInstance& instance, const GameParameters*) {
    GameUser* side = player ? instance.GetGameUser(*player) : nullptr;
    if (!side)
        return;
    // The null after the enemy is the list of target card ids: with none given, no slot is
    // filtered out.
    AbilityLifeCycleController::RunAbilitiesIn(battleController, ExecutionTime::CREATE, instance,
                                               side, instance.GetEnemy(side), nullptr, true,
                                               nullptr);
}

}  // namespace qm
