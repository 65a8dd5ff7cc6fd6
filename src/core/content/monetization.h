#pragma once
// A price in one in-game currency.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/json_enum.h"

namespace qm {

// Dollars marks a price paid outside the game; it names no resource of the user.
QM_ENUM(MonetizationType, Emeralds = 0, Gold = 1, CraftingEssence = 2, Shards = 3, Dollars = 4)

struct Monetization {
    double price = 0;
    MonetizationType type = MonetizationType::Emeralds;

    double getPrice() const { return price; }
    MonetizationType getType() const { return type; }
    std::string getResourceName() const { return mTypeToResource(type); }

    // The user's resource name of a currency; empty for a value outside the table.
    static std::string mTypeToResource(MonetizationType type);
    // The first price whose resource name equals `resource` exactly.
    static std::optional<Monetization> getMonetization(const std::vector<Monetization>* monetizations,
                                                       std::optional<std::string_view> resource);

    // Whether the user holds the price (cut to a whole number) of the currency; then calls one
    // of the handlers.
    void validateHasEnough(const std::function<void(MonetizationType, int)>& hasEnoughHandler,
                           const std::function<void(MonetizationType)>& doesntHaveEnoughHandler) const;
    // The amount the user must hold: the price cut towards zero.
    int wholeAmount() const;

    static std::string setColorTextEmerald(std::string_view text);
    // The currency's icon word, a blank and the price ("<icon> 250").
    std::string getMonetizationText() const { return getMonetizationText(*this); }
    static std::string getMonetizationText(const Monetization& monetization);

    template <class V>
    void fields(V& v) {
        v("price", price);
        v("type", type);
    }
};

}  // namespace qm
