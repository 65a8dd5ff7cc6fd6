/*
 * Adds two actions to the instance's pending list, the attack's start ahead of the
 * before-attack-phase step; neither plays here, as both wait for a later playback.
 */
#include "battle/flow/commands/attack_game_command.h"

#include "battle/flow/actions/action_start_attack.h"
#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void AttackGameCommand::DoCommand(BattleController& battleController, BasicUser*,
                                  GameInstance& instance, const GameParameters*) {
    instance.AddAction(std::make_shared<ActionStartAttack>(&battleController));
    instance.AddAction(std::make_shared<ActionBeforeAttackPhase>(&battleController));
}

}  // namespace qm
