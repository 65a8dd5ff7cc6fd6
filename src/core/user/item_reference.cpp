/*
 * Resolves the item on demand, caching it in a mutable member.
 */
#include "core/user/item_reference.h"

#include "core/user/user_services.h"

namespace qm {

std::shared_ptr<Item> ItemReference::item() const {
    if (!_item)
        _item = UserServices::items().getItem(id);
    return _item;
}

}  // namespace qm
