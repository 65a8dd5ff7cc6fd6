/*
 * Chooses the slot an attack lands on and queues the attack action for it. The choice goes from
 * special to general: a corrupted attacker turns on its own side, a stealthy or flying one goes
 * through the redirect, and any other hits the facing card, else a blocker, else the champion. The
 * helpers hand back null for "no such slot", and the callers turn that into a champion slot, so
 * the order of the checks is the targeting rule itself.
 */
#include "battle/rules/handlers/attack_handler.h"

#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/target.h"
#include "core/services/logger.h"

namespace qm {

namespace {

const CardInstanceAttack* fighterIn(const CardSlotPtr& slot) {
    return slot && slot->card ? slot->card->asAttackCard() : nullptr;
}

bool isAllyIn(const CardSlotPtr& slot) {
    return slot && slot->card && slot->card->isAlly();
}

CardSlotPtr slotAt(const GameUser& side, int index) {
    // The negative test has to come first: cast to an unsigned size, -1 would become a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= side.slots.size())
        return nullptr;
    return side.slots[static_cast<std::size_t>(index)];
}

}  // namespace

HandlerResult AttackHandler::RunAbilityIn(BattleContext& battleController, const CardSlotPtr&,
                                          const CardSlotPtr& target, const AbilityTemplate&,
                                          const AbilityInstancePtr&, GameInstance& instance,
                                          ExecutionTime, GameUser* player, GameUser* enemy) {
    if (!target || !target->card) {
        Logger::debug(this, "Target slot info is null when trying to execute abilities.");
        return {};
    }
    GameUser* attacker = instance.GetUserOfTurn();
    GameUser* defender = instance.GetEnemyOfTurn();
    auto action = battleController.createAttackAction();
    if (!action)
        return {};
    action->attacker = player;
    action->defender = enemy;
    action->attackerSlotIndex = target->slot;
    // The defending slot is fixed here, when the action is queued, from the board as it stands
    // now.
    action->defenderSlot = GetDefenderForSlot(battleController, attacker, defender, target->slot);
    action->freeAttack = false;
    instance.AddAction(action);
    return std::int32_t{0};
}

// Example for index 2: the facing card has 0 health, so it cannot be attacked; if slot 0 holds a
// living, unstealthy ally with the blocker flag, slot 0 is hit, otherwise the champion.
CardSlotPtr AttackHandler::GetDefenderForSlot(BattleContext& battleController, GameUser* attacker,
                                              GameUser* defender, int slotIndex) {
    if (!attacker || !defender)
        return nullptr;
    const CardSlotPtr a = slotAt(*attacker, slotIndex);
    const CardSlotPtr d = slotAt(*defender, slotIndex);
    const CardInstanceAttack* card = fighterIn(a);
    // An index outside either side's slots, or an attacker slot without an attack card, ends at
    // the defender's champion. A facing slot that exists but is empty passes on to the checks
    // below.
    if (!a || !d || !card)
        return defender->GetChampionSlot();
    // Tested before stealth and flight, so a corrupted flyer still strikes its own side. With no
    // other ally to hit, its own champion takes the attack.
    if (card->HasCorruptActive()) {
        if (CardSlotPtr own = GetCorruptTarget(battleController, attacker, *card))
            return own;
        return attacker->GetChampionSlot();
    }
    if (card->stealth || card->flight)
        return ResolveRedirect(nullptr, attacker, defender, slotIndex, *card);
    if (canBeAttacked(d->card.get(), true))
        return d;
    if (CardSlotPtr blocker = FindBlocker(defender))
        return blocker;
    return defender->GetChampionSlot();
}

CardSlotPtr AttackHandler::GetCorruptTarget(BattleContext& battleController, GameUser* attacker,
                                            const CardInstance& attackerCard) {
    if (!attacker)
        return nullptr;
    std::vector<CardSlotPtr> candidates;
    // Stealth is ignored here, so a stealthy ally can be picked too. The attacker is left out by
    // card id.
    for (const auto& slot : attacker->slots)
        if (isAllyIn(slot) && slot->card->id != attackerCard.id &&
            canBeAttacked(slot->card.get(), false))
            candidates.push_back(slot);
    if (candidates.empty() || !battleController.rng)
        return nullptr;
    const CardSlotPtr* pick = battleController.rng->randomItem(&candidates);
    // The pick points into the local list, so the slot is copied out before the list goes away.
    return pick ? *pick : nullptr;
}

CardSlotPtr AttackHandler::ResolveRedirect(GameInstance*, GameUser*, GameUser* defender,
                                           int slotIndex, const CardInstanceAttack& attackerCard) {
    if (!defender)
        return nullptr;
    // The facing card is tried first and needs no blocker flag here; the flag counts only in the
    // search below.
    if (attackerCard.flight || attackerCard.stealth) {
        const CardSlotPtr facing = slotAt(*defender, slotIndex);
        if (facing && facing->card && isValidBlocker(attackerCard, facing))
            return facing;
    }
    if (CardSlotPtr blocker = GetSuitableBlockerForRedirect(defender, attackerCard))
        return blocker;
    return defender->GetChampionSlot();
}

bool AttackHandler::canBeAttacked(const CardInstance* card, bool considerStealth) {
    const CardInstanceAttack* fighter = card ? card->asAttackCard() : nullptr;
    if (!fighter)
        return false;
    // Health and the dead flag are both checked, so a card marked dead is out even with health
    // left. Stealth protects only when the caller asks for it.
    return fighter->healthCurrent > 0 && !fighter->dead && !(considerStealth && fighter->stealth);
}

CardSlotPtr AttackHandler::FindBlocker(GameUser* defender) {
    if (!defender)
        return nullptr;
    // The first match in slot order wins. The blocker flag is read last because canBeAttacked has
    // by then proved that the slot holds an attack card.
    for (const auto& slot : defender->slots)
        if (isAllyIn(slot) && canBeAttacked(slot->card.get(), true) && fighterIn(slot)->blocker)
            return slot;
    return nullptr;
}

bool AttackHandler::isValidBlocker(const CardInstanceAttack& attackerCard,
                                   const CardSlotPtr& blocker) {
    if (!blocker || !blocker->card || blocker->card.get() == &attackerCard)
        return false;
    const std::string& spec = blocker->card->specification;
    // A specification that matches the condition rules the card out. An attacker with both stealth
    // and flight applies both tests, so matching either one is enough to fail; an attacker with
    // neither accepts any card but itself.
    if (attackerCard.stealth &&
        SpecificationCondition::stealthCondition().IsValidSpecification(spec))
        return false;
    if (attackerCard.flight && SpecificationCondition::flightCondition().IsValidSpecification(spec))
        return false;
    return true;
}

CardSlotPtr AttackHandler::GetSuitableBlockerForRedirect(GameUser* defender,
                                                         const CardInstanceAttack& attackerCard) {
    // The list is built from the blocker flag alone, so dead and stealthy blockers are filtered
    // out here.
    for (const auto& slot : GetAllBlockers(defender))
        if (isValidBlocker(attackerCard, slot) && canBeAttacked(slot->card.get(), true))
            return slot;
    return nullptr;
}

std::vector<CardSlotPtr> AttackHandler::GetAllBlockers(GameUser* defender) {
    std::vector<CardSlotPtr> out;
    if (!defender)
        return out;
    for (const auto& slot : defender->slots)
        if (isAllyIn(slot) && fighterIn(slot)->blocker)
            out.push_back(slot);
    return out;
}

}  // namespace qm
