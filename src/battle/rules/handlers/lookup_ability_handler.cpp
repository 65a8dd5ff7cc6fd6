/*
 * Turns a lookup ability into an action that stores a value on the target card under a key, or
 * deletes what is kept under that key. Running and undoing both end in AddLookupAction, where a
 * restore flag reverses the choice made from the template's sign. Both take the key from the
 * ability's definition, so an undo addresses the entry its run wrote. The card is not changed
 * here: the action is filled in and handed to the game instance.
 */
#include "battle/rules/handlers/lookup_ability_handler.h"

#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"

namespace qm {

// An instance without a definition gives an empty key, which RunAbilityIn refuses. Names that
// differ just by asterisks share one key: "a*" and "a" both give "a".
std::string LookupAbilityHandler::GetLookupKey(const AbilityInstance& ability) {
    std::string key = ability.ability ? ability.ability->name : std::string();
    std::erase(key, '*');
    return key;
}

HandlerResult LookupAbilityHandler::RunAbilityIn(
    BattleContext& battleController, const CardSlotPtr& source, const CardSlotPtr& target,
    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
    GameInstance& instance, ExecutionTime, GameUser* player, GameUser*) {
    if (!target || !ability)
        return {};
    if (!target->card) {
        // The champion is fetched for the warning alone, and a missing player, champion or
        // definition leaves its name empty.
        const auto champion = player ? player->champion() : nullptr;
        Logger::warn(
            this, "Target card in slot {0} is null when trying to execute abilities, player: {1}",
            target->slot, champion && champion->card ? champion->card->name : std::string());
        return {};
    }
    const std::string key = GetLookupKey(*ability);
    if (key.empty()) {
        Logger::warn(this, "Failed to execute {0} ability with empty name",
                     abilityTemplate.ToString());
        return {};
    }
    AddLookupAction(battleController, instance, source, target, ability, abilityTemplate, key,
                    false);
    return {};
}

// An undo is given no source slot, so the target stands in as the source when a value has to be
// computed again.
void LookupAbilityHandler::RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                                      const AbilityTemplate& abilityTemplate,
                                      const AbilityInstancePtr& ability, GameInstance& instance,
                                      ExecutionTime, GameUser*, GameUser*) {
    if (!target || !target->card || !ability)
        return;
    AddLookupAction(battleController, instance, target, target, ability, abilityTemplate,
                    GetLookupKey(*ability), true);
}

void LookupAbilityHandler::AddLookupAction(BattleContext& battleController, GameInstance& instance,
                                           const CardSlotPtr& source, const CardSlotPtr& target,
                                           const AbilityInstancePtr& ability,
                                           const AbilityTemplate& abilityTemplate,
                                           const std::string& key, bool restore) {
    const Sign sign = abilityTemplate.sign;
    // Storing happens for a positive run or a negative undo; the other combinations fall through
    // to the deletion below.
    if ((sign == Sign::POSITIVE && !restore) || (sign == Sign::NEGATIVE && restore)) {
        auto action = battleController.createAddLookupValueAction();
        if (!action)
            return;
        action->slot = target;
        action->key = key;
        // The value is computed now, when the action is created. It may be none, and the action is
        // added even then.
        action->value = GetValue(battleController, source, target, ability, key);
        instance.AddAction(action);
        return;
    }
    auto action = battleController.createDeleteLookupValuesAction();
    if (!action)
        return;
    action->slot = target;
    action->key = key;
    instance.AddAction(action);
}

// The lookup filter's source decides how the value is made. The key is ignored here, but an
// override receives it.
std::optional<LookupValue> LookupAbilityHandler::GetValue(BattleContext& battleController,
                                                          const CardSlotPtr& source,
                                                          const CardSlotPtr& target,
                                                          const AbilityInstancePtr& ability,
                                                          const std::string&) {
    if (!ability || !ability->ability || !ability->ability->lookupFilter)
        return std::nullopt;
    switch (ability->ability->lookupFilter->source) {
        case CardLookupFilterSource::ABILITY_PROPERTY:
            return LookupValue{Json(AbilityValues::CalculateAbilityCurrentValue(
                *ability, battleController, source, target))};
        case CardLookupFilterSource::CARD_ID: {
            const auto text = AbilityValues::CalculateAbilityStringValue(*ability, battleController,
                                                                         source, target);
            // An ability that yields no text gives no value, rather than an empty string stored as
            // one.
            return text ? std::optional<LookupValue>(LookupValue{Json(*text)}) : std::nullopt;
        }
        case CardLookupFilterSource::CARD_INSTANCE_ID:
            // This source stores a fixed -1 without evaluating the ability.
            return LookupValue{Json(-1)};
    }
    return std::nullopt;
}

}  // namespace qm
