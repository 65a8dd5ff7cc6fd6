/*
 * Switches the abilities attached to a card off and on again, or cleanses the card, depending on
 * the property the template names. A cleanse first zeroes the shield and mitigation, then walks
 * the attached abilities and sends the pending ones back to their own handlers for the undo. Only
 * the disabling has an undo here; restoring a cleanse does nothing.
 */
#include "battle/rules/handlers/attached_property_ability_handler.h"

#include "battle/rules/state/fighting_cards.h"
#include "core/services/logger.h"

namespace qm {

namespace {

void setDisabled(CardInstance& card, bool disabled) {
    for (const auto& held : card.attachedAbilities)
        if (held)
            held->disabled = disabled;
}

}  // namespace

HandlerResult AttachedPropertyAbilityHandler::RunAbilityIn(
    BattleContext& battleController, const CardSlotPtr&, const CardSlotPtr& target,
    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr&, GameInstance& instance,
    ExecutionTime time, GameUser* player, GameUser* enemy) {
    if (!target || !target->card)
        return {};
    if (abilityTemplate.property == CLEANSE) {
        CleanseTarget(target);
        // One pass: a second one would undo the not-yet-run effects twice.
        CleanseGameUser(battleController, target, instance, time, player, enemy);
    } else if (abilityTemplate.property == DISABLE_SPECIAL_ABILITY) {
        // The flag goes on the abilities attached at this moment; one attached later is not
        // touched by this run.
        setDisabled(*target->card, true);
    }
    return std::int32_t{0};
}

void AttachedPropertyAbilityHandler::RunRestore(BattleContext&, const CardSlotPtr& target,
                                                const AbilityTemplate& abilityTemplate,
                                                const AbilityInstancePtr&, GameInstance&,
                                                ExecutionTime, GameUser*, GameUser*) {
    if (target && target->card && abilityTemplate.property == DISABLE_SPECIAL_ABILITY)
        setDisabled(*target->card, false);
}

void AttachedPropertyAbilityHandler::CleanseTarget(const CardSlotPtr& target) {
    // A card that is not an attack card casts to null and is left alone, as is an empty slot.
    auto* fighter = target ? dynamic_cast<CardInstanceAttack*>(target->card.get()) : nullptr;
    if (!fighter)
        return;
    fighter->setCurrentShieldAbsorb(0);
    fighter->mitigateCurrent = 0;
}

void AttachedPropertyAbilityHandler::CleanseGameUser(BattleContext& battleController,
                                                     const CardSlotPtr& target,
                                                     GameInstance& instance, ExecutionTime time,
                                                     GameUser* player, GameUser* enemy) {
    if (!target || !target->card)
        return;
    // Holds the card itself, so the removals at the end still reach it if an undo changes what the
    // slot contains.
    CardInstancePtr card = target->card;
    std::vector<AbilityInstancePtr> executed;
    // A copy: an undo may change the card's list.
    const auto attached = card->attachedAbilities;
    for (const auto& held : attached) {
        if (!held || !held->attached || !held->ability)
            continue;
        // Collected now and removed after the loop. With one executed and two pending abilities,
        // two undos run first and then one removal.
        if (held->IsAlreadyExecuted()) {
            executed.push_back(held);
            continue;
        }
        const AbilityTemplate* t =
            AbilityTemplateFactory::GetTemplateByName(held->ability->templateName);
        AbilityHandler* handler = t ? AbilityHandlerResolver::GetHandler(t->handlerType) : nullptr;
        // Without a template or a handler there is no undo to run, so the ability stays attached
        // and the rest of the list still gets its turn.
        if (!handler) {
            Logger::warn("AttachedPropertyAbilityHandler", "No handler to restore {0}",
                         held->ToString());
            continue;
        }
        handler->RunRestore(battleController, target, *t, held, instance, time, player, enemy);
    }
    for (const auto& held : executed)
        card->RemoveAttachedAbility(held.get());
}

}  // namespace qm
