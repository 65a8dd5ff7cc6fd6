#pragma once
// Every ownable record of the content as one catalogue of items: the lists "Consumable",
// "Cosmetic", "CardPackDefinition", "Resource", "Champion", "Ally", "Spell" and "Campaign", in
// that order, built on first use and kept for the run (content changes later do not reach it); a
// missing list warns and is skipped, one that cannot be read is logged and skipped. The records
// are the lists' own objects, so an item found here is the record the other managers hand out.
// Also the user's consumable counts (the session's inventory), the use of one on a champion
// ("useItem", the count one lower at once, before any reply) and the item pictures, `imagePath`
// followed by "_icon", "_small" or "_big". Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/item.h"
#include "core/content/json_enum.h"

namespace qm {

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class ItemReference;

class ItemsManager {
  public:
    QM_NESTED_ENUM(SizeImage, icon = 0, small = 1, big = 2)

    using Items = std::vector<std::shared_ptr<Item>>;
    using Dictionary = std::map<std::string, std::shared_ptr<Item>, std::less<>>;

    static const Items& getItems();
    static const Dictionary& getItemDictionary();
    static Items getItems(ItemType type);
    static std::shared_ptr<Item> getItem(std::string_view key);
    // The first item of that type whose `name` is exactly `name`.
    static std::shared_ptr<Item> getItemByName(std::string_view name, ItemType type);
    // A new reference to that item; null and an error line when there is none.
    static std::shared_ptr<ItemReference> createItemReferenceByName(std::string_view name,
                                                                    ItemType type);

    // The session inventory's consumable counts (empty without an inventory).
    static std::map<std::string, int, std::less<>> getUserConsumableItems();
    static int getItemsConsumableOwnsCount(std::string_view key);
    // One less of the item; an id the user has none of changes nothing.
    static void removeConsumableItem(const Item& item);
    // Sends "useItem" and takes the item off the user's count at once; `callback` runs on the
    // "OK" reply.
    static void useItem(const std::shared_ptr<Item>& item, const std::string& toId,
                        std::function<void()> callback);

    static std::string spriteName(const Item& item, SizeImage size);
    // The item's picture of that size on the image, opaque when loaded, aspect kept.
    static void setSprite(const Item& item, engine::Image* image, SizeImage size);
    // ADDED_ITEM with "reward_purchase_complete_title"/"_body", the picture and the callback.
    static void showPopupAddedItem(std::function<void()> onFinish,
                                   std::shared_ptr<engine::Sprite> picture);

    static void reset();
};

}  // namespace qm
