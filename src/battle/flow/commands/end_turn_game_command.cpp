#include "battle/flow/commands/end_turn_game_command.h"

#include "battle/flow/actions/action_end_turn.h"
#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void EndTurnGameCommand::DoCommand(BattleController& battleController, BasicUser*,
                                   GameInstance& instance, const GameParameters*) {
    // The relic well's filling belongs before the end of the turn; relics are not part of this
    // build.
    instance.AddAction(std::make_shared<ActionEndTurn>(&battleController));
}

}  // namespace qm
