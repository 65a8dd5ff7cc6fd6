/*
 * Adds an amount to both the maximum and the current health of a card, then updates the card's
 * view. Init keeps the id of the card in the slot instead of the card itself, and ActionFortify
 * looks that id up when it runs, so a card that cannot be found by then is skipped. For
 * ActionReduceMaxHealth only the target is recorded here.
 */
#include "battle/flow/actions/action_fortify.h"

#include "battle/flow/actions/action_gain_strength.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionFortify::ActionFortify(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionFortify), ActionSingleTarget(controller) {}

// Without Init there is no slot to check, so playEffect keeps its default of true and a positive
// gain can be flashed.
ActionFortify::ActionFortify(BattleFlowContext* controller, std::string targetId, std::int32_t gain)
    : ActionFortify(controller) {
    target = std::move(targetId);
    amount = gain;
}

void ActionFortify::Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
                         CardSlotPtr slot, GameUser* player, GameUser* enemy,
                         AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    amount = value;
    target = cardIdOf(slot);
    // Init only clears the flag; it does not set it back to true.
    if (!flashesOnField(slot, player, enemy))
        playEffect = false;
}

void ActionFortify::Execute() {
    auto card = findTargetCard(
        CardZone::ANY, "ActionFortify", "The target card id is empty when executing ActionFortify.",
        "Card: '" + target + "' was not found when executing ActionFortify.");
    if (!card) {
        ActionFinished();
        return;
    }
    // Raising both by the same amount keeps the damage already taken: 3 of 5 with an amount of 2
    // becomes 5 of 7.
    card->maxHealth += amount;
    card->healthCurrent += amount;
    if (battleView && battleView->cardViewHasStats(card->id)) {
        // An amount of 0 or less is applied without a flash, but the number shown is still
        // refreshed.
        if (playEffect && amount > 0)
            battleView->playEffectAtCardIcon(battleController, "Generic/HealthUpgrade", card->id,
                                             CardStatIcon::HEALTH, false,
                                             BattleViewLayer::ABILITY_VFX);
        refreshHealth(battleView, *card);
    }
    ActionFinished();
}

ActionReduceMaxHealth::ActionReduceMaxHealth(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionReduceMaxHealth), ActionSingleTarget(controller) {}

void ActionReduceMaxHealth::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                 bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                                 AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    target = cardIdOf(slot);
}

}  // namespace qm
