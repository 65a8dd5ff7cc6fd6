/*
 * Queues two actions on the battle and runs neither. The well is filled first, while the user of
 * turn is still the one whose turn ends. The player argument is ignored, and without a user of
 * turn the fill action gets a null champion.
 */
#include "battle/flow/commands/end_turn_game_command.h"

#include "battle/flow/actions/action_end_turn.h"
#include "battle/flow/actions/action_fill_relic_well.h"
#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void EndTurnGameCommand::DoCommand(BattleController& battleController, BasicUser*,
                                   GameInstance& instance, const GameParameters*) {
    GameUser* userOfTurn = instance.GetUserOfTurn();
    instance.AddAction(std::make_shared<ActionFillRelicWell>(
        &battleController, userOfTurn ? userOfTurn->championShared() : nullptr));
    instance.AddAction(std::make_shared<ActionEndTurn>(&battleController));
}

}  // namespace qm
