/*
 * Answers questions about game items from a catalogue built on first use, and handles the user's
 * consumables. Lookups pass through getItems(), which fills the shared list and the id dictionary
 * together; reset() empties both so that the next lookup builds them again. Consumable counts are
 * kept apart from this, in the session's UserInventory, which is fetched afresh by each call and
 * may be null. The remaining methods pass item pictures and popups to the UI.
 */
#include "market/items_manager.h"

#include <exception>

#include "core/content/campaign.h"
#include "core/content/card_pack_definition.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/json_tools.h"
#include "core/content/ally.h"
#include "core/content/spell.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/item_reference.h"
#include "core/user/user_resources.h"
#include "engine/ui/image.h"
#include "market/buying/added_item_controller.h"
#include "net/requests/collection_requests.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "ItemsManager";

struct Catalogue {
    bool built = false;
    ItemsManager::Items items;
    ItemsManager::Dictionary dictionary;
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

template <class T>
void append(ItemsManager::Items& items) {
    // Each type's list has its own try block, so a failing one is logged and the others still
    // load. Records appended before the exception stay, and null records are skipped.
    try {
        if (const auto list = JsonTools::getList<T>(true))
            for (const auto& record : *list)
                if (record)
                    items.push_back(record);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "getItems: a list could not be read", e);
    }
}

std::shared_ptr<UserInventory> inventory() {
    return DataStore::session().GetData<UserInventory>();
}

}  // namespace

const ItemsManager::Items& ItemsManager::getItems() {
    auto& c = catalogue();
    if (!c.built) {
        // Set before loading, so a list that failed is not tried again until reset().
        c.built = true;
        append<Consumable>(c.items);
        append<Cosmetic>(c.items);
        append<CardPackDefinition>(c.items);
        append<Resource>(c.items);
        append<Champion>(c.items);
        append<Ally>(c.items);
        append<Spell>(c.items);
        append<Campaign>(c.items);
        // try_emplace keeps the first item for an id. If a Consumable and a Spell shared one, the
        // dictionary would hold the Consumable, since it is appended earlier, while the list would
        // hold both.
        for (const auto& item : c.items)
            c.dictionary.try_emplace(item->idString, item);
    }
    return c.items;
}

const ItemsManager::Dictionary& ItemsManager::getItemDictionary() {
    // Called for its side effect: it makes sure the dictionary is filled before it is returned.
    getItems();
    return catalogue().dictionary;
}

ItemsManager::Items ItemsManager::getItems(ItemType type) {
    Items out;
    for (const auto& item : getItems())
        if (item->itemType == type)
            out.push_back(item);
    return out;
}

std::shared_ptr<Item> ItemsManager::getItem(std::string_view key) {
    const auto& dictionary = getItemDictionary();
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : it->second;
}

// The type is part of the match, so items of different types may share a name. Within one type the
// first in catalogue order wins.
std::shared_ptr<Item> ItemsManager::getItemByName(std::string_view name, ItemType type) {
    for (const auto& item : getItems())
        if (item->itemType == type && item->name == name)
            return item;
    return nullptr;
}

std::shared_ptr<ItemReference> ItemsManager::createItemReferenceByName(std::string_view name,
                                                                       ItemType type) {
    const auto item = getItemByName(name, type);
    if (!item) {
        Logger::error(kPrefix, "createItemReferenceByName: no item {0} of type {1}", name,
                      enumName(type));
        return nullptr;
    }
    return std::make_shared<ItemReference>(item->idString, item->name);
}

// Returns the map by value, so changes to the result do not reach the inventory.
std::map<std::string, int, std::less<>> ItemsManager::getUserConsumableItems() {
    const auto inv = inventory();
    return inv ? inv->consumables : std::map<std::string, int, std::less<>>{};
}

int ItemsManager::getItemsConsumableOwnsCount(std::string_view key) {
    const auto inv = inventory();
    if (!inv)
        return 0;
    const auto it = inv->consumables.find(key);
    return it == inv->consumables.end() ? 0 : it->second;
}

void ItemsManager::removeConsumableItem(const Item& item) {
    const auto inv = inventory();
    // Without an inventory the iterator is only a default-constructed filler; the next test checks
    // inv first and so never compares it.
    const auto it = inv ? inv->consumables.find(item.idString) : decltype(inv->consumables.end()){};
    if (!inv || it == inv->consumables.end()) {
        Logger::error(kPrefix, "removeConsumableItem: the user has no {0}", item.idString);
        return;
    }
    // A count of 1 drops to 0 and the entry stays in the map. A further call finds the entry,
    // leaves it at 0 and logs nothing.
    if (it->second > 0)
        --it->second;
}

// The count is lowered right after the request is handed over, without waiting for the answer,
// whose content is ignored. With a null item the method returns early and the callback is not run.
void ItemsManager::useItem(const std::shared_ptr<Item>& item, const std::string& toId,
                           std::function<void()> callback) {
    if (!item) {
        Logger::error(kPrefix, "useItem without an item");
        return;
    }
    ItemService::useItem(item, toId, [callback = std::move(callback)](const auto&) {
        if (callback)
            callback();
    });
    removeConsumableItem(*item);
}

std::string ItemsManager::spriteName(const Item& item, SizeImage size) {
    return item.imagePath + "_" + std::string(enumName(size));
}

void ItemsManager::setSprite(const Item& item, engine::Image* image, SizeImage size) {
    if (!image)
        return;
    if (auto& set = UiHooks::current().setSprite)
        set(spriteName(item, size), image, {}, true);
    image->setPreserveAspect(true);
}

void ItemsManager::showPopupAddedItem(std::function<void()> onFinish,
                                      std::shared_ptr<engine::Sprite> picture) {
    // The lambda is mutable because it moves onFinish out of its own capture, so it is good for
    // one popup only; a second run would no longer have the callback.
    AddedItemController::open([onFinish = std::move(onFinish),
                               picture = std::move(picture)](AddedItemController& popup) mutable {
        popup.init("reward_purchase_complete_title", "reward_purchase_complete_body", picture,
                   std::move(onFinish));
    });
}

// Clears the built flag along with the containers. References from getItems() and
// getItemDictionary() still name the same containers, now empty, but iterators into them are no
// longer valid.
void ItemsManager::reset() {
    catalogue() = {};
}

}  // namespace qm
