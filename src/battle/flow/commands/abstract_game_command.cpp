/*
 * Runs a rules step and then has the controller validate the battle, in that order, so that the
 * validation sees the state the step left behind.
 */
#include "battle/flow/commands/abstract_game_command.h"

#include "battle/flow/battle_controller.h"

namespace qm {

void AbstractGameCommand::DoCommand(BattleController&, BasicUser*, GameInstance&,
                                    const GameParameters*) {}

void AbstractGameCommand::DoGameCommand(BattleController& battleController, BasicUser* player,
                                        GameInstance& instance, const GameParameters* parameters) {
    DoCommand(battleController, player, instance, parameters);
    battleController.ValidateGameInstance(&instance, nullptr);
}

}  // namespace qm
