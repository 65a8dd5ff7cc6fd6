/*
 * Answers one query on the card collection as lines of text in the result. runCollectionQuery
 * picks the path: "filter" and "book" first turn a JSON description into CardsFilters, and any
 * other command completes a deck with DeckGenerator. Cards, champions and decks come from shared
 * stores that nothing here loads, so they must be filled beforehand. Failures go through fail,
 * which adds the reason to err and sets the exit code; on success the exit code is left as it was.
 */
#include "collection_queries.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "collection/model/card_filter_multi.h"
#include "collection/model/card_filter_name.h"
#include "collection/model/cards_book.h"
#include "collection/model/deck_generator.h"
#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/services/data_store.h"
#include "core/user/user_deck.h"
#include "engine/random.h"

namespace qm::tools {
namespace {

// For an id, of a deck or a champion, that the loaded data does not hold.
constexpr int EXIT_PROBLEM = 1;
// For a description that cannot be read or a realm name that is not known.
constexpr int EXIT_USAGE = 2;

// Only records the failure: the caller has to return, or its output would follow the error.
void fail(ContentToolResult& result, int code, const std::string& reason) {
    result.err += reason + "\n";
    result.exitCode = code;
}

// The keys of a list of names: every other key of the filter goes off.
bool keepOnly(CardFilterMulti& filter, const nlohmann::json& names, const std::string& key,
              std::string& error) {
    if (!names.is_array()) {
        error = "\"" + key + "\" is not a list of names";
        return false;
    }
    // Everything goes off first, so the names listed are the only ones switched on, and an empty
    // list leaves them all off. After an error the filter may be half set; the caller drops it.
    filter.enableAllFilter(false);
    for (const auto& name : names) {
        if (!name.is_string()) {
            error = "\"" + key + "\" holds a value that is not a name: " + name.dump();
            return false;
        }
        filter.enableFilter(name.get<std::string>(), true);
    }
    return true;
}

// Each id brings its own leading space, so the text can follow a label directly and is empty for
// an empty list.
std::string ids(const std::vector<std::shared_ptr<Card>>& cards) {
    std::string out;
    for (const auto& card : cards)
        out += " " + card->idString;
    return out;
}

void runFilter(const CardsFilters& filters, ContentToolResult& result) {
    const auto kept = filters.filterCards(JsonCardsManager::getCards());
    for (const auto& card : kept)
        result.out += card->idString + "\n";
    result.out += "count " + std::to_string(kept.size()) + "\n";
}

void runBook(const CollectionQuery& query, CardsFilters filters, ContentToolResult& result) {
    CardsBook book(JsonCardsManager::getCards());
    // Set before applyFilter, so that the filter is applied with the wanted page size in place;
    // countPages is read only afterwards.
    if (query.perPage)
        book.cardsPerPage = *query.perPage;
    book.applyFilter(std::make_shared<CardsFilters>(std::move(filters)));
    result.out += "pages " + std::to_string(book.countPages) + "\n";
    for (const auto& entry : enumEntries<CardLores>())
        result.out += std::string(entry.name) + " first=" +
                      std::to_string(book.getPageForLore(static_cast<CardLores>(entry.value))) + "\n";
    // setPage must come first, as the cards and the lore are both read from the book's current
    // page. A null list prints " none", while an empty one prints nothing after the colon.
    const auto printPage = [&](int page) {
        book.setPage(page);
        const auto cards = book.getCardsCurrentPage();
        result.out += "page " + std::to_string(page) + " " +
                      std::string(enumName(book.currentPageLore)) + ":" +
                      (cards ? ids(*cards) : std::string(" none")) + "\n";
    };
    // Pages count from 1. One asked for by number is passed on as given; otherwise all are
    // printed, up to and including countPages.
    if (query.page) {
        printPage(*query.page);
    } else {
        for (int page = 1; page <= book.countPages; ++page)
            printPage(page);
    }
}

// One line for the inputs of the pick, one for each candidate with its weight, and one for the
// outcome. A plus after the cost marks highCost, as in "cost=8+".
std::string pickLines(const DeckPick& pick) {
    std::string out = "pick n=" + std::to_string(pick.n) + " bias=" + std::to_string(pick.bias) +
                      " ally=" + std::to_string(pick.allyBonus) +
                      " other=" + std::to_string(pick.otherBonus) + " rolls=" +
                      std::to_string(pick.roll1) + "+" + std::to_string(pick.roll2) +
                      " cost=" + std::to_string(pick.cost) + (pick.highCost ? "+" : "") + "\n";
    for (const auto& candidate : pick.candidates)
        out += "  " + candidate.card->idString + " weight=" + std::to_string(candidate.weight) + "\n";
    // Has to come before the last line, which reads the drawn card.
    if (!pick.drawn)
        return out + "  no candidate\n";
    return out + "  total=" + std::to_string(pick.total) + " x=" + std::to_string(pick.x) +
           " drawn=" + pick.drawn->idString + " added=" + std::to_string(pick.added) + "\n";
}

// Completes either a stored deck or a new one for a champion, then lists its cards. When deckId is
// not set, championId must be, as it is read without a test.
void runComplete(const CollectionQuery& query, ContentToolResult& result) {
    std::shared_ptr<UserDeck> deck;
    // The pointer is shared with the session's list, so completing the deck changes the stored
    // object, not a copy. If two decks had the same id, the later one would be taken.
    if (query.deckId) {
        if (const auto decks = DataStore::session().GetData<JsonList<UserDeck>>())
            for (const auto& d : *decks)
                if (d && d->idString == *query.deckId)
                    deck = d;
        if (!deck)
            return fail(result, EXIT_PROBLEM, "no deck with id " + *query.deckId + " in the status");
    } else {
        if (!JsonCardsManager::getChampion(*query.championId))
            return fail(result, EXIT_PROBLEM, "no Champion record with id " + *query.championId);
        deck = std::make_shared<UserDeck>(true, *query.championId, "completed");
        if (query.thirdRealm) {
            // The query gives a realm by name, but the deck keeps its id.
            const auto realm = JsonCardsManager::getLoreByName(*query.thirdRealm);
            if (!realm)
                return fail(result, EXIT_USAGE, "no realm named " + *query.thirdRealm);
            deck->thirdRealm = realm->idString;
        }
    }
    // A note, not a failure: the exit code is untouched and the cards are still listed below.
    if (!CardServices::champions().getUserChampion(deck->championId))
        result.err += "the status owns no champion " + deck->championId + ": the deck stays as it is\n";
    // Seeded right before the generator runs, so the lookups above cannot use up any of its
    // numbers.
    engine::Random::seed(query.seed);
    // Stays empty unless a trace is wanted. The lambda holds `result` by reference and writes to
    // the same output as the card list.
    DeckGenerator::PickListener trace;
    if (query.trace)
        trace = [&result](const DeckPick& pick) { result.out += pickLines(pick); };
    DeckGenerator::completeDeck(*deck, trace);
    for (const auto& line : deck->cards)
        if (line)
            result.out += line->id + " " + std::to_string(line->getTotalAmount()) + "\n";
    result.out += "count " + std::to_string(deck->getCountCards()) + "\n";
}

}  // namespace

// Gives the filters, or nullopt with `error` set at the first thing it cannot accept. An empty
// object is valid and adds no filter.
std::optional<CardsFilters> filtersFromDescription(const std::string& description,
                                                   std::string& error) {
    // With exceptions turned off, text that is not JSON gives a discarded value. That is not an
    // object either, so the one test below catches both cases.
    const auto desc = nlohmann::json::parse(description, nullptr, false);
    if (!desc.is_object()) {
        error = "a filter description is a JSON object: " + description;
        return std::nullopt;
    }
    static const char* const kinds[] = {"mana", "lore", "rarity", "type", "owned", "name"};
    // Unknown keys are refused before anything is built, so a misspelt one is reported instead of
    // being silently ignored.
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (std::find(std::begin(kinds), std::end(kinds), it.key()) == std::end(kinds)) {
            error = "unknown filter \"" + it.key() + "\"";
            return std::nullopt;
        }
    CardsFilters filters;
    // Walks the fixed list, not the description, so filters are added in the same order however
    // the description is written: "mana" goes in before "name".
    for (const char* kind : kinds) {
        const auto it = desc.find(kind);
        if (it == desc.end())
            continue;
        const std::string key = kind;
        if (key == "mana") {
            auto mana = std::make_shared<CardFilterMana>();
            if (!it->is_array()) {
                error = "\"mana\" is not a list of costs";
                return std::nullopt;
            }
            for (const auto& cost : *it) {
                if (!cost.is_number_integer()) {
                    error = "\"mana\" holds a value that is not a cost: " + cost.dump();
                    return std::nullopt;
                }
                const auto value = cost.get<long long>();
                // Limited while still a long long, so the value fits an int: 5000000000 becomes
                // 1000 and -7 becomes -1.
                mana->setMana(static_cast<int>(std::clamp<long long>(value, -1, 1000)));
            }
            filters.addFilter(mana);
        } else if (key == "name") {
            if (!it->is_string()) {
                error = "\"name\" is not a text";
                return std::nullopt;
            }
            auto name = std::make_shared<CardFilterName>();
            name->setName(it->get<std::string>());
            filters.addFilter(name);
        } else {
            // The last branch stands for "owned" only because the other kinds are handled and
            // unknown keys were refused. A kind added to the list without a branch of its own
            // would end up there.
            std::shared_ptr<CardFilterMulti> multi;
            if (key == "lore")
                multi = std::make_shared<CardFilterLore>();
            else if (key == "rarity")
                multi = std::make_shared<CardFilterRarity>();
            else if (key == "type")
                multi = std::make_shared<CardFilterType>();
            else
                multi = std::make_shared<CardFilterOwned>();
            if (!keepOnly(*multi, *it, key, error))
                return std::nullopt;
            filters.addFilter(multi);
        }
    }
    return filters;
}

void runCollectionQuery(const CollectionQuery& query, ContentToolResult& result) {
    std::string error;
    if (query.command == "filter") {
        if (const auto filters = filtersFromDescription(query.description, error))
            runFilter(*filters, result);
        else
            fail(result, EXIT_USAGE, error);
    } else if (query.command == "book") {
        // Without a bookFilter the book gets an empty set of filters, so nullopt here means only
        // that a given description was refused.
        std::optional<CardsFilters> filters =
            query.bookFilter ? filtersFromDescription(*query.bookFilter, error) : CardsFilters();
        if (filters)
            runBook(query, std::move(*filters), result);
        else
            fail(result, EXIT_USAGE, error);
    } else {
        // Reached by every command other than "filter" and "book"; the name is not checked here.
        runComplete(query, result);
    }
}

}  // namespace qm::tools
