/*
 * Turns an ability into a queued action carrying one amount. A run takes the amount from the
 * template or calculates it from the ability, applies the template's sign and plays the ability's
 * effect on the slot owner's equipment. A restore takes the value kept on the ability instance
 * instead. Both then go through CreateAction, Init and AddAction in that order, and the flag given
 * to the first two tells a run (false) from a restore (true).
 */
#include "battle/rules/handlers/equipment_handler.h"

#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

HandlerResult EquipmentHandler::RunAbilityIn(BattleContext& battleController,
                                             const CardSlotPtr& source, const CardSlotPtr& target,
                                             const AbilityTemplate& abilityTemplate,
                                             const AbilityInstancePtr& ability,
                                             GameInstance& instance, ExecutionTime,
                                             GameUser* player, GameUser* enemy) {
    if (!target) {
        Logger::debug(
            this, "Target slot info is null when trying to execute abilities. GameUser player: {0}",
            championName(player));
        return {};
    }
    if (!target->card) {
        Logger::warn(
            this, "Target card in slot {0} is null when trying to execute abilities, player: {1}",
            target->slot, championName(player));
        return {};
    }
    if (!ability || !ability->ability)
        return {};
    // A predefined template value replaces the ability's own value entirely; the calculation runs
    // only when there is none.
    const std::int32_t v = abilityTemplate.hasPredefinedValue()
                               ? abilityTemplate.predefinedValue
                               : AbilityValues::CalculateAbilityCurrentValue(
                                     *ability, battleController, source, target);
    // Negating in double keeps the lowest 32-bit integer from overflowing, since its positive
    // counterpart does not fit in that type. With a NEGATIVE sign 2 becomes -2; with another sign
    // it stays 2.
    const std::int32_t signed_ = abilityTemplate.sign == Sign::NEGATIVE
                                     ? clampToInt<std::int32_t>(-static_cast<double>(v))
                                     : v;
    // Without an action there is no effect either, yet the signed value is still returned to the
    // caller.
    if (auto action = CreateAction(battleController, &abilityTemplate, false, instance, ability)) {
        PlayEquipmentEffect(battleController, *ability->ability, instance.GetOwnerOfSlot(*target));
        action->Init(signed_, &abilityTemplate, false, target, player, enemy, ability);
        instance.AddAction(action);
    }
    return signed_;
}

void EquipmentHandler::RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                                  const AbilityTemplate& abilityTemplate,
                                  const AbilityInstancePtr& ability, GameInstance& instance,
                                  ExecutionTime, GameUser* player, GameUser* enemy) {
    if (!target || !target->card) {
        Logger::debug(this, "Target slot info is null when trying to execute abilities.");
        return;
    }
    // The lookup covers the ability itself or a reference to it, and its result supplies the
    // amount below; with no result there is nothing to restore from and no action is made.
    const AbilityInstancePtr r = GetAbilityInstanceOrReferenceOf(ability, target, player);
    if (!r) {
        Logger::warn(this, "Ability '{0}' not found when trying to restore it by EquipmentHandler.",
                     ability ? ability->id : std::string());
        return;
    }
    if (auto action = CreateAction(battleController, &abilityTemplate, true, instance, ability)) {
        // The stored value goes in as it is: the template's sign is not applied here, and the true
        // flag marks the direction.
        action->Init(clampToInt<std::int32_t>(static_cast<double>(r->value.integer())),
                     &abilityTemplate, true, target, player, enemy, ability);
        instance.AddAction(action);
    }
}

void EquipmentHandler::PlayEquipmentEffect(BattleContext& battleController, const Ability& ability,
                                           const GameUser* owner) {
    // The effect is purely visual, so a battle without a view skips it and the rules carry on
    // unchanged.
    if (ability.specialAnimation.empty() || !owner || !battleController.battleView)
        return;
    const auto champion = owner->champion();
    if (!champion)
        return;
    for (const auto& equipment : champion->equipmentInstances) {
        if (!equipment || equipment->locked)
            continue;
        // Equipment for which the view reports no widget position is passed over, and the loop
        // goes on to the next one.
        if (const auto at = battleController.battleView->equipmentWidgetPosition(equipment->id))
            battleController.battleView->playEffectAtPosition(ability.specialAnimation, *at,
                                                              BattleViewSink::ABILITY_VFX);
    }
}

}  // namespace qm
