#include "battle/flow/commands/attack_game_command.h"

#include "battle/flow/battle_controller.h"
#include "core/services/logger.h"

namespace qm {

void AttackGameCommand::DoCommand(BattleController&, BasicUser*, GameInstance&, const GameParameters*) {
    Logger::warn("AttackGameCommand", "The actions of this step are not part of this build.");
}

}  // namespace qm
