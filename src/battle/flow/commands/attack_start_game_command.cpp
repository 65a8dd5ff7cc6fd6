/*
 * Adds one pending action that carries the whole step; which slots attack is worked out when that
 * action plays, not when this command runs.
 */
#include "battle/flow/commands/attack_start_game_command.h"

#include "battle/flow/actions/action_add_slots_attacks.h"
#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void AttackStartGameCommand::DoCommand(BattleController& battleController, BasicUser*,
                                       GameInstance& instance, const GameParameters*) {
    instance.AddAction(std::make_shared<ActionAddSlotsAttacks>(&battleController));
}

}  // namespace qm
