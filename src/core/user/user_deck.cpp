/*
 * Applies the deck rules to the deck's own card lines, resolving ids through JsonCardsManager and
 * asking UserServices for the collection and cosmetics. Adding by id passes through
 * amountCanAdd(), which weighs the copies already in the deck against ownership and the card's
 * limit. updateCards() relies on that same check, and getCardsCanAdd() uses it to size the pool it
 * offers. Id lookups stop at the first matching line. Refusals and inconsistent counts are logged
 * rather than thrown.
 */
#include "core/user/user_deck.h"

#include <algorithm>

#include "core/content/json_cards_manager.h"
#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/services/text_utils.h"
#include "core/user/user_services.h"

namespace qm {

std::shared_ptr<Champion> UserDeck::champion() const {
    return JsonCardsManager::getChampion(championId);
}

std::shared_ptr<Item> UserDeck::cardBack() const {
    const auto& catalogue = UserServices::items();
    // Only an empty id falls back to the favourite. An id the catalogue does not know gives null,
    // unlike in skin().
    if (cardBackId.empty())
        return catalogue.getSelectedFavorite(CosmeticKind::CardBack, {});
    return catalogue.getCosmetic(cardBackId);
}

std::shared_ptr<Item> UserDeck::skin() const {
    const auto& catalogue = UserServices::items();
    if (auto chosen = catalogue.getCosmetic(skinId))
        return chosen;
    return catalogue.getSelectedFavorite(CosmeticKind::Skin, championId);
}

std::vector<std::shared_ptr<Card>> UserDeck::cardsInstance() const {
    return UserServices::collection().getCards(cards);
}

std::string UserDeck::getName() const {
    // The stored name is left untouched. If the champion cannot be found, even an empty or default
    // name is returned as it is.
    if ((name.empty() || name == defaultNameServer) && !championId.empty())
        if (const auto definition = champion())
            return definition->nameTranslated();
    return name;
}

int UserDeck::getCountCards() const {
    // addInt32 wraps at 32 bits, so odd amounts from the server cannot cause signed overflow here.
    int total = 0;
    for (const auto& line : cards)
        if (line)
            total = addInt32(total, line->getTotalAmount());
    return total;
}

int UserDeck::getCountCardsOfId(std::string_view id) const {
    const auto line = getCard(id);
    return line ? line->getTotalAmount() : 0;
}

std::shared_ptr<UserDeckCard> UserDeck::getCard(std::string_view id) const {
    for (const auto& line : cards)
        if (line && line->id == id)
            return line;
    return nullptr;
}

int UserDeck::amountCanAdd(const Card& card) const {
    const int inDeck = getCountCardsOfId(card.idString);
    const int owned = card.getUserCount();
    const int limit = card.getDeckLimit();
    // Both checks only report; the result is still computed from the counts as they are.
    if (owned < inDeck)
        Logger::error(*this, "{0}",
                      "Not enough copies of card " + card.idString + " in deck " + idString);
    if (inDeck > limit)
        Logger::error(*this, "{0}",
                      "To many copies of card " + card.idString + " in deck " + idString);
    // With limit 2, 3 owned and 1 in the deck this gives 2 - 1 = 1. With 1 owned and 4 in the deck
    // it gives -3, so callers compare with 0 instead of expecting a count.
    return addInt32(std::min(limit, owned), -inDeck);
}

std::shared_ptr<UserDeckCard> UserDeck::addCard(std::string_view id) {
    const auto definition = JsonCardsManager::getCard(id);
    // The null test must come first because the definition is dereferenced for the count.
    if (definition && amountCanAdd(*definition) > 0) {
        auto line = getCard(id);
        if (!line) {
            // A new line starts at 0 so that new and existing lines share the increment below.
            line = std::make_shared<UserDeckCard>(std::string(id), 0);
            cards.push_back(line);
        }
        line->amount = addInt32(line->amount, 1);
        log(formatText("Add Card {0}", line->ToString()));
        // The caller receives the deck's own line, so changing it changes the deck.
        return line;
    }
    // An id without a definition is logged as raw text with 0 owned copies.
    const std::string cardText = definition ? definition->toString() : std::string(id);
    Logger::error(*this, "{0}",
                  formatText("Cant add card to deck {0} in collection amount:{1} deck:{2}",
                             cardText, definition ? definition->getUserCount() : 0,
                             UserServices::collection().getCardsString(cards)));
    return nullptr;
}

void UserDeck::removeCard(std::string_view id) {
    const auto it = std::find_if(cards.begin(), cards.end(),
                                 [&](const auto& line) { return line && line->id == id; });
    if (it == cards.end()) {
        Logger::error(*this, "{0}", "error adding card " + std::string(id));
        return;
    }
    // This copy of the pointer keeps the line alive after erase() invalidates the iterator; the
    // decrement and the log still need it.
    const auto line = *it;
    if (line->amount == 1)
        cards.erase(it);
    line->amount = addInt32(line->amount, -1);
    log(formatText("removed card {0}", line->ToString()));
}

void UserDeck::updateCards(const std::vector<std::shared_ptr<Card>>& definitions) {
    // Emptying the deck first lets addCard() count from zero. Copies beyond the allowance are
    // refused one by one, so three entries of a card with limit 2 leave two.
    removeAllCards();
    for (const auto& definition : definitions)
        if (definition)
            addCard(definition->idString);
}

std::vector<std::string> UserDeck::validRealms() const {
    std::vector<std::string> realms;
    if (const auto definition = champion())
        for (const auto& sphere : definition->loreSpheres)
            if (sphere)
                realms.push_back(sphere->id());
    if (!thirdRealm.empty())
        realms.push_back(thirdRealm);
    // If the content has no such realm, the list simply ends without it.
    if (const auto neutral = JsonCardsManager::getLoreByName("Neutral"))
        realms.push_back(neutral->idString);
    return realms;
}

std::shared_ptr<std::vector<std::shared_ptr<Card>>> UserDeck::getCardsCanAdd() const {
    const auto* owned = UserServices::collection().userCards();
    if (!owned) {
        // Null means the collection is unavailable; an empty pool means that nothing fits.
        Logger::warn("DeckGenerator", "<color=cyan>Deck</color> Could not access user cards");
        return nullptr;
    }
    const auto realms = validRealms();
    auto pool = std::make_shared<std::vector<std::shared_ptr<Card>>>();
    for (const auto& entry : *owned) {
        const auto definition = entry ? entry->card() : nullptr;
        if (!definition || definition->excludeFromCollection ||
            !definition->belongsToRealms(realms))
            continue;
        // The allowance is read once, as the deck does not change here. A card with limit 3, 2
        // owned and none in the deck enters the pool twice; 0 or less adds nothing.
        for (int copies = amountCanAdd(*definition); copies > 0; --copies)
            pool->push_back(definition);
    }
    return pool;
}

void UserDeck::decodeNames() {
    // An empty name returns before the flag is cleared, so a name set afterwards is still decoded
    // by the next call.
    if (name.empty() || !_toDecodeName)
        return;
    // Clearing the flag keeps a second call from decoding plain text. The flag is also one of the
    // record's fields, so it travels with the deck.
    _toDecodeName = false;
    name = TextUtils::Base64Decode(name);
}

void UserDeck::log(std::string_view text) const {
    UserServices::collection().decksLog(std::string(text) + " deck id:" + idString);
}

std::string UserDeck::ToString() const {
    return formatText("Id:{0} name:{1} cards:{2} , isNew:{3}", idString, name,
                      UserServices::collection().getCardsString(cards), isNew);
}

}  // namespace qm
