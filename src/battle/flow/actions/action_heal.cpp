/*
 * Changes a card's current health through HealthHandler, either by an amount or to a fixed value,
 * and then shows the outcome. Init keeps the value and the card id; Execute looks up the card and
 * the rules context and finishes without a change if one of them is missing. The actions leave the
 * new health to the handler and read it back from the card for the view.
 */
#include "battle/flow/actions/action_heal.h"

#include "battle/flow/actions/action_gain_strength.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/handlers/health_handler.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* HEALTH_UPGRADE = "Generic/HealthUpgrade";

// Uses the view without a null check, so callers have to test battleView first, as both do.
void flashHealth(BattleView* view, BattleFlowContext* controller, const std::string& cardId) {
    view->playEffectAtCardIcon(controller, HEALTH_UPGRADE, cardId, CardStatIcon::HEALTH, false,
                               BattleViewLayer::ABILITY_VFX);
}

}  // namespace

// --- heal ----------------------------------------------------------------------------------------

ActionHeal::ActionHeal(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionHeal), ActionSingleTarget(controller) {}

void ActionHeal::Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
                      CardSlotPtr slot, GameUser* player, GameUser* enemy,
                      AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    amount = value;
    target = cardIdOf(slot);
    if (!flashesOnField(slot, player, enemy))
        playEffect = false;
}

void ActionHeal::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    BattleContext* rules = rulesContextOf(battleController);
    auto card = findTargetCard(CardZone::ANY, "ActionHeal", "The target card id is empty",
                               "Card: '" + target + "' was not found when executing ActionHeal.");
    if (!card || !rules) {
        ActionFinished();
        return;
    }
    // The new total is passed, not the difference: health 3 with an amount of 4 asks for 7. No
    // limit is applied here before the handler gets it.
    HealthHandler::SetNewHealth(*rules, *instance, *card, card->healthCurrent + amount, false,
                                nullptr, false);
    if (battleView && battleView->cardViewHasStats(card->id)) {
        if (playEffect)
            flashHealth(battleView, battleController, card->id);
        // Reads the health from the card again, so the view shows what the handler left there and
        // not the total asked for.
        refreshHealth(battleView, *card);
    }
    ActionFinished();
}

// --- set health ----------------------------------------------------------------------------------

ActionSetHealth::ActionSetHealth(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionSetHealth), ActionSingleTarget(controller) {}

void ActionSetHealth::Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
                           CardSlotPtr slot, GameUser* player, GameUser* enemy,
                           AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    newHealth = value;
    target = cardIdOf(slot);
}

void ActionSetHealth::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    BattleContext* rules = rulesContextOf(battleController);
    // The search covers only cards in play, whereas a heal looks in any zone.
    auto card = findTargetCard(CardZone::IN_PLAY, "ActionSetHealth", "",
                               "Card: '" + target + "' was not found.");
    if (!card || !rules) {
        ActionFinished();
        return;
    }
    // The value replaces the old health, and the last argument is true where the heal passes
    // false, so the two calls are not interchangeable.
    HealthHandler::SetNewHealth(*rules, *instance, *card, newHealth, false, nullptr, true);
    if (battleView && battleView->cardViewHasStats(card->id)) {
        // Played whether the health went up or down, as this action has no playEffect flag.
        flashHealth(battleView, battleController, card->id);
        refreshHealth(battleView, *card);
    }
    ActionFinished();
}

}  // namespace qm
