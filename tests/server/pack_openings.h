#pragma once
// The local server's pack openings. "OpenPack" of a pack the account holds lowers its count
// and draws the pack's `amountOfCards` cards: its rows in order (each card of a row with the
// row's probability in percent, from the collectible cards of the row's "rarity@X", or from the
// commons when no card has that rarity, so that the pack still fills its backs), then its
// filler rows (a description starting with "*") until the count is reached, from a generator
// seeded by the pack, the account and the number of packs it opened. A card the account holds
// at its deck limit ("deckLimit", 2 when 0 or less) is listed in "cardsAutoBreak"; the others
// count as held from then on. The status with "inventory", "openPackData" and the account's
// "collection" with the kept cards is pushed first, then the reply. The essence of the broken
// ones goes to the account's records for later statuses only, since the client adds it on close;
// every drawn copy of a listed id counts as broken, as the client shows it. A pack it does not hold fails with "NoPacks"
// (code 3) and changes nothing; one the content does not define is left to the canned reply.
// The log hears, once at construction, of every row no collectible card matches, and of every
// opening that drew fewer cards than its `amountOfCards` (the client shows only what it is sent).
// Handlers run on the server's thread; the records have their own lock.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/market_records.h"
#include "server/test_game_server.h"

namespace qm::testing {

class PackOpenings {
  public:
    using Log = std::function<void(const std::string& line)>;

    // `packs`: the content's "CardPackDefinition" list; `cards`: its "Ally" and "Spell" lists.
    PackOpenings(MarketRecords& market, nlohmann::json packs, std::vector<nlohmann::json> cards,
                 Log log = {});

    // Takes an opening's kept cards and its broken ones (one entry per copy); answers the
    // account's "collection" after them, which the opening's status carries (none: no collection).
    using Credit = std::function<std::optional<nlohmann::json>(
        std::int64_t account, const std::vector<std::string>& kept,
        const std::vector<std::string>& broken)>;

    void install(TestGameServer& server);
    std::optional<std::vector<std::string>> handle(const TestGameServer::Request& request,
                                                   std::int64_t account, const Credit& credit = {});

  private:
    struct Held {
        std::map<std::string, int> copies;
        int opened = 0;
        bool seeded = false;
    };

    // The collectible cards of the row's "rarity@X", sorted; none when no card has it.
    const std::vector<std::string>* cardsOf(const nlohmann::json& row) const;
    std::vector<std::string> draw(const nlohmann::json& pack, std::uint32_t seed) const;
    int deckLimit(const std::string& cardId) const;

    MarketRecords& market_;
    nlohmann::json packs_;
    Log log_;
    std::map<std::string, std::vector<std::string>> byRarity_;  // sorted ids
    std::map<std::string, int> limits_;
    std::mutex mutex_;
    std::map<std::int64_t, Held> held_;
};

}  // namespace qm::testing
