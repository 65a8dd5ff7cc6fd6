#pragma once
// The multiple-choice filters: a map from key to enabled flag, filled at creation with every name
// of an enumeration in value order, all enabled. A card passes when the entry of its key is on; a
// card whose key is not in the map fails, also when every entry is on.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/model/card_filter.h"
#include "core/content/json_enum.h"

namespace qm {

QM_ENUM(FilterTypeOwned, User = 0, NoUser = 1)

class CardFilterMulti : public CardFilter {
  public:
    using Entries = std::vector<std::pair<std::string, bool>>;  // insertion order

    Entries filters;

    // Sets the entry of the converted key, adding it at the end when the map lacks it.
    void enableFilter(std::string_view key, bool on);
    void enableAllFilter(bool on);
    bool hasAllEnabled() const;
    int getCountEnabled() const;
    // The entry of the converted key; false when absent or when no key is given (empty).
    virtual bool isEnabledFilter(std::string_view key) const;
    virtual std::string convertName(std::string_view key) const { return std::string(key); }
    // Same number of entries, and every key and flag of `a` is in `b`.
    static bool EqualsAll(const Entries& a, const Entries& b);

    bool Equals(const CardFilter* other) const override;
    int GetHashCode() const override;
    bool isOnDefault() const override { return hasAllEnabled(); }

  protected:
    template <class E>
    void fillWith() {
        for (const auto& entry : enumEntries<E>())
            filters.emplace_back(std::string(entry.name), true);
    }
    // The entry of a key already converted; null when absent.
    const bool* find(std::string_view convertedKey) const;
};

// Realms: the card's realm names text as one key ("Order,Chaos" is no key of the map).
class CardFilterLore final : public CardFilterMulti {
  public:
    CardFilterLore();
    bool isOnFilter(const Card& card) override;
    std::shared_ptr<CardFilter> copy() const override;
};

// Owned or not: User keeps the owned cards (glimmer copies count), NoUser the others.
class CardFilterOwned final : public CardFilterMulti {
  public:
    CardFilterOwned();
    void enableOwnedOnlyCards();
    bool isOnFilter(const Card& card) override;
    std::shared_ptr<CardFilter> copy() const override;
};

// Rarity codes; "BASIC" reads as SOUL_RARITY and "Dragon Rarity" as EPIC_RARE.
class CardFilterRarity final : public CardFilterMulti {
  public:
    CardFilterRarity();
    std::string convertName(std::string_view key) const override;
    bool isOnFilter(const Card& card) override;
    std::shared_ptr<CardFilter> copy() const override;
};

// Card types by name.
class CardFilterType final : public CardFilterMulti {
  public:
    CardFilterType();
    bool isOnFilter(const Card& card) override;
    std::shared_ptr<CardFilter> copy() const override;
};

}  // namespace qm
