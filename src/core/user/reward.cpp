/*
 * Flattens the many shapes of a reward bundle into one list of item entries, and applies a bundle
 * to the session's records. The item queries all go through getItemsRewards, which builds the list
 * when the cache is unset or empty. A build drops entries without a catalogue item, which is why
 * the queries use getItem() without a null check. The methods that add to a bundle end by clearing
 * the cache so that the next read rebuilds it. addToGameSession works from the raw fields, not
 * from the list.
 */
#include "core/user/reward.h"

#include "core/content/popup_definition.h"

#include <algorithm>

#include "core/services/data_store.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"

namespace qm {

// Goes through getItemRef, so a set pack decides the item even when item is set too.
std::shared_ptr<Item> ItemdReward::getItem() const {
    const auto& reference = getItemRef();
    return reference ? reference->item() : nullptr;
}

// The copy shares the reference objects, so an item already resolved through the original is
// resolved for the copy as well; the amount is the copy's own.
std::shared_ptr<ItemdReward> ItemdReward::clone() const {
    auto copy = std::make_shared<ItemdReward>(item, amount);
    copy->pack = pack;
    return copy;
}

// The amount starts at 1; addRewardItem overwrites it afterwards.
std::shared_ptr<ItemdReward> Reward::createItemReward(std::string id, std::string name) {
    return std::make_shared<ItemdReward>(
        std::make_shared<ItemReference>(std::move(id), std::move(name)), 1);
}

namespace {

// The member pointer picks which of the champion's pack references to read, so both hero packs
// share the same checks. An unset flag, a null champion and an unset reference each give null.
std::shared_ptr<Item> heroPack(const Champion* champion, bool flag,
                               const std::shared_ptr<CardReference> Champion::*ref) {
    if (!flag || !champion)
        return nullptr;
    const auto& reference = champion->*ref;
    if (!reference)
        return nullptr;
    return UserServices::items().getPackDefinition(reference->id);
}

// Uses the card id as an item id, so the entry survives consolidation only if the item catalogue
// knows that id. A card without a definition gets an empty name.
std::shared_ptr<ItemdReward> cardEntry(const CardReference& reference) {
    const auto definition = reference.card();
    auto entry = std::make_shared<ItemdReward>(
        std::make_shared<ItemReference>(reference.id,
                                        definition ? definition->name : std::string()),
        1);
    return entry;
}

}  // namespace

std::shared_ptr<Item> Reward::getHero1Pack(const Champion* champion) const {
    return heroPack(champion, heroPack1, &Champion::heroPack1);
}

std::shared_ptr<Item> Reward::getHero2Pack(const Champion* champion) const {
    return heroPack(champion, heroPack2, &Champion::heroPack2);
}

Reward::Entries& Reward::getItemsRewards(const Champion* champion) {
    if (_itemsConsolidated && !_itemsConsolidated->empty())
        return *_itemsConsolidated;

    // Copies the pointers, not the entries: an amount changed through the list changes in items as
    // well. Nulls may come along here and are removed by the filter at the end.
    Entries list(items.begin(), items.end());
    if (cosmetic)
        list.push_back(std::make_shared<ItemdReward>(cosmetic, 1));
    for (const auto& reference : cosmetics)
        if (reference)
            list.push_back(std::make_shared<ItemdReward>(reference, 1));
    // A pack reference with an empty id counts as no pack.
    if (cardPack && !cardPack->id.empty())
        list.push_back(std::make_shared<ItemdReward>(cardPack, 1));
    list.insert(list.end(), cardPacks.begin(), cardPacks.end());

    // Hero entries, the hero card included, are added only when the bundle lists no new cards.
    if (champion && newCards.empty()) {
        // A hero pack flag whose champion names no pack definition gives no entry.
        for (const auto& pack : {getHero1Pack(champion), getHero2Pack(champion)})
            if (pack)
                list.push_back(createItemReward(pack->idString, pack->name));
        if (heroCard && champion->heroCard)
            list.push_back(cardEntry(*champion->heroCard));
    }
    for (const auto& reward : cardRewards)
        if (reward && reward->card)
            list.push_back(cardEntry(*reward->card));
    for (const auto& card : newCards)
        if (card)
            list.push_back(cardEntry(*card));

    const auto& catalogue = UserServices::items();
    // A resource name the catalogue does not know is skipped without a warning.
    for (const auto& [name, amount] : resources)
        if (auto item = catalogue.getItemByName(name, ItemType::Resource))
            list.push_back(std::make_shared<ItemdReward>(
                std::make_shared<ItemReference>(item->idString, item->name), amount));

    // Runs last so that one filter covers every source. A Resource entry of amount 0 is dropped,
    // while another kind of item with amount 0 stays: {"Gold":0} gives no entry. Calling getItem
    // here also caches the item in each kept reference.
    std::erase_if(list, [](const std::shared_ptr<ItemdReward>& entry) {
        if (!entry)
            return true;
        const auto item = entry->getItem();
        return !item || (item->itemType == ItemType::Resource && entry->amount == 0);
    });
    _itemsConsolidated = std::make_shared<Entries>(std::move(list));
    return *_itemsConsolidated;
}

// The vector is the caller's own, but its entries are the cached ones, so changing an amount
// changes the bundle's entry.
Reward::Entries Reward::getItemsRewardOfType(ItemType type, const Champion* champion) {
    Entries out;
    for (const auto& entry : getItemsRewards(champion))
        if (entry->getItem()->itemType == type)
            out.push_back(entry);
    return out;
}

// The first match in build order wins, so an entry from items comes before one from cardPacks or
// resources.
std::shared_ptr<ItemdReward> Reward::getItemRewardOfType(ItemType type, const Champion* champion) {
    for (const auto& entry : getItemsRewards(champion))
        if (entry->getItem()->itemType == type)
            return entry;
    return nullptr;
}

bool Reward::hasReward(ItemType type, const Champion* champion) {
    return getItemRewardOfType(type, champion) != nullptr;
}

// Gives one element per entry and ignores amounts; an item held by two entries appears twice.
std::vector<std::shared_ptr<Item>> Reward::getItems(const Champion* champion) {
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& entry : getItemsRewards(champion))
        out.push_back(entry->getItem());
    return out;
}

std::shared_ptr<ItemdReward> Reward::getItemReward(std::string_view id) {
    for (const auto& entry : getItemsRewards(nullptr))
        if (entry->getItem()->idString == id)
            return entry;
    return nullptr;
}

// Entries of the same resource are not summed. With a Gold entry of 20 in items and {"Gold":50} in
// resources, the result is 20, because items are listed first.
std::int64_t Reward::getResource(std::string_view name) {
    for (const auto& entry : getItemsRewards(nullptr)) {
        const auto item = entry->getItem();
        if (item->itemType == ItemType::Resource && item->name == name)
            return entry->amount;
    }
    return 0;
}

Reward::FromType Reward::getFromType() const {
    if (key.empty())
        return FromType::NONE;
    return enumFromName<FromType>(key).value_or(FromType::NONE);
}

void Reward::addRewardItem(std::string_view id, std::int64_t amount) {
    const auto item = UserServices::items().getItem(id);
    if (!item)
        Logger::warn("Reward", "Reward item {0} is not in the item catalogue", std::string(id));
    auto entry = createItemReward(std::string(id), item ? item->name : std::string());
    entry->amount = amount;
    items.push_back(std::move(entry));
    // Without this, a cached list that is not empty would keep hiding the new entry from the
    // queries.
    clearConsolidateList();
}

void Reward::addResource(std::string_view name, std::int64_t amount) {
    // Turns the name into an item id, since addRewardItem works by id.
    const auto item = UserServices::items().getItemByName(name, ItemType::Resource);
    if (!item) {
        Logger::warn("Reward", "No resource item is named {0}", std::string(name));
        return;
    }
    addRewardItem(item->idString, amount);
}

// Merges only the other bundle's items; its packs, cosmetics, cards, experience and resources map
// are not read.
void Reward::addReward(const Reward* other) {
    if (!other)
        return;
    for (const auto& entry : other->items) {
        if (!entry || !entry->getItemRef())
            continue;
        const std::string& id = entry->getItemRef()->id;
        // The cache is not cleared between entries: while it holds entries, a clone appended
        // here is not found by a later entry of the same id.
        const auto& consolidated = getItemsRewards(nullptr);
        const auto found = std::find_if(
            consolidated.begin(), consolidated.end(),
            [&](const auto& held) { return held->getItemRef() && held->getItemRef()->id == id; });
        // Holding 2 of an item and adding 3 makes the held entry 5. An item not held is cloned, so
        // that later changes to this bundle's amount leave the other bundle's entry alone.
        if (found != consolidated.end())
            (*found)->amount = addInt64((*found)->amount, entry->amount);
        else
            items.push_back(entry->clone());
    }
    clearConsolidateList();
}

void Reward::removeRewardsOfType(ItemType type, const Champion* champion) {
    std::erase_if(getItemsRewards(champion),
                  [type](const auto& entry) { return entry->getItem()->itemType == type; });
}

// The three parts are independent: each is skipped when its session record is absent. Nothing
// marks the bundle as applied, so a second call adds everything again.
void Reward::addToGameSession() {
    auto& session = DataStore::session();
    if (cardPack) {
        if (auto inventory = session.GetData<UserInventory>()) {
            // A pack id not yet in the inventory is inserted with a count of 0 and then becomes 1.
            int& count = inventory->packs[cardPack->id];
            count = addInt32(count, 1);
        }
    }
    if (xp > 0) {
        if (auto user = session.GetData<User>()) {
            user->xp = addInt32(user->xp, xp);
            if (auto status = session.GetData<UserLoginStatus>()) {
                // The status is given the updated user first, so validateUserLevel runs with the
                // new experience in place.
                status->user = user;
                status->validateUserLevel();
            }
        }
    }
    if (!resources.empty()) {
        if (auto held = session.GetData<UserResources>()) {
            for (const auto& [name, amount] : resources) {
                // The user's resources are 32-bit: a larger amount wraps as theirs do.
                int& total = held->resources[name];
                // An amount of 4294967301, which is 2^32 + 5, adds 5; a negative amount within 32
                // bits still subtracts.
                total = addInt32(total, static_cast<int>(static_cast<std::uint32_t>(amount)));
            }
            // Sent once, after the loop, so listeners receive the final totals; without a manager
            // instance the totals still change.
            if (auto* bus = NotificationManager::Instance())
                bus->notifyUserResourcesChanged(*held);
        }
    }
}

bool RewardOccurrence::matchesPrefix(std::string_view idPrefix, std::string_view key) const {
    return GeneralUtility::StartsWithTextPlatformDependent(rewardId, idPrefix) &&
           GeneralUtility::EqualsTextPlatformDependent(rewardKey, key);
}

std::shared_ptr<PopupDefinition> RewardOccurrence::createPopupDefinition() const {
    auto popup = std::make_shared<PopupDefinition>();
    // An empty key falls back to the versus one, so the popup's key is never empty.
    popup->key = rewardKey.empty() ? std::string(VERSUS_REWARD_KEY) : rewardKey;
    popup->rewardId = rewardId;
    popup->subtitle = "Versus Season Reward";
    popup->title = "Versus Season Finished!";
    popup->body =
        "Congratulations! You have earned a chest reward in the last Versus Season and can claim "
        "your prize.";
    // The popup shares the reward object with this occurrence; a change through either is seen by
    // both.
    popup->reward = reward;
    return popup;
}

}  // namespace qm
