/*
 * Changes a named field of a card when an ability runs and puts it back when the ability ends. A
 * run first asks GetValue for the number to report, then creates an action; SetValue writes the
 * field here if that action does not update the data itself. The base handler adds or subtracts
 * and undoes a step by its opposite, while the fixed handler overwrites the field and undoes by
 * writing the recorded value back. Fields are reached through CardField by the template's property
 * name, and a failed step reports -1. Both undo paths take their number from the ability
 * instance's recorded value.
 */
#include "battle/rules/handlers/property_ability_handler.h"

#include <algorithm>

#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/handlers/card_field.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

// Sums are made in 64 bits so that adding two 32-bit numbers cannot overflow, and are brought back
// to 32 bits here, at the end.
std::int32_t narrow(std::int64_t v) {
    return clampToInt<std::int32_t>(static_cast<double>(v));
}

std::int32_t recordedValue(const AbilityInstance& r) {
    return narrow(r.value.integer());
}

// The warning for a field the handlers cannot change; -1, the value of a failed step.
std::int32_t unusable(const CardField& field, const AbilityTemplate& abilityTemplate,
                      std::string_view notFound, bool debugOnly = false) {
    // The level is picked at each call because the fixed handler reports some unusable fields as
    // debug output and the others as warnings.
    const auto log = [debugOnly](std::string_view text, auto&&... args) {
        if (debugOnly)
            Logger::debug("PropertyAbilityHandler", text, args...);
        else
            Logger::warn("PropertyAbilityHandler", text, args...);
    };
    // A missing property and one of an unsupported type get different texts; the caller supplies
    // the first, which names the step that failed.
    if (field.kind == CardField::Missing)
        log(notFound, abilityTemplate.property);
    else
        log("The property '{0}' has unsupported type: {1}", abilityTemplate.property,
            field.typeName);
    return -1;
}

constexpr std::string_view NOT_FOUND_ON_ASSIGN =
    "The property '{0}' was not found when trying to assign value in PropertyAbilityHandler.";
constexpr std::string_view NOT_OBTAINED = "The value of the property '{0}' could not be obtained.";

// The fixed-property handler's checks of a target slot and template, then the field.
std::optional<CardField> fixedField(const CardSlotPtr& targetSlot,
                                    const AbilityTemplate& abilityTemplate) {
    if (!targetSlot || !targetSlot->card) {
        Logger::debug("FixedPropertyAbilityHandler",
                      "Target slot info is null when trying to execute abilities.");
        return std::nullopt;
    }
    if (abilityTemplate.property.empty()) {
        Logger::debug("FixedPropertyAbilityHandler",
                      "Ability template info is invalid when trying to execute abilities.");
        return std::nullopt;
    }
    // The field returned may still be missing or of an unsupported type, so callers need a default
    // branch besides the check for none.
    return CardField::of(*targetSlot->card, abilityTemplate.property);
}

}  // namespace

// A predefined value in the template wins over the ability's own calculation. Without one the
// ability is dereferenced, so it must not be null.
std::int32_t PropertyAbilityHandler::presetOrValue(BattleContext& battleController,
                                                   const CardSlotPtr& source,
                                                   const CardSlotPtr& targetSlot,
                                                   const AbilityTemplate& abilityTemplate,
                                                   const AbilityInstancePtr& ability) {
    if (abilityTemplate.hasPredefinedValue())
        return abilityTemplate.predefinedValue;
    return AbilityValues::CalculateAbilityCurrentValue(*ability, battleController, source,
                                                       targetSlot);
}

HandlerResult PropertyAbilityHandler::RunAbilityIn(
    BattleContext& battleController, const CardSlotPtr& source, const CardSlotPtr& target,
    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
    GameInstance& instance, ExecutionTime, GameUser* player, GameUser* enemy) {
    if (!target) {
        Logger::debug(
            this, "Target slot info is null when trying to execute abilities. GameUser player: {0}",
            championName(player));
        return {};
    }
    if (!target->card) {
        Logger::warn(this,
                     "Target card in slot {0} is null when trying to execute abilities, player: ",
                     target->slot, championName(player));
        return {};
    }
    // This has to come before SetValue: the result depends on what the field holds now. With a
    // field at 8, a gain of 5 and a cap of 10 it is 2; once the field had been raised to 10 it
    // would be 0.
    const std::int32_t value = GetValue(battleController, source, target, abilityTemplate, ability,
                                        abilityTemplate.maxValue);
    if (auto action = CreateAction(battleController, &abilityTemplate, false, instance, ability)) {
        // An action that updates the data makes the change itself, so writing the field here as
        // well would apply it twice.
        if (!action->IsDataUpdater())
            SetValue(battleController, source, target, abilityTemplate, ability,
                     abilityTemplate.maxValue);
        action->Init(value, &abilityTemplate, false, target, player, enemy, ability);
        instance.AddAction(action);
    }
    // The value is returned even when no action was created, in which case the field has not been
    // touched.
    return value;
}

// Predicts the change without writing the field. Its integer branch follows the floor and cap that
// SetValue applies, so a change to one usually needs the same change in the other.
std::int32_t PropertyAbilityHandler::GetValue(BattleContext& battleController,
                                              const CardSlotPtr& source,
                                              const CardSlotPtr& targetSlot,
                                              const AbilityTemplate& abilityTemplate,
                                              const AbilityInstancePtr& ability,
                                              std::optional<std::int32_t> maxValueNumber) {
    if (!targetSlot || !targetSlot->card || abilityTemplate.property.empty())
        return -1;
    const CardField field = CardField::of(*targetSlot->card, abilityTemplate.property);
    switch (field.kind) {
        case CardField::Int: {
            const std::int64_t v =
                presetOrValue(battleController, source, targetSlot, abilityTemplate, ability);
            // A template that does not accumulate reports its plain value; the cap plays no part.
            if (!abilityTemplate.accumulate)
                return narrow(v);
            const std::int64_t current = field.intValue();
            const std::int64_t n =
                abilityTemplate.sign == Sign::NEGATIVE ? current - v : current + v;
            // A loss larger than the field is cut to what is there: with 3 left and a loss of 5, n
            // is -2 and the result is 3.
            if (n < 0)
                return narrow(n + v);
            // The cap limits the new total, not the step. A gain of 5 on 8 with a cap of 10
            // reports 2, and a field already above its cap gives a negative step.
            if (maxValueNumber)
                return narrow(std::min<std::int64_t>(*maxValueNumber, n) - current);
            return narrow(v);
        }
        case CardField::Bool:
            // For a flag the answer is its present state, not the one about to be set, which gives
            // the caller the state before the change.
            return field.boolValue() ? 1 : 0;
        default:
            return unusable(field, abilityTemplate, NOT_FOUND_ON_ASSIGN);
    }
}

std::int32_t PropertyAbilityHandler::SetValue(BattleContext& battleController,
                                              const CardSlotPtr& source,
                                              const CardSlotPtr& targetSlot,
                                              const AbilityTemplate& abilityTemplate,
                                              const AbilityInstancePtr& ability,
                                              std::optional<std::int32_t> maxValueNumber) {
    if (!targetSlot || !targetSlot->card || abilityTemplate.property.empty())
        return -1;
    CardInstance& card = *targetSlot->card;
    const CardField field = CardField::of(card, abilityTemplate.property);
    switch (field.kind) {
        case CardField::Int: {
            const std::int64_t v =
                presetOrValue(battleController, source, targetSlot, abilityTemplate, ability);
            // Without accumulation a negative sign stores the negated value, yet the result stays
            // positive: a value of 4 writes -4 and returns 4.
            std::int64_t n = abilityTemplate.sign == Sign::NEGATIVE ? -v : v;
            std::int64_t result = v;
            if (abilityTemplate.accumulate) {
                const std::int64_t current = field.intValue();
                n += current;
                // The field never goes below zero when accumulating. Taking 5 from 3 gives n = -2,
                // so 3 is returned and 0 is stored; the result must be worked out before n is
                // reset.
                if (n < 0) {
                    result = v + n;  // what could really be taken
                    n = 0;
                } else {
                    // The cap is applied before the step is measured, so a gain of 5 on 8 with a
                    // cap of 10 stores 10 and returns 2.
                    if (maxValueNumber)
                        n = std::min<std::int64_t>(*maxValueNumber, n);
                    result = n - current;
                }
            }
            Logger::debug(this, "Setting value {0} to field {1} on card {2}", n,
                          abilityTemplate.property, card.ToString());
            field.setInt(n);
            return narrow(result);
        }
        case CardField::Bool: {
            // The old state is read first because it is the return value, and the next statement
            // overwrites it.
            const bool previous = field.boolValue();
            // The flag comes from the ability's calculated value, any nonzero number meaning true;
            // the template's sign and predefined value are not consulted.
            field.setBool(AbilityValues::CalculateAbilityCurrentValue(*ability, battleController,
                                                                      source, targetSlot) != 0);
            return previous ? 1 : 0;
        }
        default:
            return unusable(field, abilityTemplate, NOT_FOUND_ON_ASSIGN);
    }
}

void PropertyAbilityHandler::RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                                        const AbilityTemplate& abilityTemplate,
                                        const AbilityInstancePtr& ability, GameInstance& instance,
                                        ExecutionTime, GameUser* player, GameUser* enemy) {
    if (!target || !target->card) {
        Logger::debug(this, "Target slot info is null when trying to execute abilities.");
        return;
    }
    // The recorded number may sit on another instance than the one passed in, so the lookup has to
    // succeed before anything is undone.
    const AbilityInstancePtr r = GetAbilityInstanceOrReferenceOf(ability, target, player);
    if (!r) {
        Logger::warn(this,
                     "Ability '{0}' not found in slot {1} when trying to restore it by "
                     "PropertyAbilityHandler.",
                     ability->ToString(), target->ToString());
        return;
    }
    // The undo uses the recorded number, not a new calculation, since the ability's value may have
    // changed since the run.
    const std::int32_t restoreValue = recordedValue(*r);
    Sign restoreSign = abilityTemplate.sign;
    // An accumulated step is reversed by flipping its sign: a recorded gain of 2 is undone by
    // subtracting 2. Otherwise the sign stays and the recorded number is copied onto the ability
    // passed in, before CreateAction and Init receive that ability.
    if (abilityTemplate.accumulate)
        restoreSign = abilityTemplate.sign == Sign::NEGATIVE ? Sign::POSITIVE : Sign::NEGATIVE;
    else
        ability->value.value = std::int64_t{restoreValue};
    auto action = CreateAction(battleController, &abilityTemplate, true, instance, ability);
    if (!action)
        return;
    // An action that updates the data carries the undo and is added to the instance. Any other
    // action is dropped after this question, and the field is written directly below.
    if (action->IsDataUpdater()) {
        action->Init(restoreValue, &abilityTemplate, true, target, player, enemy, ability);
        instance.AddAction(action);
        return;
    }
    Logger::debug(
        this, "Running Restore on card {0}, currentSign + {1}, property = {2}, restoreValue = {3}",
        target->ToString(), enumName(restoreSign), abilityTemplate.property, restoreValue);
    SetRestoreValue(abilityTemplate, target, restoreValue, restoreSign);
}

// Applies the undo to the field itself. Integers move by the value with neither the floor nor the
// cap of SetValue: 7 with a value of 2 becomes 5 for a negative sign and 9 otherwise. Flags ignore
// the sign and take the value as their state.
void PropertyAbilityHandler::SetRestoreValue(const AbilityTemplate& abilityTemplate,
                                             const CardSlotPtr& targetSlot, std::int32_t value,
                                             Sign sign) {
    if (!targetSlot || !targetSlot->card)
        return;
    const CardField field = CardField::of(*targetSlot->card, abilityTemplate.property);
    switch (field.kind) {
        case CardField::Int:
            field.setInt(sign == Sign::NEGATIVE ? field.intValue() - value
                                                : field.intValue() + value);
            return;
        case CardField::Bool:
            field.setBool(value != 0);
            return;
        default:
            unusable(field, abilityTemplate,
                     "The property '{0}' was not found when trying to restore the value in "
                     "PropertyAbilityHandler.");
    }
}

// Reports what the field holds now, not what the ability will write. In the inherited RunAbilityIn
// this runs before SetValue, so the action and the return value carry the state from before the
// change.
std::int32_t FixedPropertyAbilityHandler::GetValue(BattleContext&, const CardSlotPtr&,
                                                   const CardSlotPtr& targetSlot,
                                                   const AbilityTemplate& abilityTemplate,
                                                   const AbilityInstancePtr&,
                                                   std::optional<std::int32_t>) {
    const auto field = fixedField(targetSlot, abilityTemplate);
    if (!field)
        return -1;
    switch (field->kind) {
        case CardField::Int:
            return narrow(field->intValue());
        case CardField::Bool:
            return field->boolValue() ? 1 : 0;
        default:
            return unusable(*field, abilityTemplate, NOT_OBTAINED);
    }
}

std::int32_t FixedPropertyAbilityHandler::SetValue(BattleContext& battleController,
                                                   const CardSlotPtr& source,
                                                   const CardSlotPtr& targetSlot,
                                                   const AbilityTemplate& abilityTemplate,
                                                   const AbilityInstancePtr& ability,
                                                   std::optional<std::int32_t>) {
    const auto field = fixedField(targetSlot, abilityTemplate);
    if (!field)
        return -1;
    // The new value replaces the old one outright: no sign, accumulation or cap is applied.
    const std::int32_t next =
        presetOrValue(battleController, source, targetSlot, abilityTemplate, ability);
    switch (field->kind) {
        case CardField::Int: {
            // The previous content is the result, so it is saved before the field is overwritten.
            const std::int32_t previous = narrow(field->intValue());
            field->setInt(next);
            return previous;
        }
        case CardField::Bool: {
            const bool previous = field->boolValue();
            field->setBool(next != 0);
            // Clearing a flag with an ability that cannot be restored also detaches by template
            // from the target. A restorable ability, or one that sets the flag, leaves attachments
            // alone.
            if (next == 0 && !ability->ableToRestore)
                DetachAbility(abilityTemplate, targetSlot);
            return previous ? 1 : 0;
        }
        default:
            return unusable(*field, abilityTemplate, NOT_OBTAINED, true);
    }
}

void FixedPropertyAbilityHandler::RunRestore(BattleContext& battleController,
                                             const CardSlotPtr& target,
                                             const AbilityTemplate& abilityTemplate,
                                             const AbilityInstancePtr& ability,
                                             GameInstance& instance, ExecutionTime,
                                             GameUser* player, GameUser* enemy) {
    const auto field = fixedField(target, abilityTemplate);
    if (!field)
        return;
    const AbilityInstancePtr r = GetAbilityInstanceOrReferenceOf(ability, target, player);
    if (!r) {
        Logger::debug(
            this,
            "Ability '{0}' not found when trying to restore it by FixedPropertyAbilityHandler.",
            ability->id);
        return;
    }
    // This must come before the recorded value is read, because it can move that value to another
    // copy and leave a marker in its place.
    fixRestorationValues(*target->card, *r);
    const std::int32_t restoreValue = recordedValue(*r);
    auto action = CreateAction(battleController, &abilityTemplate, true, instance, ability);
    if (!action)
        return;
    if (action->IsDataUpdater()) {
        instance.AddAction(action);
        action->Init(restoreValue, &abilityTemplate, true, target, player, enemy, ability);
        return;
    }
    // Unlike the base handler's undo, this one writes the recorded value over the field instead of
    // adding or subtracting it.
    switch (field->kind) {
        case CardField::Int:
            field->setInt(restoreValue);
            return;
        case CardField::Bool:
            field->setBool(restoreValue != 0);
            return;
        default:
            unusable(*field, abilityTemplate, "The property value for '{0}' could not be obtained.",
                     true);
    }
}

// Decides who brings back the original value when several copies of a fixed ability overlap on one
// card. The duty passes to the copy that lasts longest. Say the ending ability recorded 3 and two
// restorable copies recorded 5 and 6, with durations 1 and 4: the copy with duration 4 now holds
// 3, while the other copy and the ending ability get the non-final marker.
void FixedPropertyAbilityHandler::fixRestorationValues(CardInstance& card,
                                                       AbilityInstance& restoring) {
    if (!AbilityValues::isFixedPropertyAbility(restoring))
        return;
    AbilityInstanceList copies;
    for (const auto& a : card.getAttachedAbilitiesWithTemplate(restoring.ability->templateName)) {
        // The ending ability and references to it are not copies; counting them could hand the
        // duty back to the effect that is just ending.
        if (!a || a.get() == &restoring || a->refId == restoring.id)
            continue;
        // An ability can be attached to this card and aim at others, so it counts only if this
        // card is among its targets.
        if (std::find(a->targetList.begin(), a->targetList.end(), card.id) == a->targetList.end())
            continue;
        copies.push_back(a);
    }
    // With no other copy the ending ability keeps its own recorded value and restores it.
    if (copies.empty())
        return;
    std::int64_t finalValue = restoring.value.integer();
    const AbilityInstance* longest = nullptr;
    for (const auto& c : copies) {
        const std::int64_t v = c->value.integer();
        // A negative value takes no part, either in choosing the final value or in choosing the
        // longest copy.
        if (v < 0)
            continue;
        // On equal durations the later copy in the list wins.
        if (!longest || c->currentDuration >= longest->currentDuration)
            longest = c.get();
        // The smallest recorded value is normally kept, and a negative start gives way to the
        // first usable copy. A copy that cannot be restored imposes its value even if larger,
        // though a later copy with a smaller one can still replace it, so list order matters.
        if (finalValue < 0 || v < finalValue || !c->ableToRestore)
            finalValue = v;
    }
    // Copies exist but none holds a usable value, so the ending ability keeps its own.
    if (!longest)
        return;
    for (const auto& c : copies) {
        if (c->value.integer() < 0)
            continue;
        // One copy receives the final value and the other usable ones the marker, so the original
        // is held in a single place.
        c->value.value = c.get() == longest
                             ? finalValue
                             : std::int64_t{AbilityValues::getNonFinalRestorationValue()};
    }
    // The ending ability gives up its value too; RunRestore reads this marker right after the
    // call.
    restoring.value.value = std::int64_t{AbilityValues::getNonFinalRestorationValue()};
}

}  // namespace qm
