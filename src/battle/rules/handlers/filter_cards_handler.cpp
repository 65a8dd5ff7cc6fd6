/*
 * Collects candidate card definitions and narrows them by season, mana, kind and specification
 * words. filterCards asks getChoices for the pool and runs applyFilter on each entry; getOneCard
 * draws one from that result. Both applyFilter overloads end in passes, so a definition and a card
 * in battle obey the same rules and differ only in the mana and text handed over. The filter
 * methods keep no state, and getChoices is virtual, so a derived handler can change the pool
 * without touching the tests.
 */
#include "battle/rules/handlers/filter_cards_handler.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/targets/target_resolver.h"
#include "core/content/ally.h"
#include "core/content/json_tools.h"
#include "core/content/lore.h"
#include "core/content/spell.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "FilterCardsHandler";

// A word in this table is tested against a card's realm instead of its specification text. The
// match is exact, including upper and lower case.
constexpr std::array<std::string_view, 6> REALM_WORDS = {"Chaos",  "Light", "Myth",
                                                         "Nature", "Order", "Shadow"};
// Each rarity word maps to the level that is compared with the card's getRarityLevel.
constexpr std::array<std::pair<std::string_view, int>, 6> RARITY_WORDS = {
    {{"Basic", 0}, {"Common", 1}, {"Uncommon", 2}, {"Rare", 3}, {"Epic", 4}, {"Legendary", 5}}};

// A missing list adds nothing, and null entries or cards marked skipConjure are left out.
template <class T>
void appendConjurable(CardDefinitionList& out) {
    if (const auto list = JsonTools::getList<T>(false))
        for (const auto& card : *list)
            if (card && !card->skipConjure)
                out.push_back(card);
}

// Definitions of the cards, in order, each definition id once.
void appendDistinct(CardDefinitionList& out, std::set<std::string>& seen,
                    const std::shared_ptr<Card>& definition) {
    // The null test must come first because the id is read from the definition; insert reports
    // true only for an id not seen before, so the first occurrence fixes the position in the list.
    if (definition && seen.insert(definition->idString).second)
        out.push_back(definition);
}

}  // namespace

CardDefinitionList FilterCardsHandler::conjurableCards(bool allies, bool spells) {
    CardDefinitionList out;
    if (allies)
        appendConjurable<Ally>(out);
    if (spells)
        appendConjurable<Spell>(out);
    return out;
}

CardDefinitionList FilterCardsHandler::getChoices(BattleContext& battleController, GameUser* player,
                                                  GameUser* enemy, const CardFilterTarget& filter,
                                                  const CardSlotPtr& sourceSlot) {
    CardDefinitionList out;
    std::set<std::string> seen;
    if (filter.affiliation == Affiliation::ANY) {
        // This pool comes from the loaded content and not from the battle, which is why it is
        // served before the player is checked.
        if (filter.targetArea == TargetAreaType::ALL)
            return conjurableCards(filter.hasObject(AffiliationObject::ALLY),
                                   filter.hasObject(AffiliationObject::SORCERY));
        if (!player)
            return out;
        // Targets are resolved from the player's champion slot, not from sourceSlot. Two slots
        // holding the same definition give one candidate, so copies do not raise its chance in a
        // random pick.
        const auto slots = TargetResolver::GetTargetsFor(
            battleController, &filter, player->GetChampionSlot(), player, enemy, true, false);
        for (const auto& slot : slots)
            if (slot && slot->card)
                appendDistinct(out, seen, slot->card->card);
        return out;
    }
    // Here the only candidate is the source's own definition, whichever side the filter names.
    if (filter.targetArea == TargetAreaType::SINGLE) {
        if (sourceSlot && sourceSlot->card && sourceSlot->card->card)
            out.push_back(sourceSlot->card->card);
        return out;
    }
    // ANY has already returned above, so every affiliation left other than ENEMY means the
    // player's side.
    GameUser* side = filter.affiliation == Affiliation::ENEMY ? enemy : player;
    if (!side)
        return out;
    // The pointer avoids copying the side's cards. An area other than VOID or ALL leaves it null,
    // and the result is then empty.
    const std::vector<CardInstancePtr>* pool = nullptr;
    if (filter.targetArea == TargetAreaType::VOID)
        pool = &side->graveyard;
    else if (filter.targetArea == TargetAreaType::ALL)
        pool = &side->pileCards;
    if (pool)
        for (const auto& card : *pool)
            if (card)
                appendDistinct(out, seen, card->card);
    return out;
}

CardDefinitionList FilterCardsHandler::filterCards(BattleContext& battleController,
                                                   const AbilityInstancePtr& ability,
                                                   GameUser* player, GameUser* enemy,
                                                   const CardSlotPtr& sourceSlot,
                                                   int fixedManaCost) {
    CardDefinitionList out;
    const CardFilterTarget* filter =
        ability && ability->ability ? ability->ability->cardFilter.get() : nullptr;
    if (!filter) {
        Logger::warn(LOG_PREFIX, "The ability {0} has no card filter to choose cards with.",
                     ability && ability->ability ? ability->ability->name : std::string("(null)"));
        return out;
    }
    // Season checking is always on for this path, so a definition outside the current season is
    // never offered.
    for (const auto& card : getChoices(battleController, player, enemy, *filter, sourceSlot))
        if (card && applyFilter(filter, ability.get(), *card, fixedManaCost, true))
            out.push_back(card);
    return out;
}

std::shared_ptr<Card> FilterCardsHandler::getOneCard(BattleContext& battleController,
                                                     const AbilityInstancePtr& ability,
                                                     GameUser* player, GameUser* enemy,
                                                     const CardSlotPtr& sourceSlot) {
    // Passing -1 means no fixed cost, which leaves the filter's own mana range in force.
    const auto cards = filterCards(battleController, ability, player, enemy, sourceSlot, -1);
    // An empty list has nothing to draw from, and without a random source no pick is made; callers
    // must expect null in both cases.
    if (cards.empty() || !battleController.rng)
        return nullptr;
    return *battleController.rng->randomItem(&cards);
}

bool FilterCardsHandler::applyFilter(const CardFilterTarget* filter, const AbilityInstance*,
                                     const Card& card, int fixedManaCost, bool checkSeason) {
    return passes(filter, card, card.mana, card.specification, fixedManaCost, checkSeason);
}

bool FilterCardsHandler::applyFilter(const CardFilterTarget* filter, const AbilityInstance*,
                                     const CardInstance& card, int fixedManaCost,
                                     bool checkSeason) {
    // Season, kind, realm and rarity are read from the definition, so a card without one cannot be
    // judged and fails.
    if (!card.card) {
        Logger::warn(LOG_PREFIX, "The card {0} has no definition to filter.", card.id);
        return false;
    }
    return passes(filter, *card.card, card.manaCost, card.specification, fixedManaCost,
                  checkSeason);
}

bool FilterCardsHandler::passes(const CardFilterTarget* filter, const Card& definition, int mana,
                                std::string_view specification, int fixedManaCost,
                                bool checkSeason) {
    if (checkSeason && !definition.isOnStaredSeason())
        return false;
    // A fixed cost of 0 or more replaces the filter's range: with 3, only mana 3 passes, even if
    // the range is 5 to 7. With -1 and a range of 2 to 4, both ends pass and 5 fails. With -1 and
    // no filter, mana is not tested.
    if (fixedManaCost >= 0 ? mana != fixedManaCost
                           : filter && !(filter->manaFrom <= mana && mana <= filter->manaTo))
        return false;
    return validateType(definition, filter) &&
           validateSpecification(definition, specification, filter);
}

bool FilterCardsHandler::validateType(const Card& card, const CardFilterTarget* filter) {
    if (!filter)
        return true;
    // One matching kind is enough. A filter whose object list is empty matches nothing, unlike a
    // null filter, which lets every card through.
    return std::any_of(filter->objects.begin(), filter->objects.end(),
                       [&card](AffiliationObject object) { return card.AffiliatesTo(object); });
}

bool FilterCardsHandler::validateSpecification(const Card& card, std::string_view specification,
                                               const CardFilterTarget* filter) {
    if (!filter)
        return true;
    // Every word of every condition must hold, so a single failing word rejects the card; a filter
    // without conditions or words accepts it.
    for (const auto& condition : filter->conditions)
        for (const auto& word : condition.specification)
            if (!validateSpecification(card, specification, condition, word))
                return false;
    return true;
}

bool FilterCardsHandler::validateSpecification(const Card& card, std::string_view specification,
                                               const SpecificationCondition& condition,
                                               const std::string& word) {
    // Mana words carry the transform's cost rule, not a test of the card.
    if (word.starts_with("Mana"))
        return true;
    // Realm and rarity words are picked out before the general test, because they are answered
    // from the definition and not from the specification text.
    if (std::find(REALM_WORDS.begin(), REALM_WORDS.end(), word) != REALM_WORDS.end())
        return validateRealm(card, condition, word);
    if (std::any_of(RARITY_WORDS.begin(), RARITY_WORDS.end(),
                    [&word](const auto& entry) { return entry.first == word; }))
        return validateRarity(card, condition, word);
    return condition.validateSingleSpecification(word, specification);
}

bool FilterCardsHandler::validateRealm(const Card& card, const SpecificationCondition& condition,
                                       const std::string& word) {
    // Only the first lore sphere counts. A card without one, or whose sphere leads to no realm,
    // fails before the condition is consulted.
    if (card.loreSpheres.empty() || !card.loreSpheres.front())
        return false;
    const auto realm = card.loreSpheres.front()->loreRef();
    if (!realm)
        return false;
    return condition.validateSingleSpecification(word, realm->name);
}

bool FilterCardsHandler::validateRarity(const Card& card, const SpecificationCondition& condition,
                                        const std::string& word) {
    // Level 0, the word Basic, accepts a card of any rarity. For Rare the condition receives 3 and
    // the card's own level and decides how they compare.
    for (const auto& [name, level] : RARITY_WORDS)
        if (name == word)
            return level == 0 ||
                   condition.validateSingleSpecification(level, card.getRarityLevel());
    return false;
}

}  // namespace qm
