/*
 * Turns one ability run into one or more custom actions, each inserted as its own command,
 * followed by a single command that executes the battle actions. The result is empty on every
 * path, so a caller cannot tell from it whether something was queued.
 */
#include "battle/rules/handlers/custom_ability_handler.h"

#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

HandlerResult CustomAbilityHandler::RunAbilityIn(
    BattleContext& battleController, const CardSlotPtr& source, const CardSlotPtr& target,
    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
    GameInstance& instance, ExecutionTime, GameUser* player, GameUser* enemy) {
    if (!target || !ability) {
        Logger::debug(this, "Target slot info is null when trying to execute abilities.");
        return {};
    }
    std::int32_t count = 1;
    // Only a multi-action template takes its count from the ability's value: a value of 3 gives
    // three separate actions, while without the flag the same value still gives one.
    if (abilityTemplate.customMultiAction)
        count =
            AbilityValues::CalculateAbilityCurrentValue(*ability, battleController, source, target);
    if (count <= 0) {
        // The execute command goes in even when the count is zero or negative.
        battleController.insertExecuteBattleActions(&instance);
        return {};
    }
    for (std::int32_t i = 0; i < count; ++i) {
        auto action = CreateAction(battleController, &abilityTemplate, false, instance, ability);
        if (!action)
            continue;
        action->Init(0, &abilityTemplate, false, target, player, enemy, ability);
        battleController.InsertCommand(battleController.AddActionCommand(action), &instance);
    }
    battleController.insertExecuteBattleActions(&instance);
    return {};
}

}  // namespace qm
