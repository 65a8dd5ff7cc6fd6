/*
 * Gathers the opening commands in one list, an optional mana orb card and a start command for each
 * player, and inserts it as a block so that its order is kept. Without a game instance it only
 * finishes.
 */
#include "battle/flow/commands/battle_start_command.h"

#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

BattleStartCommand::BattleStartCommand(BattleController& battleController)
    : BattleCommand(battleController), controller_(&battleController) {}

void BattleStartCommand::Execute() {
    GameInstance* instance = controller_->gameInstance.get();
    if (instance) {
        GameUser* first = instance->GetFirstPlayer();
        GameUser* second = instance->GetEnemy(first);
        CommandList commands;
        auto manaBehaviour = instance->manaBehaviour();
        if (manaBehaviour && manaBehaviour->drawManaOrb)
            commands.push_back(
                controller_->GainCardCommand(nullptr, std::string(BattleConfig::MANA_ORB_ID),
                                             GainCardSourceLocation::DECK, second, nullptr));
        commands.push_back(controller_->RunStartForUserCommand(first));
        commands.push_back(controller_->RunStartForUserCommand(second));
        // Null entries are dropped here, so the queue is handed only real commands.
        std::erase(commands, nullptr);
        controller_->serviceHandler.InsertCommand(&commands, instance);
    }
    Finish();
}

}  // namespace qm
