/*
 * Applies healing and damage to cards that have health, and fires the abilities that react to the
 * change. SetValue works out the new health, sending negative values through
 * InflictDamageThroughShields unless the template avoids shields, then SetNewHealth stores it. The
 * shield step changes only the target's absorb amount and reports the rest, so its caller must
 * still subtract the damage. Sums are done in 64 bits and narrowed at the end.
 */
#include "battle/rules/handlers/health_handler.h"

#include <algorithm>

#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

namespace {
std::int32_t narrow(std::int64_t v) {
    return clampToInt<std::int32_t>(static_cast<double>(v));
}
}  // namespace

std::int32_t HealthResult::getTotalDamage() const {
    // Widening before the addition prevents overflow. With 3 damage and 4 absorbed the total is 7.
    return narrow(std::int64_t{damage} + damageAbsorbed);
}

std::int32_t HealthHandler::GetValue(BattleContext& battleController, const CardSlotPtr& source,
                                     const CardSlotPtr& targetSlot,
                                     const AbilityTemplate& abilityTemplate,
                                     const AbilityInstancePtr& ability,
                                     std::optional<std::int32_t>) {
    return presetOrValue(battleController, source, targetSlot, abilityTemplate, ability);
}

std::int32_t HealthHandler::SetValue(BattleContext& battleController, const CardSlotPtr& source,
                                     const CardSlotPtr& targetSlot,
                                     const AbilityTemplate& abilityTemplate,
                                     const AbilityInstancePtr& ability,
                                     std::optional<std::int32_t>) {
    // A card of a kind without health fails the cast, and the method returns -1 with nothing
    // changed.
    auto* target = targetSlot ? dynamic_cast<CardInstanceAttack*>(targetSlot->card.get()) : nullptr;
    if (!target || !battleController.gameInstance)
        return -1;
    const std::int32_t v =
        presetOrValue(battleController, source, targetSlot, abilityTemplate, ability);
    std::int64_t health = target->healthCurrent;
    std::int32_t shown = 0;
    // Healing stops at the maximum: 8 of 10 plus 5 gives 10. The number shown stays 0 in this
    // branch.
    if (abilityTemplate.sign != Sign::NEGATIVE) {
        health = std::min<std::int64_t>(target->maxHealth, health + v);
    } else if (!abilityTemplate.avoidsShields) {
        // The null source means the dangerous and lethal doublings do not apply here. The health
        // may drop below zero at this point; SetNewHealth raises it to 0.
        const HealthResult r = InflictDamageThroughShields(nullptr, *target, v);
        health -= r.damage;
        shown = r.getTotalDamage();
    } else if (!target->invulnerable) {
        health = std::max<std::int64_t>(0, health - v);
        shown = v;
    }
    GameInstance& instance = *battleController.gameInstance;
    // Passing true for damage is harmless when healing, since SetNewHealth also requires the
    // health to have fallen. With no command list, the triggers are inserted into the battle
    // directly.
    SetNewHealth(battleController, instance, *target, narrow(health), true, nullptr, false);
    instance.log.addEffect(
        battleController, ability->ownerId, *target,
        health <= 0 ? GameLogTargetEffectType::KILLED : GameLogTargetEffectType::TARGETED);
    if (battleController.battleView)
        battleController.battleView->showDamageHit(shown, *targetSlot);
    return 0;
}

// The order of steps decides the result: block, double, halve, absorb, mitigate. Take 5 damage
// from a dangerous source to a giant champion with absorb 2 and mitigate 1: doubled to 10, halved
// to 5, 2 absorbed leaves 3, mitigated to 2. The result holds damage 2 and damageAbsorbed 2.
HealthResult HealthHandler::InflictDamageThroughShields(const CardInstanceAttack* source,
                                                        CardInstanceAttack& target,
                                                        std::int32_t damage) {
    HealthResult result;
    // Either flag stops all damage before the shield is touched, so absorb is not used up.
    if (target.protect || target.invulnerable) {
        result.protect = target.protect;
        result.invulnerable = target.invulnerable;
        return result;
    }
    std::int64_t d = damage;
    // A card that damages itself gets no doubling.
    if (source && source != &target) {
        if (source->dangerous && target.AffiliatesTo(AffiliationObject::CHAMPION))
            d *= 2;
        if (source->lethal && target.AffiliatesTo(AffiliationObject::ALLY))
            d *= 2;
    }
    // Halving rounds up, so 5 becomes 3 and 1 stays 1.
    if (target.giant)
        d = (d % 2 != 0 ? d + 1 : d) / 2;
    if (target.absorbCurrent >= 1) {
        // A positive rest is shield left over; a negative one is damage that got through. Absorb 5
        // against 3 leaves a shield of 2 and no damage; absorb 2 against 5 leaves no shield and 3
        // damage.
        const std::int64_t rest = std::int64_t{target.absorbCurrent} - d;
        target.setCurrentShieldAbsorb(narrow(std::max<std::int64_t>(0, rest)));
        const std::int64_t left = rest > 0 ? 0 : -rest;
        result.absorb = true;
        result.damageAbsorbed = narrow(d - left);
        d = left;
    }
    // When the shield has taken everything, mitigation is skipped and its flag stays false.
    if (d > 0 && target.mitigateCurrent >= 1) {
        d = std::max<std::int64_t>(d - target.mitigateCurrent, 0);
        result.mitigate = true;
    }
    result.damage = narrow(d);
    return result;
}

// Returns false only when death protection stopped the change; the health and the maximum are then
// as before.
bool HealthHandler::SetNewHealth(BattleContext& battleController, GameInstance& instance,
                                 CardInstanceAttack& card, std::int32_t newHealth, bool isDamage,
                                 CommandList* commands, bool setMaxHealth) {
    // Protection applies only to a card still above 0, and it cancels the whole change instead of
    // leaving the card at 1.
    if (card.deathProtected && newHealth <= 0 && card.healthCurrent > 0) {
        Logger::debug("HealthHandler", "{0} is protected from death, damage is prevented!",
                      card.ToString());
        GameUser* owner = instance.GetCardOwner(card.id);
        GameUser* opponent = owner ? instance.GetEnemy(owner) : nullptr;
        if (owner)
            AbilityLifeCycleController::RunAbilitiesIn(
                battleController, ExecutionTime::CHAMPION_DEATH_PROTECTED, instance, owner,
                opponent, nullptr, true, commands);
        return false;
    }
    // The old values are kept because both fields may be overwritten before the comparisons below.
    const std::int32_t oldHealth = card.healthCurrent;
    const std::int32_t oldMax = card.maxHealth;
    if (newHealth < 0)
        newHealth = 0;
    // The maximum must change before the clamp that follows: raising a 10/10 card to 15 would
    // otherwise be cut back to 10.
    if (setMaxHealth)
        card.maxHealth = newHealth;
    newHealth = std::max(0, std::min(newHealth, card.maxHealth));
    const bool decreased = isDamage && newHealth < oldHealth;
    card.healthCurrent = newHealth;

    // Fires only when the card crosses between full and not full. From 10/10 to 7/10 it becomes
    // damaged, from 7/10 to 10/10 healed, while 7 to 5 fires nothing. A card at 0 gets neither
    // trigger.
    if (newHealth >= 1 && (oldHealth == oldMax) != (newHealth == card.maxHealth)) {
        if (CardSlotPtr slot = instance.getSlotInPlayOrHandByCardId(card.id)) {
            CommandPtr trigger = battleController.RunCardSlotAbilitiesCommand(
                newHealth == card.maxHealth ? ExecutionTime::BECOME_HEALED
                                            : ExecutionTime::BECOME_DAMAGED,
                &instance, slot);
            if (commands)
                commands->push_back(trigger);
            else
                battleController.InsertCommand(trigger, &instance);
        }
    }
    // Reactions to damage need an ally whose stored health really fell, so a fully absorbed hit
    // starts none of them.
    if (decreased && card.isAlly()) {
        GameUser* owner = instance.GetCardOwner(card.id);
        GameUser* opponent = owner ? instance.GetEnemy(owner) : nullptr;
        if (owner && instance.ExecutionTimeExistsInPlay(ExecutionTime::OTHER_CARD_TOOK_DAMAGE)) {
            std::vector<std::string> others = instance.getCardIdsInPlay();
            // The damaged card is taken off the list so that it does not react as another card to
            // its own damage. Both sides share the list, and the owner's side runs first.
            std::erase(others, card.id);
            AbilityLifeCycleController::RunAbilitiesIn(
                battleController, ExecutionTime::OTHER_CARD_TOOK_DAMAGE, instance, owner, opponent,
                &others, true, commands);
            AbilityLifeCycleController::RunAbilitiesIn(
                battleController, ExecutionTime::OTHER_CARD_TOOK_DAMAGE, instance, opponent, owner,
                &others, true, commands);
        }
        if (owner)
            for (const auto& slot : owner->slots)
                if (slot && slot->card && slot->card->id == card.id) {
                    // This trigger is for the damaged card itself and needs it to be in one of its
                    // owner's slots; the search ends at the first match.
                    battleController.InsertCommand(
                        battleController.RunCardSlotAbilitiesCommand(
                            ExecutionTime::AFTER_ATTACK_OR_DAMAGE_TAKEN, &instance, slot),
                        &instance);
                    break;
                }
    }
    return true;
}

}  // namespace qm
