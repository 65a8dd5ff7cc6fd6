/*
 * Implements the filters that hold a list of named on/off entries, one for each choice. Setting
 * and asking both run the key through the virtual convertName, so an alias reaches the same entry
 * either way. The subclasses fill the list from an enumeration and turn a card into the key to ask
 * for. The list is searched linearly and keeps its insertion order, which equality and hash
 * ignore.
 */
#include "collection/model/card_filter_multi.h"

#include <algorithm>

#include "collection/model/card_lores.h"
#include "core/content/card.h"

namespace qm {

// The pointer leads into the vector, so it must not be kept across a call that adds an entry.
const bool* CardFilterMulti::find(std::string_view convertedKey) const {
    for (const auto& [key, on] : filters)
        if (key == convertedKey)
            return &on;
    return nullptr;
}

void CardFilterMulti::enableFilter(std::string_view key, bool on) {
    const std::string converted = convertName(key);
    for (auto& [existing, flag] : filters)
        if (existing == converted) {
            flag = on;
            return;
        }
    filters.emplace_back(converted, on);
}

void CardFilterMulti::enableAllFilter(bool on) {
    for (auto& entry : filters)
        entry.second = on;
}

bool CardFilterMulti::hasAllEnabled() const {
    return std::all_of(filters.begin(), filters.end(), [](const auto& e) { return e.second; });
}

int CardFilterMulti::getCountEnabled() const {
    return static_cast<int>(
        std::count_if(filters.begin(), filters.end(), [](const auto& e) { return e.second; }));
}

bool CardFilterMulti::isEnabledFilter(std::string_view key) const {
    if (key.empty())
        return false;
    const bool* on = find(convertName(key));
    return on && *on;
}

// One direction is enough because keys are unique in each list: with equal sizes, finding every
// pair of one in the other leaves no extra entry.
bool CardFilterMulti::EqualsAll(const Entries& a, const Entries& b) {
    if (a.size() != b.size())
        return false;
    return std::all_of(a.begin(), a.end(), [&](const auto& entry) {
        return std::find(b.begin(), b.end(), entry) != b.end();
    });
}

bool CardFilterMulti::Equals(const CardFilter* other) const {
    const auto* o = dynamic_cast<const CardFilterMulti*>(other);
    return o && EqualsAll(filters, o->filters);
}

// Seven entries, all on, give 7 * 31 + 7 = 224; switching any single one off gives 223, so
// different filters may share a hash.
int CardFilterMulti::GetHashCode() const {
    // Equal maps may list their keys in another order: only the order-free figures count.
    return static_cast<int>(filters.size()) * 31 + getCountEnabled();
}

CardFilterLore::CardFilterLore() {
    fillWith<CardLores>();
}

bool CardFilterLore::isOnFilter(const Card& card) {
    return isEnabledFilter(card.loreSphereNames);
}

std::shared_ptr<CardFilter> CardFilterLore::copy() const {
    return std::make_shared<CardFilterLore>(*this);
}

CardFilterOwned::CardFilterOwned() {
    fillWith<FilterTypeOwned>();
}

// Afterwards the filter is no longer in its default state, since one entry is off.
void CardFilterOwned::enableOwnedOnlyCards() {
    enableFilter(enumName(FilterTypeOwned::NoUser), false);
    enableFilter(enumName(FilterTypeOwned::User), true);
}

bool CardFilterOwned::isOnFilter(const Card& card) {
    const bool user = isEnabledFilter(enumName(FilterTypeOwned::User));
    if (user && isEnabledFilter(enumName(FilterTypeOwned::NoUser)))
        return true;
    // With User on and NoUser off, a count of 2 gives owned = true and passes, while a count of 0
    // fails.
    const bool owned = card.getUserCount() > 0;
    return owned == user;
}

std::shared_ptr<CardFilter> CardFilterOwned::copy() const {
    return std::make_shared<CardFilterOwned>(*this);
}

CardFilterRarity::CardFilterRarity() {
    fillWith<CardRarity>();
}

// The comparison is case-sensitive, and other text passes through unchanged. A card with rarity
// "BASIC" therefore follows the SOUL_RARITY switch.
std::string CardFilterRarity::convertName(std::string_view key) const {
    if (key == "BASIC")
        return std::string(enumName(CardRarity::SOUL_RARITY));
    if (key == "Dragon Rarity")
        return std::string(enumName(CardRarity::EPIC_RARE));
    return std::string(key);
}

bool CardFilterRarity::isOnFilter(const Card& card) {
    return isEnabledFilter(card.rarity);
}

std::shared_ptr<CardFilter> CardFilterRarity::copy() const {
    return std::make_shared<CardFilterRarity>(*this);
}

CardFilterType::CardFilterType() {
    fillWith<CardType>();
}

bool CardFilterType::isOnFilter(const Card& card) {
    // The key comes from the same enumeration that filled the list, so the names agree.
    return isEnabledFilter(enumName(card.cardType));
}

std::shared_ptr<CardFilter> CardFilterType::copy() const {
    return std::make_shared<CardFilterType>(*this);
}

}  // namespace qm
