/*
 * Holds each account's cards, decks and resources in memory and answers the requests that change
 * them. fillStatus takes the state over from an account's first status and writes it into later
 * ones. apply handles deck edits, crafting, breaking and marking as seen, and returns the push to
 * send, a refusal, or nothing when the request is left to the default reply. Opened packs and
 * reward cards come in through their own methods, which need an account already held.
 */
#include "server/collection_accounts.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>

namespace qm::testing {

using nlohmann::json;

namespace {

// Missing keys, wrong types and non-objects all give an empty string, so callers can read client
// input without checking it first.
std::string textOf(const json& j, const char* key) {
    if (j.is_object() && j.contains(key) && j[key].is_string())
        return j[key].get<std::string>();
    return {};
}

// Gives 0 for anything but a whole number; even 2.0 counts as missing, since it is stored as a
// float.
int intOf(const json& j, const char* key) {
    if (j.is_object() && j.contains(key) && j[key].is_number_integer())
        return j[key].get<int>();
    return 0;
}

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The deck's lines as the client reads them, from the body's {"id", "amount"} list.
json deckLines(const json& body) {
    // Lines without an id or with an amount of 0 or less are dropped, and of the rest just the id
    // and amount are kept.
    json lines = json::array();
    if (body.contains("cards") && body["cards"].is_array())
        for (const auto& line : body["cards"])
            if (!textOf(line, "id").empty() && intOf(line, "amount") > 0)
                lines.push_back({{"id", textOf(line, "id")}, {"amount", intOf(line, "amount")}});
    return lines;
}

// Adds up plain and glimmer copies over all lines of the card, as a deck may list it more than
// once.
int copiesInDeck(const json& deck, const std::string& cardId) {
    int copies = 0;
    if (deck.contains("cards") && deck["cards"].is_array())
        for (const auto& line : deck["cards"])
            if (textOf(line, "id") == cardId)
                copies += intOf(line, "amount") + intOf(line, "glimmerAmount");
    return copies;
}

// A refusal carries no push. It differs from an empty optional, which hands the request to the
// default reply.
CollectionAccounts::Change refused(const std::string& result, int code) {
    return CollectionAccounts::Change{.push = std::nullopt, .failure = result, .failureCode = code};
}

}  // namespace

std::optional<json> CollectionAccounts::deck(std::int64_t account,
                                             const std::string& deckId) const {
    const auto it = states_.find(account);
    if (it == states_.end() || !it->second.decks.is_array())
        return std::nullopt;
    for (const auto& deck : it->second.decks)
        if (deck.is_object() && deck.value("idString", "") == deckId)
            return deck;
    return std::nullopt;
}

// Call this before the account's first change: a state that already exists is written into the
// status, not read from it.
void CollectionAccounts::fillStatus(std::int64_t account, json& status) {
    if (!status.is_object())
        return;
    auto [it, first] = states_.try_emplace(account);
    State& state = it->second;
    if (first) {
        // Each part is taken only if it has the expected shape; otherwise the new state keeps its
        // default for that part.
        if (status.contains("collection") && status["collection"].is_object() &&
            status["collection"].contains("cards") && status["collection"]["cards"].is_array())
            state.cards = status["collection"]["cards"];
        if (status.contains("decks") && status["decks"].is_array())
            state.decks = status["decks"];
        if (status.contains("userResources") && status["userResources"].is_object() &&
            status["userResources"].contains("resources") &&
            status["userResources"]["resources"].is_object())
            state.resources = status["userResources"]["resources"];
        return;
    }
    status["collection"] = {{"cards", state.cards}};
    status["decks"] = state.decks;
    // Only "resources" is replaced below, so other fields of "userResources" survive.
    if (!status.contains("userResources") || !status["userResources"].is_object())
        status["userResources"] = json::object();
    status["userResources"]["resources"] = state.resources;
}

// Kept cards join the collection, while broken ones never enter it and pay their gain as essence.
// The result holds the card list alone, without the "collection" wrapper that addRewardCards puts
// around it.
std::optional<json> CollectionAccounts::addOpenedPack(std::int64_t account,
                                                      const std::vector<std::string>& kept,
                                                      const std::vector<std::string>& broken) {
    const auto held = states_.find(account);
    if (held == states_.end())
        return std::nullopt;
    State& state = held->second;
    for (const auto& id : kept)
        addPlainCopy(state, id);
    int gain = 0;
    // Unknown cards and gains of 0 or less add nothing, so one such card does not spoil the pack.
    for (const auto& id : broken)
        if (const auto prices = pricesOf(id); prices && prices->gain > 0)
            gain += prices->gain;
    if (gain > 0)
        state.resources["CraftingEssence"] = intOf(state.resources, "CraftingEssence") + gain;
    return json{{"cards", state.cards}};
}

std::optional<json> CollectionAccounts::addRewardCards(std::int64_t account,
                                                       const std::vector<std::string>& cardIds) {
    const auto held = states_.find(account);
    if (held == states_.end() || cardIds.empty())
        return std::nullopt;
    for (const auto& id : cardIds)
        addPlainCopy(held->second, id);
    return json{{"collection", {{"cards", held->second.cards}}}};
}

// An empty result means the card is unknown. With no price function set, every card counts as
// known and gets the default Prices.
std::optional<CollectionAccounts::Prices> CollectionAccounts::pricesOf(
    const std::string& cardId) const {
    return prices_ ? prices_(cardId) : std::optional<Prices>(Prices{});
}

// The pointer leads into state.cards, so it must not be used after a card is added to the list.
json* CollectionAccounts::entryOf(State& state, const std::string& cardId) {
    for (auto& entry : state.cards)
        if (textOf(entry, "id") == cardId)
            return &entry;
    return nullptr;
}

// A card owned before, even one now at 0 copies, gets its count raised; a new one starts as not
// yet viewed.
void CollectionAccounts::addPlainCopy(State& state, const std::string& cardId) {
    if (json* entry = entryOf(state, cardId))
        (*entry)["amount"] = intOf(*entry, "amount") + 1;
    else
        state.cards.push_back(
            {{"id", cardId}, {"amount", 1}, {"glimmerAmount", 0}, {"viewed", false}});
}

int CollectionAccounts::totalOf(const json& entry) {
    return intOf(entry, "amount") + intOf(entry, "glimmerAmount");
}

// Removes one copy, pays its gain and trims the decks that now use more copies than are owned. It
// returns false before touching anything if there is no copy, no price or a negative gain; a gain
// of 0 still breaks.
bool CollectionAccounts::breakOne(State& state, const std::string& cardId, bool& decksChanged) {
    json* entry = entryOf(state, cardId);
    const auto prices = pricesOf(cardId);
    if (!entry || totalOf(*entry) <= 0 || !prices || prices->gain < 0)
        return false;
    // A plain copy goes while any is left; the entry stays at no copies (owned once).
    if (intOf(*entry, "amount") > 0)
        (*entry)["amount"] = intOf(*entry, "amount") - 1;
    else
        (*entry)["glimmerAmount"] = intOf(*entry, "glimmerAmount") - 1;
    state.resources["CraftingEssence"] = intOf(state.resources, "CraftingEssence") + prices->gain;
    const int left = totalOf(*entry);
    for (auto& deck : state.decks) {
        // With 3 owned and 2 in the deck, breaking one leaves 2 and the deck stays as it is; with
        // 2 owned, 1 is left and the deck must give one up.
        if (copiesInDeck(deck, cardId) <= left)
            continue;
        for (auto& line : deck["cards"])
            if (textOf(line, "id") == cardId && intOf(line, "amount") > 0) {
                line["amount"] = intOf(line, "amount") - 1;
                break;
            }
        auto& lines = deck["cards"];
        // Lines that reached 0 copies go. erase returns the next position, which keeps the loop
        // valid while the list shrinks.
        for (auto at = lines.begin(); at != lines.end();)
            at = totalOf(*at) <= 0 ? lines.erase(at) : at + 1;
        decksChanged = true;
    }
    return true;
}

json CollectionAccounts::collectionPush(const State& state, bool withDecks) {
    json push{{"collection", {{"cards", state.cards}}},
              {"userResources", {{"resources", state.resources}}}};
    if (withDecks)
        push["decks"] = state.decks;
    return push;
}

// Runs in three stages: turn away requests that are not handled here, apply the change to a copy
// of the state, and store the copy at the end. Any return before that leaves the account as it
// was.
std::optional<CollectionAccounts::Change> CollectionAccounts::apply(std::int64_t account,
                                                                    const std::string& inner,
                                                                    const json& content,
                                                                    const std::string& body) {
    static const char* const handled[] = {"NewDeck",   "SaveDeck",  "RemoveDeck", "CraftCard",
                                          "BreakCard", "BreakMass", "MarkAsSeen"};
    if (std::find(std::begin(handled), std::end(handled), inner) == std::end(handled))
        return std::nullopt;
    // Cards the content does not know are left to the default reply.
    std::vector<std::string> ids;
    // An entry that is not a string becomes an empty id, so it still goes through the price check
    // instead of being skipped.
    if (inner == "CraftCard" || inner == "BreakCard")
        ids.push_back(textOf(content, "cardId"));
    else if (inner == "BreakMass" && content.contains("list") && content["list"].is_array())
        for (const auto& id : content["list"])
            ids.push_back(id.is_string() ? id.get<std::string>() : std::string());
    if (std::any_of(ids.begin(), ids.end(), [this](const auto& id) { return !pricesOf(id); }))
        return std::nullopt;
    // Every change is made on a copy and kept only when the whole request went through.
    const auto held = states_.find(account);
    State next = held == states_.end() ? State{} : held->second;
    Change change;
    // Parsing without exceptions turns bad text into a discarded value, which is no object, so the
    // readers below find no fields in it.
    const json deckBody = json::parse(body.empty() ? "{}" : body, nullptr, false);
    if (inner == "NewDeck") {
        if (!deckBody.is_object() || textOf(deckBody, "championId").empty())
            return std::nullopt;
        json deck{
            {"idString", "deck_" + std::to_string(account) + "_" + std::to_string(next.nextDeck++)},
            {"name", textOf(deckBody, "name")},
            {"championId", textOf(deckBody, "championId")},
            {"date", nowMs()},
            {"cards", deckLines(deckBody)},
            {"cardBackId", textOf(deckBody, "cardBackId")},
            {"skinId", textOf(deckBody, "skinId")}};
        next.decks.push_back(deck);
        change.push = json{{"newDeck", deck}};
    } else if (inner == "SaveDeck" || inner == "RemoveDeck") {
        // A save names its deck in the request body, a removal in the content.
        const std::string deckId = textOf(inner == "SaveDeck" ? deckBody : content, "deckId");
        auto at = std::find_if(next.decks.begin(), next.decks.end(),
                               [&](const json& d) { return textOf(d, "idString") == deckId; });
        if (at == next.decks.end())
            return std::nullopt;
        if (inner == "RemoveDeck") {
            next.decks.erase(at);
        } else {
            (*at)["name"] = textOf(deckBody, "name");
            (*at)["cards"] = deckLines(deckBody);
            (*at)["cardBackId"] = textOf(deckBody, "cardBackId");
            (*at)["skinId"] = textOf(deckBody, "skinId");
            (*at)["date"] = nowMs();
        }
        change.push = json{{"decks", next.decks}};
    } else if (inner == "CraftCard") {
        const std::string cardId = textOf(content, "cardId");
        // The check above has already returned for a card without prices, so the optional is read
        // directly below.
        const auto prices = pricesOf(cardId);
        const int essence = intOf(next.resources, "CraftingEssence");
        // A negative price marks a card that cannot be crafted, while 0 makes it free.
        if (cardId.empty() || prices->craft < 0)
            return refused("NotCraftable", 6);
        if (essence < prices->craft)
            return refused("NotEnoughResources", 8);
        next.resources["CraftingEssence"] = essence - prices->craft;
        addPlainCopy(next, cardId);
        change.push = collectionPush(next, false);
    } else if (inner == "BreakCard" || inner == "BreakMass") {
        bool decksChanged = false;
        // Ids are broken one after another on the same copy, so an id listed twice needs two
        // copies. If the last one fails, the earlier breaks are dropped with it.
        for (const auto& id : ids)
            if (!breakOne(next, id, decksChanged))
                return refused("NotEnoughCards", 9);
        // The deck list is sent only if a break cut a deck.
        change.push = collectionPush(next, decksChanged);
    } else {
        // This request names its card "idCard", unlike the "cardId" of crafting and breaking.
        json* entry = entryOf(next, textOf(content, "idCard"));
        if (!entry)
            return std::nullopt;
        (*entry)["viewed"] = true;
        change.push = json{{"collection", {{"cards", next.cards}}}};
    }
    // The only place where a change is stored; an account not held until now gets its state here.
    states_[account] = std::move(next);
    return change;
}

}  // namespace qm::testing
