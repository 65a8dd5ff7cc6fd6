#pragma once
// The reward bundle: everything the game gives a player, as content records and server messages
// carry it. Readers never walk its shapes: they ask for the consolidated list of entries (a
// catalogue item and an amount), filtered by item kind or record class.
//
//   Reward r = fromJsonText<Reward>(R"({"resources":{"Gold":50},"cardPack":{"id":"pack_core"}})");
//   for (const auto& entry : r.getItemsRewards(nullptr)) show(entry->getItem(), entry->amount);
//   r.getResource("Gold");                 // 50, by the resource item's name
//   r.addToGameSession();                  // pack count, experience and resources of the session
//
// The consolidated list is cached and handed out by reference; readers may change it (as
// removeRewardsOfType does) until the cache is cleared. An empty cache is rebuilt on every read,
// and the first build after a clear decides whether the champion's hero entries are in it.
// Resources consolidate in name order: the JSON reader does not keep the order of object keys.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/champion.h"
#include "core/user/card_count.h"
#include "core/user/item_reference.h"

namespace qm {

class PopupDefinition;

// One consolidated entry: a catalogue item (or a pack standing in its place) and an amount.
class ItemdReward {
  public:
    std::shared_ptr<ItemReference> item;
    std::int64_t amount = 1;  // 64-bit: server rewards may pass 2^31
    std::shared_ptr<ItemReference> pack;

    ItemdReward() = default;
    ItemdReward(std::shared_ptr<ItemReference> reference, std::int64_t count)
        : item(std::move(reference)), amount(count) {}

    // `pack` when set, else `item`.
    const std::shared_ptr<ItemReference>& getItemRef() const {
        if (pack)
            return pack;
        return item;
    }
    // The catalogue item of getItemRef(), cached in the reference; null when unset or unknown.
    std::shared_ptr<Item> getItem() const;
    // Same references, same amount.
    std::shared_ptr<ItemdReward> clone() const;
    void setPackReference(std::shared_ptr<ItemReference> reference) { pack = std::move(reference); }

    template <class V>
    void fields(V& v) {
        v("item", item);
        v("amount", amount);
        v("pack", pack);
    }
};

class CardReward {
  public:
    std::shared_ptr<CardReference> card;

    template <class V>
    void fields(V& v) {
        v("card", card);
    }
};

// Rank points of an arena rank for a victory or a defeat against the same, a lower or a higher
// rank; carried only.
class RankPointsReward {
  public:
    int same = 0;
    int lower = 0;
    int higher = 0;

    template <class V>
    void fields(V& v) {
        v("same", same);
        v("lower", lower);
        v("higher", higher);
    }
};

class Reward {
  public:
    QM_NESTED_ENUM(FromType, NONE = 0, VERSUS_REWARD = 1, REGISTRATION_REWARD = 2, USER_LEVEL = 3,
                   CHAMPION_LEVEL = 4)

    using Entries = std::vector<std::shared_ptr<ItemdReward>>;

    std::vector<std::shared_ptr<UserCardInfo>> newCards;
    std::map<std::string, std::int64_t> resources;  // resource name -> amount
    std::vector<std::shared_ptr<CardReward>> cardRewards;
    int championXp = 0;  // carried; not applied here
    int xp = 0;
    std::shared_ptr<ItemReference> cardPack;
    Entries cardPacks;
    std::shared_ptr<ItemReference> cosmetic;
    std::vector<std::shared_ptr<ItemReference>> cosmetics;
    Entries items;
    // The first, second hero pack and the hero card of the champion the reader names.
    bool heroPack1 = false;
    bool heroPack2 = false;
    std::string key;  // a FromType name
    int bonusRankPoints = 0;
    bool heroCard = false;
    bool unlockSeasons = false;

    // The consolidated list itself (the cache), not a copy. `champion` may be null.
    Entries& getItemsRewards(const Champion* champion);
    Entries getItemsRewardOfType(ItemType type, const Champion* champion);
    std::shared_ptr<ItemdReward> getItemRewardOfType(ItemType type, const Champion* champion);
    bool hasReward(ItemType type, const Champion* champion);
    std::vector<std::shared_ptr<Item>> getItems(const Champion* champion);

    template <class T>
    std::vector<std::shared_ptr<T>> getItems(const Champion* champion) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& entry : getItemsRewards(champion))
            if (auto typed = std::dynamic_pointer_cast<T>(entry->getItem()))
                out.push_back(std::move(typed));
        return out;
    }
    template <class T>
    std::shared_ptr<T> getItem(const Champion* champion) {
        auto all = getItems<T>(champion);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    bool hasReward(const Champion* champion) {
        return getItem<T>(champion) != nullptr;
    }
    template <class T>
    std::shared_ptr<T> getItemOfType(ItemType type, const Champion* champion) {
        for (auto& item : getItems<T>(champion))
            if (item->itemType == type)
                return item;
        return nullptr;
    }

    // The entry of getItemsRewards(null) whose item has that idString.
    std::shared_ptr<ItemdReward> getItemReward(std::string_view id);
    // The amount of the first Resource entry whose item name is `name`; 0 when none.
    std::int64_t getResource(std::string_view name);
    // NONE when `key` is empty or names no FromType.
    FromType getFromType() const;

    // Appends an entry of the catalogue item `id` to `items`. An id the catalogue does not know
    // is kept (with a warning) and dropped by consolidation.
    void addRewardItem(std::string_view id, std::int64_t amount);
    // addRewardItem of the Resource item of that name; an unknown name adds nothing (warning).
    void addResource(std::string_view name, std::int64_t amount);
    // Adds the other bundle's `items` to this one by item id; null changes nothing.
    void addReward(const Reward* other);
    // Removes the entries of that kind from the cache only.
    void removeRewardsOfType(ItemType type, const Champion* champion);
    void clearConsolidateList() { _itemsConsolidated.reset(); }

    // Applies the pack, the experience and the resources to the session's user records.
    void addToGameSession();

    template <class V>
    void fields(V& v) {
        v("newCards", newCards);
        v("resources", resources);
        v("cardRewards", cardRewards);
        v("_itemsConsolidated", _itemsConsolidated);
        v("championXp", championXp);
        v("xp", xp);
        v("cardPack", cardPack);
        v("cardPacks", cardPacks);
        v("cosmetic", cosmetic);
        v("cosmetics", cosmetics);
        v("items", items);
        v("heroPack1", heroPack1);
        v("heroPack2", heroPack2);
        v("key", key);
        v("bonusRankPoints", bonusRankPoints);
        v("heroCard", heroCard);
        v("unlockSeasons", unlockSeasons);
    }

  private:
    static std::shared_ptr<ItemdReward> createItemReward(std::string id, std::string name);
    std::shared_ptr<Item> getHero1Pack(const Champion* champion) const;
    std::shared_ptr<Item> getHero2Pack(const Champion* champion) const;

    std::shared_ptr<Entries> _itemsConsolidated;
};

// A reward the server holds for the user until it is claimed.
class RewardOccurrence {
  public:
    static constexpr std::string_view VERSUS_REWARD_KEY = "VERSUS_REWARD";
    static constexpr std::string_view REGISTRATION_REWARD_KEY = "REGISTRATION_REWARD";
    static constexpr std::string_view GLORY_PATH_REWARD = "GLORY_PATH_REWARD";

    std::shared_ptr<Reward> reward;
    std::string rewardId;
    std::string rewardKey;

    // `rewardId` starts with `idPrefix` and `rewardKey` equals `key`, both ignoring case.
    bool matchesPrefix(std::string_view idPrefix, std::string_view key) const;
    // The news entry announcing a versus-season reward.
    std::shared_ptr<PopupDefinition> createPopupDefinition() const;

    template <class V>
    void fields(V& v) {
        v("reward", reward);
        v("rewardId", rewardId);
        v("rewardKey", rewardKey);
    }
};

}  // namespace qm
