/*
 * Changes the strength of one card by adding, subtracting or replacing a value, and offers view
 * helpers that the health actions use too. Each action's Init stores the value and the id of the
 * card in the slot; Execute looks the card up by that id, changes it, refreshes the view and
 * reports completion. A card that cannot be found leads straight to completion, so the action
 * still ends.
 */
#include "battle/flow/actions/action_gain_strength.h"

#include <algorithm>

#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* BUFF_DAMAGE = "Generic/BuffDamage";

// Whether the slot is a field slot of either side: only there are changes flashed.
bool onField(const CardSlotPtr& slot, const GameUser* player, const GameUser* enemy) {
    // A null slot gives false and a null side is skipped, so either user may be missing.
    return slot && ((player && containsSlot(player->slots, slot.get())) ||
                    (enemy && containsSlot(enemy->slots, slot.get())));
}

}  // namespace

// Shows GetStrengthCurrent and not the raw strengthCurrent, so the number on the view can differ
// from the stored one.
void refreshStrength(BattleView* view, const CardInstanceAttack& card) {
    if (view && view->hasCardView(card.id))
        view->SetStrength(card.id, card.GetStrengthCurrent());
}

// Health is shown as stored on the card, so the change has to be made before this is called.
void refreshHealth(BattleView* view, const CardInstanceAttack& card) {
    if (view && view->hasCardView(card.id))
        view->SetHealth(card.id, card.healthCurrent);
}

// Opens the file-local test to the heal and fortify actions, which use it in their Init.
bool flashesOnField(const CardSlotPtr& slot, const GameUser* player, const GameUser* enemy) {
    return onField(slot, player, enemy);
}

// --- gain ----------------------------------------------------------------------------------------

ActionGainStrength::ActionGainStrength(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionGainStrength), ActionSingleTarget(controller) {}

// No slot is given here, so the flash stays on wherever the card is.
ActionGainStrength::ActionGainStrength(BattleFlowContext* controller, std::string targetId,
                                       std::int32_t gain)
    : ActionGainStrength(controller) {
    target = std::move(targetId);
    amount = gain;
}

void ActionGainStrength::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                              bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                              AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    amount = value;
    target = cardIdOf(slot);
    // Off the field the gain still counts; only its flash is dropped.
    if (!onField(slot, player, enemy))
        playEffect = false;
}

void ActionGainStrength::Execute() {
    auto card = findTargetCard(CardZone::ANY, "ActionGainStrength",
                               "The target card id is empty when executing ActionGainStrength.",
                               "Card: '" + target + "' was not found.");
    if (!card) {
        ActionFinished();
        return;
    }
    // There is no clamp: a card at -2 that gains 3 ends at 1, so an earlier loss below 0 is made
    // up first.
    card->strengthCurrent += amount;
    if (battleView && battleView->cardViewHasStats(card->id)) {
        // A gain of 0 or less refreshes the number without a flash.
        if (playEffect && amount > 0)
            battleView->playEffectAtCardIcon(battleController, BUFF_DAMAGE, card->id,
                                             CardStatIcon::ATTACK, false,
                                             BattleViewLayer::ABILITY_VFX);
        refreshStrength(battleView, *card);
    }
    ActionFinished();
}

// --- lose ----------------------------------------------------------------------------------------

ActionLoseStrength::ActionLoseStrength(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionLoseStrength), ActionSingleTarget(controller) {}

void ActionLoseStrength::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                              bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                              AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    // Kept as the size of the loss: Execute subtracts it, so a positive value lowers the strength.
    amount = value;
    target = cardIdOf(slot);
}

void ActionLoseStrength::Execute() {
    auto card =
        findTargetCard(CardZone::ANY, "ActionLoseStrength",
                       "The target card id is empty when executing ActionLoseStrength.",
                       "Card: '" + target + "' was not found when executing ActionLoseStrength.");
    if (!card) {
        ActionFinished();
        return;
    }
    // Strength may go below 0: the server keeps the same negative value.
    card->strengthCurrent -= amount;
    // No effect is played for a loss, and refreshStrength tests for the view itself, so no check
    // is needed here.
    refreshStrength(battleView, *card);
    ActionFinished();
}

// --- set -----------------------------------------------------------------------------------------

ActionSetStrength::ActionSetStrength(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionSetStrength), ActionSingleTarget(controller) {}

void ActionSetStrength::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                             bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                             AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    newStrength = value;
    target = cardIdOf(slot);
}

void ActionSetStrength::Execute() {
    auto card = findTargetCard(CardZone::ANY, "ActionSetStrength", "",
                               "Card: '" + target + "' was not found.");
    if (!card) {
        ActionFinished();
        return;
    }
    // Replaces the value instead of adding to it, so an earlier negative strength is wiped out: -2
    // set to 4 gives 4, while a request for -1 gives 0.
    card->strengthCurrent = std::max(0, newStrength);
    if (battleView && battleView->cardViewHasStats(card->id)) {
        // Unlike a gain, a set has no playEffect flag: it is flashed even if the new value is
        // lower than the old one.
        battleView->playEffectAtCardIcon(battleController, BUFF_DAMAGE, card->id,
                                         CardStatIcon::ATTACK, false, BattleViewLayer::ABILITY_VFX);
        refreshStrength(battleView, *card);
    }
    ActionFinished();
}

}  // namespace qm
