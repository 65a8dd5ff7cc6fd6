/*
 * Puts an item's sprite on the Image of the component's own object; the key overload looks the
 * item up first, then calls the other.
 */
#include "market/buying/item_image_ui.h"

#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace qm {

void ItemImageUI::init(const Item& item) {
    ItemsManager::setSprite(item, gameObject().getComponent<engine::Image>(), _size);
}

void ItemImageUI::init(const std::string& key) {
    if (const auto item = ItemsManager::getItem(key))
        init(*item);
    else
        Logger::error("ItemImageUI", "init: no item {0}", key);
}

}  // namespace qm
