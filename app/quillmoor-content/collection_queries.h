#pragma once
// The content tool's collection queries, run against the content in force and the session left
// by the status files: which cards a filter description keeps, the card book's pages, and a deck
// completed with every pick's figures.
//
// A filter description is a JSON object; each key adds one filter after the visibility rule, in
// this order: "mana" (costs, through setMana), "lore", "rarity", "type", "owned" (the keys left
// on; every other key of the kind goes off), "name" (the search text).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content_tool.h"

namespace qm {
class CardsFilters;
}

namespace qm::tools {

struct CollectionQuery {
    std::string command;  // "filter", "book" or "complete"
    std::string description;  // filter's DESC
    std::optional<std::string> language;
    std::optional<std::string> bookFilter;
    std::optional<int> perPage;
    std::optional<int> page;
    std::optional<std::string> deckId;
    std::optional<std::string> championId;
    std::optional<std::string> thirdRealm;
    std::uint32_t seed = 5489u;
    bool trace = false;
};

// The filter set a description asks for; nullopt with the reason in `error`.
std::optional<CardsFilters> filtersFromDescription(const std::string& description,
                                                   std::string& error);

// Runs the query; usage problems exit 2, missing records 1.
void runCollectionQuery(const CollectionQuery& query, ContentToolResult& result);

}  // namespace qm::tools
