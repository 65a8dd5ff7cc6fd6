#pragma once
// The local server's market records: each account's inventory and offer records, as the full
// status at its login holds them, with the resources kept by the progression records. The
// requests that change them:
//   "buy" of a MONETIZATION_PACK offer of the catalogue: the price off (nothing for Dollars,
//        paid at the store), the reward on (resources, packs, a cosmetic), the record's
//        "purchased" + 1 (an unviewed record is made when the account has none); the status with
//        "userResources", "inventory" and "monetizationPacks" is pushed first, then the reply.
//        Too few resources fail with "NotEnoughResources" (code 10), an offer bought up with
//        "MaxPurchases" (11). Any other "buy" is left to the canned reply (null answer).
//   "SetCosmeticGlobalFavorite"  the cosmetic replaces the favourite of its kind and champion
//   "setFavoriteBadge"           the profile badge
//   "MarkMonetizationPackSeen"   the named records are viewed
// The last three have no reply (no id). The catalogue is the content's "MonetizationPack" and
// "Cosmetic" lists as JSON. Handlers run on the server's thread; records have their own lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/progression_records.h"
#include "server/test_game_server.h"

namespace qm::testing {

class MarketRecords {
  public:
    MarketRecords(ProgressionRecords& resources, nlohmann::json offers, nlohmann::json cosmetics);

    void install(TestGameServer& server);

    // The frames answering `request` for `account`; none when it is not one of these requests
    // (or a "buy" of another kind).
    std::optional<std::vector<std::string>> handle(const TestGameServer::Request& request,
                                                   std::int64_t account);
    nlohmann::json recordsOf(std::int64_t account);
    // One pack of `packId` taken from the account's inventory; the inventory after it, none
    // when the account holds none.
    std::optional<nlohmann::json> takePack(std::int64_t account, const std::string& packId);

  private:
    nlohmann::json& records(std::int64_t account);
    const nlohmann::json* offer(const std::string& id) const;
    const nlohmann::json* cosmetic(const std::string& id) const;

    ProgressionRecords& resources_;
    nlohmann::json offers_, cosmetics_;
    std::mutex mutex_;
    std::map<std::int64_t, nlohmann::json> accounts_;
};

}  // namespace qm::testing
