#pragma once
// The local server's market records: each account's inventory and offer records, as the full
// status at its login holds them, with the resources kept by the progression records. The
// requests that change them:
//   "buy" of a MONETIZATION_PACK offer of the catalogue: the price off (nothing for Dollars,
//        paid at the store), the reward on (resources, packs, a cosmetic), the record's
//        "purchased" + 1 (an unviewed record is made when the account has none); the status with
//        "userResources", "inventory" and "monetizationPacks" is pushed first, then the reply.
//        Too few resources fail with "NotEnoughResources" (code 10), an offer bought up with
//        "MaxPurchases" (11). A champion named by the reward's "items" joins the account's
//        champions at level 1 (an owned one is kept as it is). The first purchase whose reward
//        holds emeralds also gives 3 Core Packs once and sets the progression flag
//        "FIRST_EMERALD_PURCHASE_REWARD"; that status push carries "userProgression" too.
//   "buy" of a CHAMPION or COSMETIC of the catalogue with "purchaseWith": its last price in that
//        currency off, the record added to the inventory, status then reply; a record without a
//        price in that currency fails with "NoPrice" (12), an owned one with "AlreadyOwned" (13).
//        Any other "buy" is left to the canned reply (null answer).
//   "useItem"  one consumable "itemId" less, the champion "toId" gains its "amount" of xp and
//        rises through the ascension table as battle_results.h counts it (xp inside the level);
//        status first, then the reply; none held: "NotEnoughItems" (14), an unowned champion:
//        "UnknownChampion" (15); an item outside the catalogue is left to the canned reply.
//   "SetCosmeticGlobalFavorite"  the cosmetic replaces the favourite of its kind and champion
//   "setFavoriteBadge"           the profile badge
//   "MarkMonetizationPackSeen"   the named records are viewed
// The favourite, badge and seen requests have no reply (no id). The catalogue is the content's
// "MonetizationPack" and "Cosmetic" lists as JSON, and through setCatalogue the "Champion",
// "Consumable" and "ChampionAscension" lists. Handlers run on the server's thread; records have their own lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/battle_results.h"
#include "server/progression_records.h"
#include "server/test_game_server.h"

namespace qm::testing {

class MarketRecords {
  public:
    MarketRecords(ProgressionRecords& resources, nlohmann::json offers, nlohmann::json cosmetics);

    // The champion, consumable and ascension lists (each a JSON array; anything else is empty).
    void setCatalogue(nlohmann::json champions, nlohmann::json consumables,
                      nlohmann::json ascensions);

    void install(TestGameServer& server);
    // The server's status overlay (`--status`), merged into what a new account's records start
    // from, so that its offer records and inventory are the ones a purchase builds on.
    void setStatusOverlay(nlohmann::json overlay) { overlay_ = std::move(overlay); }

    // The frames answering `request` for `account`; none when it is not one of these requests
    // (or a "buy" of another kind).
    std::optional<std::vector<std::string>> handle(const TestGameServer::Request& request,
                                                   std::int64_t account);
    nlohmann::json recordsOf(std::int64_t account);
    // Replaces the named keys of the account's inventory (tests).
    void seedInventory(std::int64_t account, const nlohmann::json& keys);
    // One pack of `packId` taken from the account's inventory; the inventory after it, none
    // when the account holds none.
    std::optional<nlohmann::json> takePack(std::int64_t account, const std::string& packId);
    struct ChampionGain {
        nlohmann::json inventory;  // after the gain
        ExperienceGain gain;
        nlohmann::json levelReward;  // the new level's reward when it rose (null without one)
    };
    // The account's champion `championId` gains `amount` of xp; none when it is not owned.
    std::optional<ChampionGain> gainExperience(std::int64_t account, const std::string& championId,
                                               int amount);

    static constexpr std::string_view kFirstEmeraldReward = "FIRST_EMERALD_PURCHASE_REWARD";
    static constexpr std::string_view kCorePack = "4fe333af17ff31fea7cf6b88";
    static constexpr int kFirstEmeraldPacks = 3;

  private:
    nlohmann::json overlay_;
    nlohmann::json& records(std::int64_t account);
    const nlohmann::json* offer(const std::string& id) const;
    const nlohmann::json* cosmetic(const std::string& id) const;
    std::vector<std::string> buyOffer(const TestGameServer::Request& request, std::int64_t account,
                                      const nlohmann::json& purchase);
    std::vector<std::string> buyRecord(const TestGameServer::Request& request,
                                       std::int64_t account, const nlohmann::json& purchase,
                                       const nlohmann::json& bought);
    std::vector<std::string> useItem(const TestGameServer::Request& request, std::int64_t account,
                                     const nlohmann::json& content);
    bool addChampion(nlohmann::json& inventory, const std::string& id) const;
    // Gives the first-emerald-purchase packs when `gained` holds emeralds and the flag is unset.
    static bool grantFirstEmeraldReward(nlohmann::json& records, const nlohmann::json& gained);

    ProgressionRecords& resources_;
    nlohmann::json offers_, cosmetics_;
    nlohmann::json champions_ = nlohmann::json::array(), consumables_ = nlohmann::json::array(),
                   ascensions_ = nlohmann::json::array();
    std::mutex mutex_;
    std::map<std::int64_t, nlohmann::json> accounts_;
};

}  // namespace qm::testing
