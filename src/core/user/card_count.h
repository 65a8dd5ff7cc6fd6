#pragma once
// A card id with a number of copies: the building block of the collection, opened packs, rewards
// and deck lines.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/content/card_reference.h"

namespace qm {

// Counts and amounts add as 32-bit integers do, wrapping instead of overflowing.
constexpr int addInt32(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The same for 64-bit amounts (reward bundles).
constexpr std::int64_t addInt64(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

class CardCount : public CardReference {
  public:
    int amount = 0;
    int glimmerAmount = 0;  // copies of the second kind; every total includes them

    CardCount() = default;
    CardCount(std::string cardId, int copies) : CardReference(std::move(cardId)), amount(copies) {}
    virtual ~CardCount() = default;

    // "Card id:{0} name:{1} amount:{2}"
    virtual std::string ToString() const;
    virtual int getTotalAmount() const { return addInt32(amount, glimmerAmount); }

    // By the cards' mana cost, then name; records without a definition last.
    template <class T>
    static void sortByManaAndName(std::vector<std::shared_ptr<T>>& list) {
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            const auto ca = a ? a->card() : nullptr;
            const auto cb = b ? b->card() : nullptr;
            return Card::compareByManaAndName(ca.get(), cb.get()) < 0;
        });
    }
    // By idString, ordinal.
    static void sortById(std::vector<std::shared_ptr<Card>>& cards);

    template <class V>
    void fields(V& v) {
        v("amount", amount);
        v("glimmerAmount", glimmerAmount);
        CardReference::fields(v);
    }
};

class UserCardBase : public CardCount {
  public:
    using CardCount::CardCount;
};

// An owned card of the collection.
class UserCardInfo : public UserCardBase {
  public:
    bool viewed = false;  // the card book marks a card not viewed as new

    using UserCardBase::UserCardBase;

    template <class V>
    void fields(V& v) {
        v("viewed", viewed);
        UserCardBase::fields(v);
    }
};

// The collection the server pushes.
class UserCollection {
  public:
    std::vector<std::shared_ptr<UserCardInfo>> cards;

    template <class V>
    void fields(V& v) {
        v("cards", cards);
    }
};

// One line of a deck.
class UserDeckCard : public CardCount {
  public:
    using CardCount::CardCount;
};

}  // namespace qm
