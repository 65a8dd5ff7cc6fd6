#pragma once
// A price in one in-game currency.
#include <string>

#include "core/content/json_enum.h"

namespace qm {

QM_ENUM(MonetizationType, Emeralds = 0, Gold = 1, CraftingEssence = 2, Shards = 3)

struct Monetization {
    double price = 0;
    MonetizationType type = MonetizationType::Emeralds;

    double getPrice() const { return price; }
    MonetizationType getType() const { return type; }
    std::string getResourceName() const { return mTypeToResource(type); }

    // The user's resource name of a currency; empty for a value outside the table.
    static std::string mTypeToResource(MonetizationType type);

    template <class V>
    void fields(V& v) {
        v("price", price);
        v("type", type);
    }
};

}  // namespace qm
