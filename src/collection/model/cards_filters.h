#pragma once
// An ordered set of card filters: a card passes when every filter passes, asked in list order
// until the first failure. A new set holds one collection visibility filter. The set owns its
// filters; screens edit them in place through getFilter, and CopyObject copies them deeply.
#include <memory>
#include <typeinfo>
#include <vector>

#include "collection/model/card_filter.h"

namespace qm {

class Card;

class CardsFilters {
  public:
    using List = std::vector<std::shared_ptr<CardFilter>>;

    List filters;

    CardsFilters() { resetFilters(); }

    void resetFilters();
    // Appends, even when a filter of the same kind is there.
    void addFilter(std::shared_ptr<CardFilter> filter);
    // Removes the first filter equal to the given one, which may be another object.
    void removeFilter(const CardFilter& filter);
    // The first filter of exactly kind T; with `create`, a default T appended when there is none.
    template <class T>
    std::shared_ptr<T> getFilter(bool create) {
        for (const auto& filter : filters)
            if (filter && typeid(*filter) == typeid(T))
                return std::static_pointer_cast<T>(filter);
        if (!create)
            return nullptr;
        auto added = std::make_shared<T>();
        filters.push_back(added);
        return added;
    }

    bool isOnFilter(const Card& card) const;
    std::vector<std::shared_ptr<Card>> filterCards(const std::vector<std::shared_ptr<Card>>& cards) const;

    bool Equals(const CardsFilters* other) const;
    // The same for every set: sets differ only through Equals.
    int GetHashCode() const { return 0; }
    // Both absent: equal; one absent: not; else the same filters pairwise, in the same order.
    static bool EqualsAll(const List* a, const List* b);
    static std::shared_ptr<CardsFilters> CopyObject(const CardsFilters& source);

    bool hasFiltersActive() const { return !filters.empty(); }
    bool allFiltersOnDefault() const;
    List getNoDefaultFilters() const;
};

}  // namespace qm
