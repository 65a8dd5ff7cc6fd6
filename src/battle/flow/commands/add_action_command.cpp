/*
 * Moves prepared actions from a queued command to the battle's pending list; both commands finish
 * even when they have nothing to add.
 */
#include "battle/flow/commands/add_action_command.h"

#include "battle/flow/battle_service_handler.h"
#include "battle/flow/commands/battle_rules_access.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

AddActionCommand::AddActionCommand(BattleFlowContext& battleController,
                                   std::shared_ptr<BattleAction> action)
    : BattleCommand(battleController), action(std::move(action)) {}

void AddActionCommand::Execute() {
    if (action && gameInstance) {
        // The playback goes to the rules context's queue when rulesOf finds one, otherwise to the
        // controller's command queue.
        gameInstance->AddAction(action);
        // Played before any other queued command.
        if (BattleContext* rules = rulesOf(battleController))
            rules->insertExecuteBattleActions(gameInstance);
        else
            battleController->commandQueue().insertExecuteBattleActions(gameInstance);
    }
    Finish();
}

std::string AddActionCommand::ToString() const {
    // Only a PlayableAction can describe itself, so a plain BattleAction prints "null" just as a
    // missing action does.
    auto* playable = dynamic_cast<const PlayableAction*>(action.get());
    return "AddActionCommand - " + (playable ? playable->ToString() : std::string("null"));
}

AddActionsCommand::AddActionsCommand(BattleFlowContext& battleController,
                                     std::optional<ActionList> actions)
    : BattleCommand(battleController), actions(std::move(actions)) {}

void AddActionsCommand::Execute() {
    if (actions && gameInstance)
        for (const auto& action : *actions)
            gameInstance->AddAction(action);
    Finish();
}

std::string AddActionsCommand::ToString() const {
    // A missing list and an empty one both print 0.
    return "AddActionsCommand (" + std::to_string(actions ? actions->size() : 0) + ")";
}

}  // namespace qm
