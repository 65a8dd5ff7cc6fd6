#pragma once
// An item's picture of one size on the object's image.
#include <string>

#include "engine/component.h"
#include "market/items_manager.h"

namespace qm {

class ItemImageUI : public engine::Component {
  public:
    ItemsManager::SizeImage _size = ItemsManager::SizeImage::small;

    void init(const Item& item);
    // The catalogue's item of that id; an unknown id is logged and changes nothing.
    void init(const std::string& key);
};

}  // namespace qm
