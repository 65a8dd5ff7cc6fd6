#pragma once
// What the user holds: currencies and pending rewards, the inventory of champions, packs,
// consumables and cosmetics, and the user's state for each market offer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/date_utils.h"
#include "core/services/format.h"
#include "core/user/reward.h"
#include "core/user/user_champion.h"

namespace qm {

class OfferTerms;

struct UserResources : std::enable_shared_from_this<UserResources> {
    static constexpr std::string_view RESOURCE_CRAFTING = "CraftingEssence";
    static constexpr std::string_view RESOURCE_SHARDS = "Shards";
    static constexpr std::string_view RESOURCE_GOLD = "Gold";
    static constexpr std::string_view RESOURCE_EMERALDS = "Emeralds";
    static constexpr std::string_view RESOURCE_GLORY = "Glory";

    std::string user;
    std::map<std::string, int, std::less<>> resources;
    std::map<std::string, std::int64_t> timestamps;
    std::map<std::string, std::int64_t> timersReady;
    std::vector<std::shared_ptr<RewardOccurrence>> pendingRewards;
    std::string idString;

    UserResources() = default;

    int getGold() const { return getResourceCount(RESOURCE_GOLD); }
    int getEmeralds() const { return getResourceCount(RESOURCE_EMERALDS); }
    int getShards() const { return getResourceCount(RESOURCE_SHARDS); }
    int getCraftingEssence() const { return getResourceCount(RESOURCE_CRAFTING); }
    int getGlory() const { return getResourceCount(RESOURCE_GLORY); }
    // 0 when the name is not held.
    int getResourceCount(std::string_view name) const;
    // Posts nothing: the caller announces the change.
    void addResource(std::string_view name, int amount);
    // Subtracts and announces when at least `amount` is held; otherwise logs and answers false.
    bool deductResource(std::string_view name, int amount);
    // Stores this record as the session's and announces it.
    void addToGameSession();

    // The session's resources hold at least `amount` of `name`.
    static bool validateHasEnough(std::string_view name, int amount);
    // The session's first pending reward keyed "VERSUS_REWARD"; null when there is none.
    static std::shared_ptr<RewardOccurrence> checkForVersusReward();

    std::shared_ptr<RewardOccurrence> getPendingRewardByKey(std::string_view key) const;
    std::vector<std::shared_ptr<RewardOccurrence>> getPendingRewards(std::string_view idPrefix,
                                                                     std::string_view key) const;
    // Removes the first pending reward with that key; none changes nothing.
    void removePendingReward(std::string_view key);
    // Removes every pending reward with that id.
    void removePendingRewardId(std::string_view id);

    template <class V>
    void fields(V& v) {
        v("user", user);
        v("resources", resources);
        v("timestamps", timestamps);
        v("timersReady", timersReady);
        v("pendingRewards", pendingRewards);
        v("idString", idString);
    }
};

class UserInventory {
  public:
    std::string user;
    std::vector<std::shared_ptr<UserChampion>> userChampions;
    std::map<std::string, int, std::less<>> packs;        // card pack id -> unopened packs
    std::map<std::string, int, std::less<>> consumables;  // consumable id -> count
    std::vector<std::string> cosmetics;
    std::vector<std::string> favoriteCosmetics;
    std::string favoriteBadge;

    // Null for an empty id or when no owned champion has it.
    std::shared_ptr<UserChampion> GetUserChampion(std::string_view id) const;
    std::shared_ptr<UserChampion> GetUserChampionByNameIgnoreCase(std::string_view name) const;
    // The owned champion of the selected deck, else the first owned champion; null when none.
    std::shared_ptr<UserChampion> getSelectedChampionOrDefender() const;
    int getAmountOfPacksOwned(std::string_view packId) const;
    int getTotalPacksCount() const;

    template <class V>
    void fields(V& v) {
        v("user", user);
        v("userChampions", userChampions);
        v("packs", packs);
        v("consumables", consumables);
        v("cosmetics", cosmetics);
        v("favoriteCosmetics", favoriteCosmetics);
        v("favoriteBadge", favoriteBadge);
    }
};

// The user's state for one market offer.
class UserMonetizationPack {
  public:
    std::int64_t createdOn = 0;
    std::int64_t expiresOn = 0;  // 0 or less: the offer does not expire for this user
    int purchased = 0;
    std::string monetizationPackId;
    std::string monetizationPackName;
    bool viewed = false;
    bool datesInitialized = false;

    // The offer definition, looked up on first use and cached; null when unknown.
    std::shared_ptr<const OfferTerms> monetizationPack();
    // Converts the dates once, with the time difference in force at that moment.
    void InitDates();
    DateTime validCreatedOnDate();
    // The expiry date less the user's time offset; meaningful for an expiring offer only.
    DateTime validExpiresOnDate();
    bool isExpirable() const { return expiresOn > 0; }
    // These read the offer cached by monetizationPack(); without one, there is no limit to buy
    // again and nothing left to count.
    bool canPurchaseAgain() const;
    int getAmountPurchaseLeft() const;
    int getMaxPurchase() const;
    double getAmount(std::string_view resource) const;
    const std::string& ToString() const { return monetizationPackName; }

    template <class V>
    void fields(V& v) {
        v("createdOn", createdOn);
        v("expiresOn", expiresOn);
        v("purchased", purchased);
        v("monetizationPackId", monetizationPackId);
        v("monetizationPackName", monetizationPackName);
        v("viewed", viewed);
        v("datesInitialized", datesInitialized);
    }

  private:
    std::shared_ptr<const OfferTerms> _pack;
    DateTime _createdOnDate = DateUtils::MinValue;
    DateTime _expiresOnDate = DateUtils::MinValue;
};

}  // namespace qm
