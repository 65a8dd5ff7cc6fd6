/*
 * Resolves an item's texts from their keys and gathers its prices into one list.
 */
#include "core/content/item.h"

#include "core/content/content_text.h"
#include "core/content/record_json.h"

namespace qm {

QM_RECORD_DEFINE(Item)

std::string Item::nameTranslated() const {
    return ContentText::get(nameKey);
}

std::string Item::description() const {
    return ContentText::get(descriptionKey);
}

bool Item::isCosmetic() const {
    return itemType == ItemType::Skin || itemType == ItemType::CardBack;
}

std::vector<Monetization> Item::getMonetizations() const {
    std::vector<Monetization> out = monetizations;
    // The single price goes last: two listed prices and this one make three, with this one at
    // index 2.
    if (monetization)
        out.push_back(*monetization);
    return out;
}

}  // namespace qm
