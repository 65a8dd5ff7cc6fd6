/*
 * Checks that the target card and the ability's definition are present, then passes a start or
 * stop request for a peek to the inherited AddAction, which also gets both players.
 */
#include "battle/rules/handlers/peek_handler.h"

#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

HandlerResult PeekHandler::RunAbilityIn(BattleContext& battleController, const CardSlotPtr&,
                                        const CardSlotPtr& target,
                                        const AbilityTemplate& abilityTemplate,
                                        const AbilityInstancePtr& ability, GameInstance& instance,
                                        ExecutionTime, GameUser* player, GameUser* enemy) {
    if (!target || !target->card || !ability || !ability->ability) {
        Logger::debug(this, "Target slot info is null when trying to execute abilities.");
        return {};
    }
    // Exactly 2 makes this a stop; any other cost, 0 included, starts a peek.
    const bool stop = ability->ability->costFrom == 2;
    AddAction(battleController, 0, &abilityTemplate, stop, target, player, enemy, instance,
              ability);
    return {};
}

}  // namespace qm
