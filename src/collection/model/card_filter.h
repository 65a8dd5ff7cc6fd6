#pragma once
// One test of a filter set: a plain data object with equality and a neutral (default) state, so
// that the screens can tell whether anything differs from the defaults or from a saved copy.
// Filters are asked on the main thread only; a search filter writes its lower-cased text back
// on its first card test, so isOnFilter is not const.
#include <array>
#include <memory>

namespace qm {

class Card;

class CardFilter {
  public:
    virtual ~CardFilter() = default;
    virtual bool Equals(const CardFilter* other) const = 0;
    virtual int GetHashCode() const = 0;
    // The card passes.
    virtual bool isOnFilter(const Card& card) = 0;
    virtual bool isOnDefault() const = 0;
    // A new filter of the same kind with the same state.
    virtual std::shared_ptr<CardFilter> copy() const = 0;
};

// Mana cost buckets: 0 to 7, and 8 for every cost of 8 or more.
class CardFilterMana final : public CardFilter {
  public:
    static constexpr int MAXMana = 8;

    std::array<bool, MAXMana + 1> mana{};

    // The bucket of that cost (a negative cost counts in bucket 0).
    static int bucketOf(int cost);
    void setMana(int cost, bool enable = true) { mana[static_cast<std::size_t>(bucketOf(cost))] = enable; }
    // The flag at that index, unclamped; false outside 0..8.
    bool isEnableMana(int bucket) const;

    bool Equals(const CardFilter* other) const override;
    int GetHashCode() const override;
    bool isOnFilter(const Card& card) override;
    bool isOnDefault() const override;
    std::shared_ptr<CardFilter> copy() const override;
};

// The collection visibility rule, which every filter set holds from its creation.
class CardFilterShowOnCollection final : public CardFilter {
  public:
    bool Equals(const CardFilter* other) const override;
    int GetHashCode() const override { return 17; }
    bool isOnFilter(const Card& card) override;
    bool isOnDefault() const override { return true; }
    std::shared_ptr<CardFilter> copy() const override;
};

}  // namespace qm
