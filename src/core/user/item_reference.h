#pragma once
// A catalogue item by id, resolved through the item catalogue on first use.
#include <memory>
#include <string>

#include "core/content/item.h"

namespace qm {

class ItemReference {
  public:
    std::string id;
    std::string name;

    ItemReference() = default;
    ItemReference(std::string itemId, std::string itemName)
        : id(std::move(itemId)), name(std::move(itemName)) {}

    const std::string& refId() const { return id; }
    void setRefId(std::string value) { id = std::move(value); }

    // The catalogue's item with `id`; a miss is looked up again on the next read.
    std::shared_ptr<Item> item() const;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("name", name);
        v("_item", _item);
        v.property(
            "refId", [this] { return id; }, [this](std::string s) { setRefId(std::move(s)); });
    }

  private:
    mutable std::shared_ptr<Item> _item;
};

}  // namespace qm
