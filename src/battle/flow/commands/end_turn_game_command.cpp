#include "battle/flow/commands/end_turn_game_command.h"

#include "battle/flow/battle_controller.h"
#include "core/services/logger.h"

namespace qm {

void EndTurnGameCommand::DoCommand(BattleController&, BasicUser*, GameInstance&, const GameParameters*) {
    Logger::warn("EndTurnGameCommand", "The actions of this step are not part of this build.");
}

}  // namespace qm
