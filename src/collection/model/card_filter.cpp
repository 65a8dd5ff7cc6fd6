/*
 * Implements the mana cost filter and the collection visibility filter. Mana costs are clamped to
 * a bucket, whose flag then decides whether the card passes. Equality first checks the other
 * filter's kind by dynamic_cast, so null or another kind compares unequal.
 */
#include "collection/model/card_filter.h"

#include <algorithm>

#include "core/content/card.h"

namespace qm {

int CardFilterMana::bucketOf(int cost) {
    return std::clamp(cost, 0, MAXMana);
}

bool CardFilterMana::isEnableMana(int bucket) const {
    return bucket >= 0 && bucket <= MAXMana && mana[static_cast<std::size_t>(bucket)];
}

bool CardFilterMana::Equals(const CardFilter* other) const {
    const auto* o = dynamic_cast<const CardFilterMana*>(other);
    return o && o->mana == mana;
}

// Reads the flags as binary digits, bucket 0 highest: bucket 0 alone gives 256, bucket 8 alone
// gives 1.
int CardFilterMana::GetHashCode() const {
    int hash = 0;
    for (bool flag : mana)
        hash = hash * 2 + (flag ? 1 : 0);
    return hash;
}

bool CardFilterMana::isOnFilter(const Card& card) {
    return isOnDefault() || isEnableMana(bucketOf(card.mana));
}

// No flag set means no restriction. All nine set also passes every card, yet is not the default
// state.
bool CardFilterMana::isOnDefault() const {
    return std::none_of(mana.begin(), mana.end(), [](bool flag) { return flag; });
}

std::shared_ptr<CardFilter> CardFilterMana::copy() const {
    return std::make_shared<CardFilterMana>(*this);
}

bool CardFilterShowOnCollection::Equals(const CardFilter* other) const {
    return dynamic_cast<const CardFilterShowOnCollection*>(other) != nullptr;
}

bool CardFilterShowOnCollection::isOnFilter(const Card& card) {
    return card.showOnCollection();
}

std::shared_ptr<CardFilter> CardFilterShowOnCollection::copy() const {
    return std::make_shared<CardFilterShowOnCollection>();
}

}  // namespace qm
