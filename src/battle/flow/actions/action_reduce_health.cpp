/*
 * Works out the damage to one card, logs it, stores the new health and then updates the view. The
 * target comes from either the constructor or Init, and Execute looks the card up again by id when
 * it plays. The log entry is written before the health changes, and the death check comes last,
 * once the hit has been shown.
 */
#include "battle/flow/actions/action_reduce_health.h"

#include <algorithm>

#include "battle/flow/actions/action_gain_strength.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/handlers/health_handler.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionReduceHealth::ActionReduceHealth(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionReduceHealth), ActionSingleTarget(controller) {}

ActionReduceHealth::ActionReduceHealth(BattleFlowContext* controller, CardSlotPtr slot,
                                       GameUser* gameUser, std::int32_t amount, bool skipShields)
    : ActionReduceHealth(controller) {
    // The id must be read before the slot is moved away on the next line.
    target = cardIdOf(slot);
    targetSlot = std::move(slot);
    player = gameUser;
    healthToReduce = amount;
    avoidShields = skipShields;
}

void ActionReduceHealth::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                              bool restore, CardSlotPtr slot, GameUser* playerIn, GameUser* enemyIn,
                              AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, playerIn, enemyIn,
                        std::move(ability));
    healthToReduce = value;
    target = cardIdOf(slot);
    // Without a template the damage goes through the shields.
    avoidShields = abilityTemplate && abilityTemplate->avoidsShields;
}

void ActionReduceHealth::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    BattleContext* rules = rulesContextOf(battleController);
    // A card that is not in play is left alone without a word.
    auto card =
        findTargetCard(CardZone::IN_PLAY, "ActionReduceHealth",
                       "The target card id is empty when executing ActionReduceHealth.", "");
    if (!card || !rules) {
        ActionFinished();
        return;
    }

    // The subtraction is done in 64 bits so that a large amount can't overflow before the clamp at
    // 0.
    const std::int64_t health = card->healthCurrent;
    std::int64_t newHealth = health;
    std::int32_t damage = 0;
    // An invulnerable card keeps its health, but it is still logged as a target and its view can
    // still be refreshed.
    if (card->invulnerable) {
        damage = 0;
    } else if (avoidShields) {
        // Health stops at 0 while the shown number stays whole: 5 damage on a card with 3 health
        // stores 0 and shows 5.
        newHealth = std::max<std::int64_t>(health - healthToReduce, 0);
        damage = healthToReduce;
    } else {
        // The source may be null, as when the damage was made without a player.
        CardInstanceChampion* source = player ? player->champion() : nullptr;
        const HealthResult result =
            HealthHandler::InflictDamageThroughShields(source, *card, healthToReduce);
        // Only result.damage comes off the health; the number shown as the hit is the total from
        // getTotalDamage.
        newHealth = std::max<std::int64_t>(health - result.damage, 0);
        damage = result.getTotalDamage();
    }
    const auto newValue = static_cast<std::int32_t>(newHealth);

    // Damage without an ability leaves no log entry.
    if (abilityInstance)
        instance->log.addEffect(
            *rules, abilityInstance->ownerId, *card,
            newValue <= 0 ? GameLogTargetEffectType::KILLED : GameLogTargetEffectType::TARGETED);

    // SetNewHealth stands first in the condition so that it runs even without a view; the view is
    // touched only if it returns true.
    if (HealthHandler::SetNewHealth(*rules, *instance, *card, newValue, true, nullptr, false) &&
        battleView) {
        if (targetSlot && damage > 0)
            battleView->showDamageHit(damage, *targetSlot);
        refreshHealth(battleView, *card);
        if (battleView->hasCardView(card->id))
            battleView->SetShield(card->id, card->absorbCurrent);
    }

    // A card brought to 0 dies now, before the next action plays.
    if (card->healthCurrent <= 0 && instance->GetFieldSlotByCardId(card->id))
        rules->ValidateGameInstance(instance, nullptr);
    ActionFinished();
}

}  // namespace qm
