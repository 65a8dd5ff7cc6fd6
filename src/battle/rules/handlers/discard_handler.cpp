/*
 * Moves cards for an ability: off the board, from the void or pile, into the hand or out of it.
 * The template name is looked at first, then the sign, and last the place where the target card
 * lies. Work leaves by two routes: SetCards inserts some of it as battle commands and returns an
 * empty list, and returns the other discards as actions, which RunAbilityIn adds to the game
 * instance. An empty list therefore does not mean that nothing happened.
 */
#include "battle/rules/handlers/discard_handler.h"

#include <algorithm>

#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

using Actions = std::vector<std::shared_ptr<BattleAction>>;

// Compares slot pointers, so another slot object holding the same card does not count as a match.
bool holds(const std::vector<CardSlotPtr>& slots, const CardSlotPtr& slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// Gives null when the battle creates no action, so callers must check before queueing. The slot is
// null for void and pile discards, which name only the side.
std::shared_ptr<BattleAction> discard(BattleContext& battleController, DiscardCardAction::From from,
                                      GameUser* side, const CardSlotPtr& slot,
                                      const AbilityInstancePtr& ability) {
    auto action = battleController.createDiscardAction(from);
    if (!action)
        return nullptr;
    action->side = side;
    action->slot = slot;
    action->abilityInstance = ability;
    return action;
}

// The run-removed abilities, then the card's removal, then its actions, at the head of the queue.
void removeFromBoard(BattleContext& battleController, GameInstance& instance,
                     const CardSlotPtr& target, CommandPtr removal) {
    // The three steps travel as one list, which keeps the removed-abilities run ahead of the
    // removal and the execution last.
    const CommandList steps{
        battleController.RunCardSlotAbilitiesCommand(ExecutionTime::REMOVED, &instance, target),
        std::move(removal), battleController.ExecuteBattleActionsCommand(&instance)};
    battleController.InsertCommand(&steps, &instance);
}

void queueAddAction(BattleContext& battleController, GameInstance& instance,
                    std::shared_ptr<BattleAction> action) {
    // Accepts null, so the result of discard can be passed straight in.
    if (action)
        battleController.InsertCommand(battleController.AddActionCommand(std::move(action)),
                                       &instance);
}

}  // namespace

HandlerResult DiscardHandler::RunAbilityIn(BattleContext& battleController,
                                           const CardSlotPtr& source, const CardSlotPtr& target,
                                           const AbilityTemplate& abilityTemplate,
                                           const AbilityInstancePtr& ability,
                                           GameInstance& instance, ExecutionTime, GameUser*,
                                           GameUser*) {
    if (!target || !target->card || !ability)
        return {};
    const Actions list = SetCards(battleController, source, target, abilityTemplate.sign, ability,
                                  instance.GetOwnerOfSlot(*target), instance);
    // Also the normal end for the cases that inserted commands instead of returning actions.
    if (list.empty())
        return {};
    instance.AddActionRange(&list);
    return std::int32_t{-1};
}

Actions DiscardHandler::SetCards(BattleContext& battleController, const CardSlotPtr& source,
                                 const CardSlotPtr& target, Sign sign,
                                 const AbilityInstancePtr& ability, GameUser* targetSide,
                                 GameInstance& instance) {
    Actions out;
    if (!ability || !ability->ability || !target || !targetSide) {
        Logger::warn("DiscardHandler", "Missing ability, target or side; nothing to do.");
        return out;
    }
    // A lambda, so the value is calculated only in the branches that need a count. Each loop calls
    // it once, in its initializer, and a value of zero or less runs no round.
    const auto n = [&] {
        return AbilityValues::CalculateAbilityCurrentValue(*ability, battleController, source,
                                                           target);
    };
    using N = AbilityTemplateName;
    using From = DiscardCardAction::From;
    // These names win over the sign: a DRAW_VOID ability draws from the void whatever its sign is.
    switch (ability->ability->templateName) {
        case N::BOOMERANG:
            removeFromBoard(
                battleController, instance, target,
                battleController.BoomerangCommand(&instance, targetSide, target, ability));
            return out;
        case N::REMOVE:
            removeFromBoard(battleController, instance, target,
                            battleController.RemoveCardCommand(target, ability));
            return out;
        case N::DRAW_VOID:
            for (std::int32_t i = 0, count = n(); i < count; ++i)
                battleController.InsertCommand(
                    battleController.VoidDrawCommand(targetSide, ability), &instance);
            return out;
        case N::DISCARD_VOID:
            queueAddAction(battleController, instance,
                           discard(battleController, From::VOID, targetSide, nullptr, ability));
            return out;
        case N::DISCARD_PILE:
            queueAddAction(battleController, instance,
                           discard(battleController, From::PILE, targetSide, nullptr, ability));
            return out;
        default:
            break;
    }
    // From here on a positive sign means drawing, one command for each card, and any other sign
    // means discarding.
    if (sign == Sign::POSITIVE) {
        for (std::int32_t i = 0, count = n(); i < count; ++i)
            battleController.InsertCommand(battleController.DrawCardToHandSlotCommand(targetSide),
                                           &instance);
        return out;
    }
    const CardInstance* card = target->card.get();
    // A champion as target stands for its side's hand: the cards to discard are drawn from the
    // filled hand slots.
    if (card && card->isChampion()) {
        std::vector<CardSlotPtr> candidates;
        for (const auto& slot : targetSide->cardsInHand)
            if (slot && slot->card)
                candidates.push_back(slot);
        // Stops when the hand runs out: a value of 5 against two cards makes two discards.
        for (std::int32_t i = 0, count = n(); i < count && !candidates.empty(); ++i) {
            const auto size = static_cast<std::int32_t>(candidates.size());
            // The number indexes the candidates, so it must stay below size. A single candidate
            // uses up no random draw, and without a generator the first one is taken.
            const std::int32_t at =
                size == 1 || !battleController.rng ? 0 : battleController.rng->range(0, size);
            if (auto action = discard(battleController, From::SLOT, targetSide,
                                      candidates[static_cast<std::size_t>(at)], ability))
                out.push_back(std::move(action));
            // Taken out even if no action was created, so no slot is picked twice and the loop
            // always shrinks the list.
            candidates.erase(candidates.begin() + at);
        }
    } else if (holds(targetSide->cardsInHand, target) || holds(targetSide->revealedSlots, target)) {
        if (auto action = discard(battleController, From::SLOT, targetSide, target, ability))
            out.push_back(std::move(action));
    } else if (card && std::find(targetSide->pileCards.begin(), targetSide->pileCards.end(),
                                 target->card) != targetSide->pileCards.end()) {
        // The pile is searched by card, not by slot, and the action is queued without a slot: it
        // carries the side and the ability but not which card matched.
        queueAddAction(battleController, instance,
                       discard(battleController, From::PILE, targetSide, nullptr, ability));
    }
    return out;
}

}  // namespace qm
