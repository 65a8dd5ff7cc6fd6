/*
 * Puts ally cards into slots for summon, auto-summon, transform and rebirth abilities.
 * RunAbilityIn picks the path: auto-summon and transform queue commands that call back into a step
 * here, while the other templates run summonStep at once. Both steps end in summonAllyCard, which
 * hands the card to the battle. The id of the ally travels in the definition's summonAlly and its
 * level in the ability instance, so a transform must fill them while the old card is still in its
 * slot. AttachAbility prepares a rebirth in the same way, by recording the ally that carries it.
 */
#include "battle/rules/handlers/summon_handler.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <stdexcept>

#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ally.h"
#include "core/content/json_tools.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "SummonHandler";

// With no definition the result is DAMAGE, which none of the comparisons in this handler look for.
AbilityTemplateName templateOf(const AbilityInstance& ability) {
    return ability.ability ? ability.ability->templateName : AbilityTemplateName::DAMAGE;
}

// The signed number after "Mana" ("Mana-1", "Mana+9"); none when it does not parse, and
// std::out_of_range when it does not fit.
std::optional<int> parseManaWord(const std::string& word) {
    // Relies on the caller having checked the "Mana" prefix; substr throws on a word shorter than
    // four characters.
    const std::string_view rest = std::string_view(word).substr(4);
    // A sign and at least one digit must remain.
    if (rest.size() < 2)
        return std::nullopt;
    int value = 0;
    // Parsing starts after the sign, which is applied at the end: "Mana-1" leaves "-1", reads 1
    // and returns -1.
    const char* first = rest.data() + 1;
    const char* last = rest.data() + rest.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars reports overflow through its error code, so it is turned into an exception here
    // for the caller to log separately from a malformed word.
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("the number does not fit a 32-bit integer");
    // Trailing characters reject the whole word, so "Mana+9x" gives none and not 9.
    if (ec != std::errc() || end != last)
        return std::nullopt;
    return rest.front() == '-' ? -value : value;
}
}  // namespace

// The answer becomes the last argument of the battle's summonAllyCard; auto-summon and rebirth get
// false.
bool SummonHandler::shouldForceExecutionOfPlayTime(const AbilityInstance& ability) {
    const AbilityTemplateName name = templateOf(ability);
    return name == AbilityTemplateName::TRANSFORM || name == AbilityTemplateName::SUMMON;
}

HandlerResult SummonHandler::RunAbilityIn(BattleContext& battleController,
                                          const CardSlotPtr& source, const CardSlotPtr& target,
                                          const AbilityTemplate&, const AbilityInstancePtr& ability,
                                          GameInstance& instance, ExecutionTime, GameUser* player,
                                          GameUser* enemy) {
    if (!target) {
        Logger::debug(LOG_PREFIX, "Target slot info is null when trying to execute abilities.");
        return std::monostate{};
    }
    if (!ability || !ability->ability) {
        Logger::warn(LOG_PREFIX, "The summon ability has no definition.");
        return std::int32_t{0};
    }
    const AbilityTemplateName name = templateOf(*ability);
    // The mark goes on the source card, and before the summon, so it is set even if summonStep
    // then gives up.
    if (name == AbilityTemplateName::REBIRTH && source && source->card)
        source->card->rebirthed = true;

    // Only an ally card that is not yet in play is queued. autoSummonStep repeats these checks
    // because the slot can change before the command runs.
    if (name == AbilityTemplateName::AUTO_SUMMON) {
        if (target->card && target->card->AffiliatesTo(AffiliationObject::ALLY) &&
            !target->card->inPlay) {
            // The queued step keeps its own copies of the slot and ability pointers, but it refers
            // to this handler, the context, the instance and the player without owning them, so
            // they must outlive the command.
            GameInstance* battle = &instance;
            battleController.InsertCommand(
                battleController.AutoSummonCommand(
                    [this, &battleController, target, ability, battle, player] {
                        autoSummonStep(battleController, target, ability, *battle, player);
                    }),
                &instance);
        }
    } else if (name == AbilityTemplateName::TRANSFORM) {
        if (!target->card) {
            Logger::warn(LOG_PREFIX, "Ability Transform cannot run on a slot without a card!");
            return std::int32_t{0};
        }
        // The choice is made now, since it depends on the mana and level of the card being
        // replaced. The summon itself waits in the command list.
        if (setupTransformSummonAlly(battleController, ability, target, instance, source)) {
            GameInstance* battle = &instance;
            CommandList commands;
            // The order matters: the old card's REMOVED abilities run while the slot is still the
            // target, then the transform calls summonStep, then the resulting battle actions are
            // executed.
            commands.push_back(battleController.RunCardSlotAbilitiesCommand(ExecutionTime::REMOVED,
                                                                            &instance, target));
            commands.push_back(battleController.TransformCommand(
                &instance, instance.GetOwnerOfSlot(*target), target, ability,
                [this, &battleController, source, target, ability, battle, player, enemy] {
                    summonStep(battleController, source, target, ability, *battle, player, enemy);
                }));
            commands.push_back(battleController.ExecuteBattleActionsCommand(&instance));
            // A command factory may yield null, and such entries are dropped before the list is
            // inserted.
            commands.erase(std::remove(commands.begin(), commands.end(), nullptr), commands.end());
            battleController.InsertCommand(&commands, &instance);
        }
    } else {
        summonStep(battleController, source, target, ability, instance, player, enemy);
    }
    return std::int32_t{0};
}

void SummonHandler::summonStep(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityInstancePtr& ability,
                               GameInstance& instance, GameUser* player, GameUser* enemy) {
    if (!target || !ability || !ability->ability)
        return;
    // Only a living card blocks the summon; autoSummonStep is stricter and wants a slot with no
    // card at all.
    if (target->hasCardAlive()) {
        Logger::warn(LOG_PREFIX, "Slot to summon ally is not empty");
        return;
    }
    Ability& def = *ability->ability;
    // The result is stored in the definition. If nothing is found, the empty string overwrites the
    // earlier ally, so the summon stops below instead of repeating an old pick.
    if (def.needsToRecalculateSummonAlly())
        def.summonAlly =
            getSummonAlly(battleController, player, enemy, ability, source).value_or("");
    if (def.summonAlly.empty()) {
        Logger::warn(LOG_PREFIX, "No CardReference to summon an ally in ability");
        return;
    }
    const auto ally = JsonTools::get<Ally>(def.summonAlly, false);
    if (!ally) {
        Logger::warn(LOG_PREFIX, "No Ally to summon in ability");
        return;
    }
    // A level of -1 means not set yet. It is taken from the champion of the side that owns the
    // target slot, and stays -1 if there is none. A level that a transform or rebirth has already
    // set is kept.
    if (ability->level == -1) {
        GameUser* owner = instance.GetOwnerOfSlot(*target);
        if (const auto champion = owner ? owner->champion() : nullptr)
            ability->level = champion->currentLevel;
    }
    if (!battleController.rng) {
        Logger::warn(LOG_PREFIX, "The battle has no random source for the new ally's id.");
        return;
    }
    auto card = CardInstanceAlly::BuildNew(battleController.rng->getUUID(), *ally);
    if (!card) {
        Logger::warn(LOG_PREFIX, "The ally {0} could not be built.", def.summonAlly);
        return;
    }
    summonAllyCard(battleController, instance, player, card, target, ability);
}

void SummonHandler::autoSummonStep(BattleContext& battleController, const CardSlotPtr& target,
                                   const AbilityInstancePtr& ability, GameInstance& instance,
                                   GameUser* player) {
    if (!target || !player)
        return;
    // The existing card instance is what gets placed; unlike summonStep, nothing new is built.
    const CardInstancePtr card = target->card;
    if (!card || !card->AffiliatesTo(AffiliationObject::ALLY) || card->inPlay)
        return;
    std::vector<CardSlotPtr> free;
    // Slot 0 is never a candidate. With five slots and cards in 1 and 3, the choice is between 2
    // and 4.
    for (std::size_t i = 1; i < player->slots.size(); ++i)
        if (player->slots[i] && !player->slots[i]->card)
            free.push_back(player->slots[i]);
    // The item picked below is dereferenced at once, so the list must not be empty.
    if (free.empty() || !battleController.rng)
        return;
    const CardSlotPtr slot = *battleController.rng->randomItem(&free);
    summonAllyCard(battleController, instance, player, card, slot, ability);
}

void SummonHandler::summonAllyCard(BattleContext& battleController, GameInstance&, GameUser* side,
                                   const CardInstancePtr& ally, const CardSlotPtr& slot,
                                   const AbilityInstancePtr& ability) {
    if (!ally || !slot || !side) {
        Logger::warn(LOG_PREFIX, "No ally, slot or side to summon with.");
        return;
    }
    // Cleared before the card is handed over, so the battle's own summon code already sees an ally
    // that no user played.
    ally->summonedByUser = false;
    battleController.summonAllyCard(side, ally, slot, ability,
                                    ability && shouldForceExecutionOfPlayTime(*ability));
}

// A LOOKUP property computes the id as a string value, with the source slot passed for both slots;
// otherwise a random card that passes the filter gives its id. The ability and its definition must
// not be null, which summonStep has checked.
std::optional<std::string> SummonHandler::getSummonAlly(BattleContext& battleController,
                                                        GameUser* player, GameUser* enemy,
                                                        const AbilityInstancePtr& ability,
                                                        const CardSlotPtr& sourceSlot) {
    if (ability->ability->property == AbilityProperty::LOOKUP)
        return AbilityValues::CalculateAbilityStringValue(*ability, battleController, sourceSlot,
                                                          sourceSlot);
    const auto cards = filterCards(battleController, ability, player, enemy, sourceSlot, -1);
    if (cards.empty() || !battleController.rng)
        return std::nullopt;
    return (*battleController.rng->randomItem(&cards))->idString;
}

bool SummonHandler::setupTransformSummonAlly(BattleContext& battleController,
                                             const AbilityInstancePtr& ability,
                                             const CardSlotPtr& targetSlot, GameInstance& instance,
                                             const CardSlotPtr& sourceSlot) {
    Ability& def = *ability->ability;
    // An ally that is already named is used as it is, unless the definition asks for a new
    // calculation every time. Because the pick is written to the definition below, a later run
    // with the same definition stops here and reuses it.
    if (!def.summonAlly.empty() && !def.calculatedEveryTime)
        return true;
    if (!targetSlot || !targetSlot->card || !targetSlot->card->card) {
        Logger::warn(LOG_PREFIX,
                     "Warning! Trying to run a TRANSFORM ability on a slot that is empty",
                     LogColor::RED);
        return false;
    }
    const CardInstance& target = *targetSlot->card;
    const int fixedCost = calculateTargetManaCost(*target.card, *ability);
    GameUser* owner = instance.GetOwnerOfSlot(*targetSlot);
    // The filter is applied from the viewpoint of the side that owns the transformed slot, not of
    // the player passed to RunAbilityIn.
    const auto cards =
        filterCards(battleController, ability, owner, owner ? instance.GetEnemy(owner) : nullptr,
                    sourceSlot, fixedCost);
    if (cards.empty() || !battleController.rng) {
        Logger::warn(LOG_PREFIX, "Warning! Transform ability found no possible results",
                     LogColor::RED);
        return false;
    }
    const auto& picked = *battleController.rng->randomItem(&cards);
    Logger::debug(LOG_PREFIX, "Transforming card {0} to card {1}", target.card->idString,
                  picked->idString);
    // Carries the old card's level over to its replacement. summonStep later reads both values,
    // when the old card may be gone.
    ability->level = target.currentLevel;
    def.summonAlly = picked->idString;
    return true;
}

// Derives the cost the replacement must have from a relative word in the filter: a card of 3 mana
// with "Mana+1" asks for 4. The first word that parses decides, and later ones are not read.
int SummonHandler::calculateTargetManaCost(const Card& card, const AbilityInstance& ability) {
    const CardFilterTarget* filter = ability.ability ? ability.ability->cardFilter.get() : nullptr;
    if (!filter || filter->conditions.empty())
        return -1;
    for (const auto& condition : filter->conditions)
        for (const auto& word : condition.specification) {
            // Anything shorter than six characters, such as "Mana+", cannot hold both a sign and a
            // digit.
            if (!word.starts_with("Mana") || word.size() < 6)
                continue;
            try {
                if (const auto delta = parseManaWord(word)) {
                    // Adding in 64 bits keeps a large delta from overflowing; the sum is then
                    // brought back into int range.
                    const long long cost = static_cast<long long>(card.mana) + *delta;
                    return clampManaCost(static_cast<int>(std::clamp<long long>(
                        cost, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
                }
                Logger::error(LOG_PREFIX, "Could not parse spec '" + word + "'");
            } catch (const std::exception& e) {
                // A word that fails is logged and the search goes on with the next one.
                Logger::error(LOG_PREFIX, "Exception when parsing spec '" + word +
                                              "'. Exception is " + e.what());
            }
        }
    // Without a usable word the result is -1, the same value getSummonAlly passes when it asks for
    // no particular cost.
    return -1;
}

// Caps the cost at that of the dearest conjurable card, so that a raise beyond it can still find a
// match. If the highest is 10, a card of 9 with "Mana+9" asks for 10 and not 18. Negative costs,
// and any cost when there are no such cards, pass unchanged.
int SummonHandler::clampManaCost(int manaCost) {
    if (manaCost < 0)
        return manaCost;
    const auto cards = conjurableCards(true, true);
    if (cards.empty())
        return manaCost;
    int highest = std::numeric_limits<int>::min();
    for (const auto& card : cards)
        highest = std::max(highest, card->mana);
    return std::min(manaCost, highest);
}

AbilityInstancePtr SummonHandler::AttachAbility(BattleContext& battleController,
                                                const AbilityTemplate& abilityTemplate,
                                                const AbilityInstancePtr& abilityInstance,
                                                const CardSlotPtr& targetSlot,
                                                GameInstance& instance,
                                                const CardSlotPtr& sourceSlot, bool assignNewId) {
    // Only a rebirth gets the special treatment below; other abilities attach in the inherited
    // way.
    if (!abilityInstance || !abilityInstance->ability ||
        templateOf(*abilityInstance) != AbilityTemplateName::REBIRTH)
        return AbilityHandler::AttachAbility(battleController, abilityTemplate, abilityInstance,
                                             targetSlot, instance, sourceSlot, assignNewId);
    if (!targetSlot || !targetSlot->card) {
        Logger::warn(LOG_PREFIX, "No card to attach the rebirth to.");
        return nullptr;
    }
    const CardInstancePtr target = targetSlot->card;
    // Ownership has to be read before DetachAbility, which may take away the very instance it is
    // about.
    const bool owned = target->ownsAbilityInstance(*abilityInstance);
    DetachAbility(abilityTemplate, targetSlot);
    AbilityInstancePtr attached =
        AbilityHandler::AttachAbility(battleController, abilityTemplate, abilityInstance,
                                      targetSlot, instance, sourceSlot, assignNewId);
    if (!attached || !attached->ability)
        return attached;
    // A rebirth the card already owned is hidden in the zoom details; a hidden one is never made
    // visible again.
    attached->hideInZoomDetails = attached->hideInZoomDetails || owned;
    // A rebirth that names no ally brings back its carrier, so the card's id and current level are
    // recorded now. One that names an ally keeps its own level and targets.
    if (attached->ability->summonAlly.empty() && target->AffiliatesTo(AffiliationObject::ALLY)) {
        // Fixed targets are replaced by this slot alone, while dynamic targets stay as they are.
        if (!attached->IsDynamicTargets()) {
            attached->RemoveTargets();
            attached->AddTarget(targetSlot.get());
        }
        attached->level = target->currentLevel;
        if (target->card)
            attached->ownAbility().summonAlly = target->card->idString;
    }
    return attached;
}

}  // namespace qm
