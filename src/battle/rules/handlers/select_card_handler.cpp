/*
 * Turns an ability into a choice of cards: a run finds the side that chooses, builds up to three
 * new instances from randomly picked definitions, and leaves them on that side with a resolver.
 * The link between runs is the chooser's selectCardResolver; while a selection is open, further
 * runs of the same effect owner only add targets to it. An ability without a card filter reveals
 * nothing and only queues the wait for an open selection. The subclasses change what is offered
 * and whether the resolver plays or draws the chosen card.
 */
#include "battle/rules/handlers/select_card_handler.h"

#include <algorithm>

#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/json_tools.h"
#include "core/content/spell.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "SelectCardHandler";
}

GameUser* SelectCardHandler::getTargetUser(const GameInstance& instance,
                                           const CardSlotPtr& targetSlot,
                                           const AbilityInstance& ability, GameUser* player,
                                           GameUser* enemy) {
    // A missing definition counts as DAMAGE, which matches neither case below, so the player
    // chooses.
    const AbilityTemplateName name =
        ability.ability ? ability.ability->templateName : AbilityTemplateName::DAMAGE;
    // Without a target slot a conjure has no chooser; RunAbilityIn logs the null and stops.
    if (name == AbilityTemplateName::CONJURE)
        return targetSlot ? instance.GetOwnerOfSlot(*targetSlot) : nullptr;
    if (name == AbilityTemplateName::RIDDLE)
        return enemy;
    return player;
}

HandlerResult SelectCardHandler::RunAbilityIn(BattleContext& battleController,
                                              const CardSlotPtr& source, const CardSlotPtr& target,
                                              const AbilityTemplate&,
                                              const AbilityInstancePtr& ability,
                                              GameInstance& instance, ExecutionTime,
                                              GameUser* player, GameUser* enemy) {
    if (!target) {
        Logger::debug(LOG_PREFIX, "Target slot info is null when trying to execute abilities.");
        return std::monostate{};
    }
    if (!ability || !ability->ability) {
        Logger::warn(LOG_PREFIX, "The ability to reveal cards for has no definition.");
        return std::monostate{};
    }
    GameUser* chooser = getTargetUser(instance, target, *ability, player, enemy);
    if (!chooser) {
        Logger::warn(LOG_PREFIX, "No side to choose the cards of ability {0}.",
                     ability->ability->name);
        return std::monostate{};
    }
    const bool hasFilter = ability->ability->cardFilter != nullptr;
    const bool selecting = chooser->isSelectingCards();

    // The filterless run has to come after the one that reveals, since it inserts the wait only if
    // the chooser already has a selection open.
    if (!hasFilter) {
        if (selecting)
            battleController.InsertCommand(
                battleController.WaitForRevealedCardSelectionCommand(chooser), &instance);
        return std::monostate{};
    }
    // The first run of an effect opens the selection. A second run with the same owner id adds its
    // target to the pending resolver instead of drawing new choices, so one pick serves both
    // targets. A run with another owner id is refused and its target is dropped.
    if (selecting) {
        auto& pending = *chooser->selectCardResolver;
        if (pending.effectOwnerId == ability->ownerId) {
            Logger::debug(LOG_PREFIX, "Adding additional target {0} for ability {1}",
                          source ? source->ToString() : std::string("(null)"),
                          ability->ability->name);
            pending.addTarget(target);
        } else {
            Logger::error(LOG_PREFIX,
                          "Different card selection effects cannot run at the same time!");
        }
        return std::monostate{};
    }

    const auto choices =
        getChoices(battleController, ability, chooser, instance.GetEnemy(chooser), source);
    // Leaving before revealCards means that an empty result opens no selection.
    if (choices.empty())
        return std::monostate{};
    auto resolver = GetSelectCardResolver(source, target, *ability);
    chooser->revealCards(choices, resolver);
    // The choices were just built from bare definitions, so for a PLAY resolver setOwner is called
    // with this ability on each sorcery card and on its attached abilities. Choices to be drawn,
    // and cards that are not sorceries, are left as built.
    if (resolver && resolver->type == SelectCardResolverType::PLAY)
        for (const auto& card : choices)
            if (card->AffiliatesTo(AffiliationObject::SORCERY)) {
                card->setOwner(*ability);
                for (const auto& attached : card->attachedAbilities)
                    if (attached)
                        attached->setOwner(*ability);
            }
    // Either factory may return null, in which case that action is skipped and the selection stays
    // open. The show action is added before the preload action.
    if (auto show = battleController.createShowRevealedCardsAction()) {
        show->player = chooser;
        instance.AddAction(show);
    }
    if (auto preload = battleController.createPreloadEffectsAction()) {
        preload->cards = choices;
        preload->localPlayer = chooser->isPlayer();
        instance.AddAction(preload);
    }
    return std::monostate{};
}

std::vector<CardInstancePtr> SelectCardHandler::getChoices(BattleContext& battleController,
                                                           const AbilityInstancePtr& ability,
                                                           GameUser* player, GameUser* enemy,
                                                           const CardSlotPtr& sourceSlot) {
    std::vector<CardInstancePtr> choices;
    auto pool = filterCards(battleController, ability, player, enemy, sourceSlot, -1);
    if (!battleController.rng) {
        Logger::warn(LOG_PREFIX, "The battle has no random source to pick cards with.");
        return choices;
    }
    // Draws without putting back: each pick leaves the pool, so one entry cannot be offered twice.
    // A pool of five gives three passes and a pool of two gives two. A definition that fails to
    // build still uses up its pass, so the result can be shorter than three.
    for (int pass = 0; pass < MAX_CHOICES && !pool.empty(); ++pass) {
        // The result is used directly as an index, so range must exclude its upper bound.
        const auto index = static_cast<std::size_t>(
            battleController.rng->range(0, static_cast<std::int32_t>(pool.size())));
        // Copying the shared pointer keeps the definition alive after its entry is erased from the
        // pool.
        const std::shared_ptr<Card> definition = pool[index];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        CardInstancePtr card =
            CardInstance::BuildCardInstance(battleController.rng->getUUID(), *definition, false);
        if (!card)
            continue;
        card->conjured = true;
        choices.push_back(std::move(card));
    }
    const auto orderOf = [](const CardInstancePtr& c) {
        return c->card ? c->card->selectOrder : 0;
    };
    // Sorting happens only if some choice has a positive order; otherwise the random order stays.
    // Orders 2, 0, 1 become 0, 1, 2, so unordered cards come first, and the stable sort keeps
    // equal ones as drawn.
    if (std::any_of(choices.begin(), choices.end(),
                    [&orderOf](const CardInstancePtr& c) { return orderOf(c) > 0; }))
        std::stable_sort(choices.begin(), choices.end(),
                         [&orderOf](const CardInstancePtr& x, const CardInstancePtr& y) {
                             return orderOf(x) < orderOf(y);
                         });
    Logger::debug(
        LOG_PREFIX,
        "getChoices - result had {0} cards, found {1} cards that matched the Selection filter",
        choices.size(), pool.size());
    return choices;
}

// The base class has no way to carry out a choice, so a null resolver is a valid result and
// RunAbilityIn checks for it.
std::shared_ptr<SelectCardResolver> SelectCardHandler::GetSelectCardResolver(
    const CardSlotPtr&, const CardSlotPtr&, const AbilityInstance&) {
    return nullptr;
}

// This overload supplies definitions, not instances: it ignores the sides, filter and slot and
// returns each non-null enhancement. If the list cannot be had, the result is empty.
CardDefinitionList EnhancementHandler::getChoices(BattleContext&, GameUser*, GameUser*,
                                                  const CardFilterTarget&, const CardSlotPtr&) {
    CardDefinitionList out;
    if (const auto list = JsonTools::getList<Enhancement>(false))
        for (const auto& card : *list)
            if (card)
                out.push_back(card);
    return out;
}

// PLAY also makes RunAbilityIn hand ownership to the sorcery choices.
std::shared_ptr<SelectCardResolver> EnhancementHandler::GetSelectCardResolver(
    const CardSlotPtr& sourceSlot, const CardSlotPtr& targetSlot, const AbilityInstance& ability) {
    return std::make_shared<SelectCardResolver>(sourceSlot, targetSlot,
                                                SelectCardResolverType::PLAY, ability);
}

// DRAW skips that ownership step.
std::shared_ptr<SelectCardResolver> ConjureHandler::GetSelectCardResolver(
    const CardSlotPtr& sourceSlot, const CardSlotPtr& targetSlot, const AbilityInstance& ability) {
    return std::make_shared<SelectCardResolver>(sourceSlot, targetSlot,
                                                SelectCardResolverType::DRAW, ability);
}

}  // namespace qm
