/*
 * Turns a price into the forms the rest of the game needs: a resource name, a whole amount to
 * check against the user's holdings, and a display text. The resource name links them, since price
 * lookup compares it exactly and the display text builds its text key from it in lower case. The
 * affordability check works on the whole amount, while the display keeps the fraction.
 */
#include "core/content/monetization.h"

#include <cmath>
#include <cstdio>

#include "core/services/numeric.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"

namespace qm {
namespace {

// Clamping comes before scaling so the result fits a byte; 0.6796875 * 255 is 173.3 and gives 173.
std::uint8_t colorByte(double channel) {
    return static_cast<std::uint8_t>(clampToInt<int>(std::round(std::clamp(channel, 0.0, 1.0) * 255.0)));
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// new currency here.
std::string Monetization::mTypeToResource(MonetizationType type) {
    switch (type) {
        case MonetizationType::Emeralds: return "Emeralds";
        case MonetizationType::Gold: return "Gold";
        case MonetizationType::CraftingEssence: return "CraftingEssence";
        case MonetizationType::Shards: return "Shards";
        case MonetizationType::Dollars: break;
    }
    return {};
}

// Returns a copy, so the result stays valid after the vector is gone. A null list or an absent
// resource gives no price.
std::optional<Monetization> Monetization::getMonetization(const std::vector<Monetization>* monetizations,
                                                          std::optional<std::string_view> resource) {
    if (!monetizations || !resource) return std::nullopt;
    for (const Monetization& m : *monetizations)
        if (m.getResourceName() == *resource) return m;
    return std::nullopt;
}

int Monetization::wholeAmount() const { return clampToInt<int>(price); }

// At most one handler runs, before this returns, and either may be empty. A price of 4.99 is
// checked, and reported to the first handler, as 4.
void Monetization::validateHasEnough(const std::function<void(MonetizationType, int)>& hasEnoughHandler,
                                     const std::function<void(MonetizationType)>& doesntHaveEnoughHandler) const {
    const int amount = wholeAmount();
    if (UserResources::validateHasEnough(enumName(type), amount)) {
        if (hasEnoughHandler) hasEnoughHandler(type, amount);
    } else if (doesntHaveEnoughHandler) {
        doesntHaveEnoughHandler(type);
    }
}

std::string Monetization::setColorTextEmerald(std::string_view text) {
    return TextManager::setColor(text, {colorByte(0.01171875), colorByte(0.97265625), colorByte(0.6796875), 255});
}

std::string Monetization::getMonetizationText(const Monetization& monetization) {
    char number[64];
    // %.15g drops trailing zeros and hides binary rounding noise: 250.0 prints as "250" and 4.99
    // as "4.99".
    std::snprintf(number, sizeof number, "%.15g", monetization.price);
    const std::string key = "resource_" + lower(monetization.getResourceName());
    return TextManager::getText(key, StyleText::Icons) + " " + number;
}

}  // namespace qm
