/*
 * Works out the number or text an ability applies in battle. A request first picks the card or
 * slots the ability depends on, then reads a property from them, merges several readings with a
 * formula, multiplies by the ability's cost and rounds. The result is kept in the ability
 * instance's value, where -1 means not calculated yet, and is reused unless the definition asks
 * for a fresh calculation each time. Numbers and text share that one field, so the two request
 * paths affect each other.
 */
#include "battle/rules/abilities/ability_values.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/abilities/ability_template.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/targets/target_resolver.h"
#include "core/content/attack_card.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

// An empty list needs no check of its own, since the loop leaves 0.
std::int32_t SumFormula::Calculate(const std::vector<std::int32_t>* values) const {
    if (!values)
        return 0;
    std::int64_t sum = 0;
    for (std::int32_t v : *values)
        sum += v;
    // Keeps the low 32 bits, so a total past the range wraps: 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(sum)));
}

std::int32_t AverageFormula::Calculate(const std::vector<std::int32_t>* values) const {
    if (!values || values->empty())
        return 0;
    std::int64_t sum = 0;
    for (std::int32_t v : *values)
        sum += v;
    // Integer division drops the fraction toward zero: 1, 2 and 2 give 5 / 3 = 1, and -5 / 2 gives
    // -2. The size is cast to a signed type so that a negative sum is not converted to unsigned.
    return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(values->size()));
}

std::int32_t MinFormula::Calculate(const std::vector<std::int32_t>* values) const {
    // On an empty range min_element returns end(), which must not be dereferenced.
    if (!values || values->empty())
        return 0;
    return *std::min_element(values->begin(), values->end());
}

std::int32_t MaxFormula::Calculate(const std::vector<std::int32_t>* values) const {
    if (!values || values->empty())
        return 0;
    return *std::max_element(values->begin(), values->end());
}

// The formulas are function-local statics, so the returned reference stays valid after the call
// and nobody has to free it. A value outside the four cases logs a warning and averages.
const Formula& FormulaFactory::GetFormula(FormulaOperation operation) {
    static const SumFormula sumFormula;
    static const AverageFormula averageFormula;
    static const MinFormula minFormula;
    static const MaxFormula maxFormula;
    switch (operation) {
        case FormulaOperation::SUM:
            return sumFormula;
        case FormulaOperation::AVERAGE:
            return averageFormula;
        case FormulaOperation::MIN:
            return minFormula;
        case FormulaOperation::MAX:
            return maxFormula;
    }
    Logger::warn("FormulaFactory",
                 "Wrong formula type received! Warning: using average formula as default.");
    return averageFormula;
}

namespace {

// Gives null for a card that is not an attack card; the property readers below turn that into 0.
const CardInstanceAttack* fighter(const CardInstance& card) {
    return dynamic_cast<const CardInstanceAttack*>(&card);
}

// The detour through double loses nothing for the sum of two 32-bit numbers, as a double holds
// integers exactly up to 2^53.
std::int32_t narrow(std::int64_t v) {
    return clampToInt<std::int32_t>(static_cast<double>(v));
}

// Skips null slots and slots without a card. The pointer is borrowed from the slot, so it must not
// outlive the card held there.
const CardInstance* firstCard(const SlotList& slots) {
    for (const auto& s : slots)
        if (s && s->card)
            return s->card.get();
    return nullptr;
}

bool hasLookupValues(const CardInstance& card, const std::string& key) {
    const auto* values = card.GetLookupValues(key);
    return values && !values->empty();
}

}  // namespace

std::int32_t AbilityValues::roundValue(float val) {
    const double wide = static_cast<double>(val);
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    std::int32_t result = clampToInt<std::int32_t>(std::nearbyint(wide));
    // Keeps a small positive amount from vanishing: 0.3 rounds to 0 and becomes 1, and so does
    // 0.5. Negative fractions such as -0.4 stay 0.
    if (result == 0 && wide > 0)
        result = 1;
    return result;
}

// Draws from the battle's random generator only when costTo is not negative and lies above
// costFrom; otherwise costFrom is the amount. With costFrom 3 and costTo 0 the result is 3 and the
// generator is not advanced. The definition pointer must be set, which the callers check.
float AbilityValues::CalculateValue(const AbilityInstance& ability,
                                    BattleContext& battleController) {
    const Ability& def = *ability.ability;
    if (def.costTo >= 0 && def.costTo > def.costFrom)
        return static_cast<float>(battleController.rng->range(def.costFrom, def.costTo));
    return static_cast<float>(def.costFrom);
}

std::int32_t AbilityValues::CalculateAbilityCurrentValue(AbilityInstance& ability,
                                                         BattleContext& battleController,
                                                         const CardSlotPtr& source,
                                                         const CardSlotPtr& targetslot) {
    if (!ability.ability)
        return 0;
    // A stored number other than -1 is returned as it is, so a random cost is rolled once and then
    // stays the same. Stored text counts as 0 here. With calculatedEveryTime the stored value is
    // ignored and overwritten below.
    if (!ability.ability->calculatedEveryTime) {
        if (!ability.value.isInteger())
            return 0;
        if (ability.value.integer() != -1)
            return narrow(ability.value.integer());
    }
    float v = CalculateValue(ability, battleController);
    // The property acts as a multiplier: a cost of 2 on a card with strength 5 gives 10. With NONE
    // the cost stands alone and no card is looked up.
    if (ability.ability->property != AbilityProperty::NONE)
        v *= static_cast<float>(
            GetProperValue(ability, GetProperCard(ability, battleController, source, targetslot,
                                                  battleController.gameInstance.get())));
    const std::int32_t r = roundValue(v);
    ability.value.value = std::int64_t{r};
    return r;
}

// Picks what the ability's property is read from: one card, or a list of slots for
// CALCULATED_TARGET. An empty result is no error, as the number readers turn it into 0 and the
// text readers into no text.
ProperCard AbilityValues::GetProperCard(const AbilityInstance& ability,
                                        BattleContext& battleController, const CardSlotPtr& source,
                                        const CardSlotPtr& targetSlot, GameInstance* instance) {
    const Ability& def = *ability.ability;
    switch (def.dependsOn) {
        case AbilityCalculation::OWNER: {
            if (!instance)
                return {};
            if (CardInstancePtr card = instance->GetCard(ability.ownerId))
                return card;
            // The owner id may belong to a piece of equipment, which is searched only after the
            // cards.
            if (auto equipment = instance->GetEquipmentById(ability.ownerId))
                return CardInstancePtr(equipment);
            return {};
        }
        case AbilityCalculation::SOURCE:
            return source && source->card ? ProperCard(source->card) : ProperCard();
        case AbilityCalculation::CALCULATED_TARGET: {
            // The player is the owner of the target slot, not of the source, and the enemy is seen
            // from that player. Both stay null when there is no game instance or target slot.
            GameUser* player =
                instance && targetSlot ? instance->GetOwnerOfSlot(*targetSlot) : nullptr;
            GameUser* enemy = instance && player ? instance->GetEnemy(player) : nullptr;
            return TargetResolver::GetTargetsFor(battleController, def.secondaryCondition.get(),
                                                 source, player, enemy, true, false);
        }
        default:
            return targetSlot && targetSlot->card ? ProperCard(targetSlot->card) : ProperCard();
    }
}

std::int32_t AbilityValues::GetProperValue(const AbilityInstance& ability,
                                           const ProperCard& tarjetValues) {
    if (const auto* card = std::get_if<CardInstancePtr>(&tarjetValues))
        return *card ? GetValueOfSingleCard(ability, **card) : 0;
    const auto* slots = std::get_if<SlotList>(&tarjetValues);
    if (!slots || slots->empty())
        return 0;
    // Slots without a card still count in a list. FIXED gives 1 for each, so SUM over three slots
    // is 3 even if one is empty, while health readings of 6 and an empty slot average to 3.
    const auto valueOf = [&](const CardSlotPtr& s) {
        return s && s->card ? GetValueOfSingleCard(ability, *s->card)
                            : GetValueOfSingleSlot(ability);
    };
    // A single reading skips the formula, since sum, average, minimum and maximum of one number
    // are that number.
    if (slots->size() == 1)
        return valueOf(slots->front());
    std::vector<std::int32_t> values;
    values.reserve(slots->size());
    for (const auto& s : *slots)
        values.push_back(valueOf(s));
    return FormulaFactory::GetFormula(ability.ability->formula).Calculate(&values);
}

// Reads one number from a card. Properties that only attack cards or champions have give 0 for
// other cards, and after the multiplication the whole ability value becomes 0.
std::int32_t AbilityValues::GetValueOfSingleCard(const AbilityInstance& ability,
                                                 const CardInstance& target) {
    const Ability& def = *ability.ability;
    const CardInstanceAttack* f = fighter(target);
    switch (def.property) {
        case AbilityProperty::HEALTH:
            return f ? f->healthCurrent : 0;
        case AbilityProperty::STRENGTH:
            return f ? f->GetStrengthCurrent() : 0;
        case AbilityProperty::LEVEL:
            return target.currentLevel;
        case AbilityProperty::MANA:
            return target.getManaAbilityValue();
        case AbilityProperty::MISSING_HEALTH:
            return f ? f->GetMissingHealth() : 0;
        case AbilityProperty::FIXED:
            // One is neutral in the multiplication, so the cost passes through unchanged.
            return 1;
        case AbilityProperty::BASE_HEALTH: {
            // Reads the health from the card's definition, so changes to the instance's current
            // health don't show here.
            const auto* definition = dynamic_cast<const AttackCard*>(target.card.get());
            return definition ? definition->health : 0;
        }
        case AbilityProperty::SHIELD:
            return f ? f->absorbCurrent : 0;
        case AbilityProperty::BLOOD: {
            const auto* champion = dynamic_cast<const CardInstanceChampion*>(&target);
            return champion ? champion->skillCurrent : 0;
        }
        case AbilityProperty::STRENGTH_SHIELD:
            // Adds in 64 bits, because two large 32-bit numbers could overflow before being
            // narrowed.
            return f ? narrow(std::int64_t{f->GetStrengthCurrent()} + f->absorbCurrent) : 0;
        case AbilityProperty::LOOKUP: {
            const auto* values = target.GetLookupValues(def.lookupKey);
            if (!values || values->empty()) {
                Logger::warn(ability, "Couldn't find lookup value for key {0} in {1}",
                             def.lookupKey, target.ToString());
                return 0;
            }
            // Only the first stored value counts. Integers are tested first, because is_number
            // also accepts them and would send them through double. A string or boolean gives 0.
            const Json& first = values->front().value;
            if (first.is_number_integer())
                return narrow(first.get<std::int64_t>());
            if (first.is_number())
                return clampToInt<std::int32_t>(first.get<double>());
            return 0;
        }
        default:
            Logger::warn(ability, "We don't have a property value ({0})", enumName(def.property));
            return 0;
    }
}

// A slot without a card can only answer FIXED; other properties log a warning and give 0.
std::int32_t AbilityValues::GetValueOfSingleSlot(const AbilityInstance& ability) {
    if (ability.ability->property == AbilityProperty::FIXED)
        return 1;
    Logger::warn(ability, "Slots don't have a property value ({0})",
                 enumName(ability.ability->property));
    return 0;
}

std::optional<std::string> AbilityValues::CalculateAbilityStringValue(
    AbilityInstance& ability, BattleContext& battleController, const CardSlotPtr& source,
    const CardSlotPtr& targetslot) {
    if (!ability.ability)
        return std::nullopt;
    // Only stored text is reused. A number in the field, whether the -1 mark or a real result,
    // leads to a new lookup, which then replaces it.
    if (!ability.ability->calculatedEveryTime)
        if (const std::string* text = ability.value.text())
            return *text;
    std::optional<std::string> s =
        GetProperStringValue(ability, GetProperCard(ability, battleController, source, targetslot,
                                                    battleController.gameInstance.get()));
    // No text leaves the "not calculated" mark, so the next request looks again.
    if (s)
        ability.value.value = *s;
    else
        ability.value.value = std::int64_t{-1};
    return s;
}

std::optional<std::string> AbilityValues::GetProperStringValue(const AbilityInstance& ability,
                                                               const ProperCard& tarjetValues) {
    if (const auto* card = std::get_if<CardInstancePtr>(&tarjetValues))
        return *card ? GetStringValueOfSingleCard(ability, **card) : std::nullopt;
    // Text can't be merged by a formula, so the first slot with a card decides: for an empty slot,
    // card A and card B, the answer comes from A.
    if (const auto* slots = std::get_if<SlotList>(&tarjetValues))
        if (const CardInstance* card = firstCard(*slots))
            return GetStringValueOfSingleCard(ability, *card);
    return std::nullopt;
}

std::optional<std::string> AbilityValues::GetStringValueOfSingleCard(const AbilityInstance& ability,
                                                                     const CardInstance& target) {
    const Ability& def = *ability.ability;
    // A LOOKUP property with a key takes precedence over the filter. If the card has no value for
    // the key, the result is no text, and the filter is not tried.
    if (def.property == AbilityProperty::LOOKUP && !def.lookupKey.empty()) {
        const auto* values = target.GetLookupValues(def.lookupKey);
        if (values && !values->empty()) {
            const Json& first = values->front().value;
            if (first.is_string())
                return first.get<std::string>();
            // Other JSON values become their serialized text, so the number 7 gives "7".
            return first.dump();
        }
        Logger::warn(ability, "Couldn't find lookup value for key {0} in {1}", def.lookupKey,
                     target.ToString());
        return std::nullopt;
    }
    if (!def.lookupFilter)
        return std::nullopt;
    switch (def.lookupFilter->source) {
        case CardLookupFilterSource::CARD_INSTANCE_ID:
            return target.id;
        case CardLookupFilterSource::CARD_ID:
            return target.card ? std::optional(target.card->idString) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// Tells whether a lookup would find something, without changing the ability's stored value or
// logging a missing key. In a list, one card with a value for the key is enough; null and empty
// slots are passed over.
bool AbilityValues::LookupValueExists(const AbilityInstance& ability,
                                      BattleContext& battleController, const CardSlotPtr& source,
                                      const CardSlotPtr& targetslot) {
    if (!ability.ability || ability.ability->lookupKey.empty())
        return false;
    const ProperCard p = GetProperCard(ability, battleController, source, targetslot,
                                       battleController.gameInstance.get());
    const std::string& key = ability.ability->lookupKey;
    if (const auto* card = std::get_if<CardInstancePtr>(&p))
        return *card && hasLookupValues(**card, key);
    if (const auto* slots = std::get_if<SlotList>(&p))
        return std::any_of(slots->begin(), slots->end(), [&](const CardSlotPtr& s) {
            return s && s->card && hasLookupValues(*s->card, key);
        });
    return false;
}

bool AbilityValues::isFixedPropertyAbility(const AbilityInstance& ability) {
    if (!ability.ability)
        return false;
    // Names without a template give null here, and the answer is then false.
    const AbilityTemplate* t =
        AbilityTemplateFactory::GetTemplateByName(ability.ability->templateName);
    return t && t->handlerType == AbilityHandlerResolverType::FIXED_PROPERTY;
}

// True when the stored number is lower than restoreValue: 2 against 5 is true, 5 against 5 is
// false. Negative numbers are refused, which keeps the -1 mark from passing as a low value.
bool AbilityValues::hasBetterValue(const AbilityInstance& ability, std::int32_t restoreValue) {
    const std::int64_t v = ability.value.integer();
    if (!ability.value.isInteger() || v < 0)
        return false;
    return v < restoreValue;
}

}  // namespace qm
