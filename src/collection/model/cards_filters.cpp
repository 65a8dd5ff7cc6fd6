/*
 * Implements a filter set as a list in which every filter must pass. Deciding on a card, comparing
 * two sets and copying a set all walk that list in order and hand the real work to each filter's
 * own methods. Null entries are tolerated: they let cards through and are left out of copies.
 */
#include "collection/model/cards_filters.h"

#include <algorithm>

namespace qm {

void CardsFilters::resetFilters() {
    filters = {std::make_shared<CardFilterShowOnCollection>()};
}

// Stores the caller's object, not a copy, so later edits to it change this set.
void CardsFilters::addFilter(std::shared_ptr<CardFilter> filter) {
    if (filter)
        filters.push_back(std::move(filter));
}

void CardsFilters::removeFilter(const CardFilter& filter) {
    const auto it = std::find_if(filters.begin(), filters.end(),
                                 [&](const auto& f) { return f && f->Equals(&filter); });
    if (it != filters.end())
        filters.erase(it);
}

// An empty set lets every card through.
bool CardsFilters::isOnFilter(const Card& card) const {
    return std::all_of(filters.begin(), filters.end(),
                       [&](const auto& f) { return !f || f->isOnFilter(card); });
}

std::vector<std::shared_ptr<Card>> CardsFilters::filterCards(
    const std::vector<std::shared_ptr<Card>>& cards) const {
    // The result keeps the input's order and shares its cards; null cards are dropped.
    std::vector<std::shared_ptr<Card>> kept;
    for (const auto& card : cards)
        if (card && isOnFilter(*card))
            kept.push_back(card);
    return kept;
}

bool CardsFilters::Equals(const CardsFilters* other) const {
    return other && EqualsAll(&filters, &other->filters);
}

bool CardsFilters::EqualsAll(const List* a, const List* b) {
    if (!a || !b)
        return !a && !b;
    // The form with both end iterators also compares lengths, so a set that is a prefix of the
    // other is not equal.
    return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](const auto& x, const auto& y) {
        return x && y ? x->Equals(y.get()) : !x && !y;
    });
}

std::shared_ptr<CardsFilters> CardsFilters::CopyObject(const CardsFilters& source) {
    auto copied = std::make_shared<CardsFilters>();
    // A new set already holds a visibility filter; without this the copy would have one more than
    // the source.
    copied->filters.clear();
    for (const auto& filter : source.filters)
        if (filter)
            copied->filters.push_back(filter->copy());
    return copied;
}

bool CardsFilters::allFiltersOnDefault() const {
    return std::all_of(filters.begin(), filters.end(),
                       [](const auto& f) { return !f || f->isOnDefault(); });
}

// Returns the set's own filters, so editing one of them edits the set.
CardsFilters::List CardsFilters::getNoDefaultFilters() const {
    List changed;
    for (const auto& filter : filters)
        if (filter && !filter->isOnDefault())
            changed.push_back(filter);
    return changed;
}

}  // namespace qm
