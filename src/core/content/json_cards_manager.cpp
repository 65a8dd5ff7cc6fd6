/*
 * Keeps one process-wide catalogue of card definitions and answers lookups by id and by name from
 * it. Lists are fetched on first use and fetched again while they are missing or empty. The
 * combined card list is built from allies and spells, and the id dictionary from that list plus
 * the champions. Enhancements are in neither and take part only in the name search that includes
 * them. A language change clears the cards' cached texts, and clearCachedJsons drops the whole
 * catalogue so that the next lookup rebuilds it.
 */
#include "core/content/json_cards_manager.h"

#include "core/content/content_lookup.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"

namespace qm {
namespace {

struct Catalogue {
    std::shared_ptr<JsonList<Ally>> cardsAlly;
    std::shared_ptr<JsonList<Spell>> cardsSpells;
    JsonCardsManager::CardList cards;
    std::shared_ptr<JsonList<Lore>> lores;
    // Ids are meant to be unique over allies, spells and champions; the first one listed wins.
    std::unordered_map<std::string, std::shared_ptr<Card>> cardsDictionary;
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

const NotificationCallback& languageCallback() {
    // One static object serves both adding and removing, so that init hands the bus the same
    // callback each time.
    static const NotificationCallback callback = [](const std::any& param) {
        JsonCardsManager::onUpdateText(param);
    };
    return callback;
}

template <class T>
void appendAll(JsonCardsManager::CardList& out, const std::shared_ptr<JsonList<T>>& list) {
    if (!list)
        return;
    // Null entries are left out here, which is why code looping over the combined lists can use
    // each card without a test.
    for (const auto& card : *list)
        if (card)
            out.push_back(card);
}

// Walks the list in order, so among equal names the first record wins. Null records are skipped,
// since it also runs on the raw content lists.
template <class List>
typename List::value_type firstNamed(const List& records, std::string_view name) {
    for (const auto& record : records)
        if (record && record->name == name)
            return record;
    return nullptr;
}

std::shared_ptr<Card> byNameOrWarn(const JsonCardsManager::CardList& cards, std::string_view name) {
    auto card = firstNamed(cards, name);
    if (!card)
        Logger::warn("CardsManager", "Cant find card named " + std::string(name));
    return card;
}

}  // namespace

void JsonCardsManager::init() {
    if (auto* bus = NotificationManager::Instance()) {
        // Removing first keeps a repeated init from registering the callback twice.
        bus->removeObserver(NotificationManager::UPDATED_TEXT_MANAGER, languageCallback());
        bus->addObserver(NotificationManager::UPDATED_TEXT_MANAGER, languageCallback());
    }
    // Looks at the built list directly instead of calling getCards, so that init does not load the
    // content.
    for (const auto& card : catalogue().cards)
        card->clearTextCache();
}

void JsonCardsManager::onUpdateText(const std::any&) {
    for (const auto& card : getCards())
        card->clearTextCache();
}

void JsonCardsManager::clearCachedJsons() {
    // Cards that callers hold by shared pointer live on, but a reference obtained from getCards
    // now sees an emptied list.
    catalogue() = Catalogue{};
}

std::shared_ptr<JsonList<Ally>> JsonCardsManager::getCardsAlly() {
    auto& c = catalogue();
    if (!c.cardsAlly || c.cardsAlly->empty())
        c.cardsAlly = tryGetList<Ally>(true);
    return c.cardsAlly;
}

std::shared_ptr<JsonList<Spell>> JsonCardsManager::getCardsSpell() {
    auto& c = catalogue();
    if (!c.cardsSpells || c.cardsSpells->empty())
        c.cardsSpells = tryGetList<Spell>(true);
    return c.cardsSpells;
}

const JsonCardsManager::CardList& JsonCardsManager::getCards() {
    auto& c = catalogue();
    if (c.cards.empty()) {
        const auto allies = getCardsAlly();
        const auto spells = getCardsSpell();
        // Both lists are required before anything is added. With allies alone the list would no
        // longer be empty, so later calls would keep it and never add the spells.
        if (allies && spells) {
            appendAll(c.cards, allies);
            appendAll(c.cards, spells);
        }
    }
    return c.cards;
}

std::shared_ptr<JsonList<Lore>> JsonCardsManager::getLores() {
    auto& c = catalogue();
    if (!c.lores || c.lores->empty())
        c.lores = tryGetList<Lore>(true);
    return c.lores;
}

std::shared_ptr<JsonList<Enhancement>> JsonCardsManager::getEnhancements() {
    // Not kept in the catalogue, so each call asks for the list again; champions work the same
    // way.
    return tryGetList<Enhancement>(true);
}

std::shared_ptr<JsonList<Champion>> JsonCardsManager::getChampions() {
    return tryGetList<Champion>(true);
}

std::shared_ptr<Champion> JsonCardsManager::getChampion(std::string_view id) {
    return firstWithId(getChampions(), id);
}

JsonCardsManager::CardList JsonCardsManager::getCardsWithChampion() {
    // A copy, because getCards returns the kept list itself and champions must not end up in it.
    CardList out = getCards();
    appendAll(out, getChampions());
    return out;
}

JsonCardsManager::CardList JsonCardsManager::getCardsWithChampionAndEnhancements() {
    CardList out = getCardsWithChampion();
    appendAll(out, getEnhancements());
    return out;
}

std::shared_ptr<Card> JsonCardsManager::getAllyOrSpell(std::string_view cardId) {
    // Allies are tried first, so an id found in both kinds gives the ally.
    if (auto ally = Ally::get(cardId))
        return ally;
    return Spell::get(cardId);
}

std::shared_ptr<Card> JsonCardsManager::getAllyOrSpellByName(std::string_view name) {
    if (const auto allies = getCardsAlly())
        if (auto ally = firstNamed(*allies, name))
            return ally;
    if (const auto spells = getCardsSpell())
        if (auto spell = firstNamed(*spells, name))
            return spell;
    return nullptr;
}

std::shared_ptr<Lore> JsonCardsManager::getLore(std::string_view id) {
    return firstWithId(getLores(), id);
}

std::shared_ptr<Lore> JsonCardsManager::getLoreByName(std::string_view name) {
    if (const auto lores = getLores())
        return firstNamed(*lores, name);
    return nullptr;
}

void JsonCardsManager::createCardsDictionary() {
    auto& dictionary = catalogue().cardsDictionary;
    // A filled dictionary is not extended: it keeps the cards of its first build until
    // clearCachedJsons. If no cards were available, it is still empty and the next call tries
    // again.
    if (!dictionary.empty())
        return;
    for (const auto& card : getCardsWithChampion())
        if (!dictionary.try_emplace(card->idString, card).second)
            Logger::warn("CardsManager",
                         "Duplicate card id " + card->idString + "; keeping the first");
}

std::shared_ptr<Card> JsonCardsManager::getCard(std::string_view id) {
    createCardsDictionary();
    if (id.empty()) {
        Logger::warn("JsonCardManager", "getCard has null card parameter");
        return nullptr;
    }
    const auto& dictionary = catalogue().cardsDictionary;
    if (const auto it = dictionary.find(std::string(id)); it != dictionary.end())
        return it->second;
    // An enhancement's id can end here as well, since the dictionary does not cover enhancements.
    Logger::warn("CardsManager", "Cant find card " + std::string(id));
    return nullptr;
}

std::shared_ptr<Card> JsonCardsManager::getCardByName(std::string_view name) {
    createCardsDictionary();
    // Searches the list rather than the dictionary, which is keyed by id. Among equal names allies
    // come before spells, and spells before champions.
    return byNameOrWarn(getCardsWithChampion(), name);
}

std::shared_ptr<Card> JsonCardsManager::getCardByNameIncludeEnhancements(std::string_view name) {
    createCardsDictionary();
    return byNameOrWarn(getCardsWithChampionAndEnhancements(), name);
}

void JsonCardsManager::resetCardsSeasons() {
    // Covers allies and spells only; champions are not part of this list.
    for (const auto& card : getCards())
        card->resetIconName();
}

}  // namespace qm
