/*
 * Builds one gain command for each card due and queues them as a single list, followed by a
 * request to execute battle actions. The card is the one named by the ability or a fresh pick from
 * the inherited card filter, and it goes to the owner of the target slot.
 */
#include "battle/rules/handlers/gain_card_handler.h"

#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

GainCardSourceLocation GainCardHandler::GetSourceLocation(const AbilityInstance* ability) {
    if (ability && ability->ability && ability->ability->cardFilter &&
        ability->ability->cardFilter->targetArea == TargetAreaType::LAST_KILLED)
        return GainCardSourceLocation::LAST_KILLED;
    return GainCardSourceLocation::ABILITY_SOURCE;
}

HandlerResult GainCardHandler::RunAbilityIn(BattleContext& battleController,
                                            const CardSlotPtr& source, const CardSlotPtr& target,
                                            const AbilityTemplate&,
                                            const AbilityInstancePtr& ability,
                                            GameInstance& instance, ExecutionTime, GameUser*,
                                            GameUser*) {
    if (!target) {
        Logger::debug(this, "Target slot info is null when trying to execute abilities.");
        return {};
    }
    if (!ability || !ability->ability)
        return {};
    // The receiver comes from the slot and not from the player argument, and the opponent is taken
    // from the receiver's point of view, so the filter's sides follow whoever gets the card.
    GameUser* receiver = instance.GetOwnerOfSlot(*target);
    GameUser* opponent = receiver ? instance.GetEnemy(receiver) : nullptr;
    if (!receiver)
        return {};
    const Ability& def = *ability->ability;
    const std::int32_t count =
        AbilityValues::CalculateAbilityCurrentValue(*ability, battleController, target, target);
    CommandList commands;
    // A count of zero or less makes no command. Picks are made inside the loop, so a count of 2
    // can give two different cards.
    for (std::int32_t i = 0; i < count; ++i) {
        std::string id = def.summonAlly;
        if (def.cardFilter && (def.summonAlly.empty() || def.calculatedEveryTime)) {
            // The pick holds for this repetition only; the definition keeps its card.
            if (auto pick = getOneCard(battleController, ability, receiver, opponent, source))
                id = pick->idString;
            else
                Logger::warn(this, "Ability didn't produce a result, skipping GAIN_CARD ability");
        }
        // Neither a named card nor a pick is available, so this repetition yields nothing.
        if (id.empty())
            continue;
        commands.push_back(battleController.GainCardCommand(
            ability, std::move(id), GetSourceLocation(ability.get()), receiver, source));
    }
    // With no commands, the execution request is left out too.
    if (!commands.empty()) {
        battleController.InsertCommand(&commands, &instance);
        battleController.insertExecuteBattleActions(&instance);
    }
    return {};
}

}  // namespace qm
