/*
 * Turns a catalogue and a filter set into realm sections and numbered pages. A rebuild filters,
 * sorts, files each card under the realm of its first sphere, then derives the page count and each
 * realm's first page from the sections. Page lookups read these results, so after changing
 * cardsPerPage call applyfilter, and move with setPage, which keeps the current realm in step with
 * the page number.
 */
#include "collection/model/cards_book.h"

#include <algorithm>

#include "core/content/card.h"
#include "core/services/logger.h"

namespace qm {

CardsBook::CardsBook(Cards cards, std::shared_ptr<CardsFilters> filters)
    : cardsList_(std::move(cards)), currentFilters_(std::move(filters)) {}

const std::shared_ptr<CardsFilters>& CardsBook::currentFilters() {
    if (!currentFilters_)
        currentFilters_ = std::make_shared<CardsFilters>();
    return currentFilters_;
}

// A null set is never equal to the one held, so it is stored, and the rebuild then replaces it
// with a default one.
void CardsBook::applyFilter(std::shared_ptr<CardsFilters> filters) {
    if (currentFilters_ && currentFilters_->Equals(filters.get()))
        return;
    currentFilters_ = std::move(filters);
    applyfilter();
}

void CardsBook::applyfilter() {
    Cards kept = currentFilters()->filterCards(cardsList_);
    Card::sortByManaAndName(kept);
    // addCards only appends, so old sections must go first; filling them in sorted order keeps
    // each one sorted.
    cardsBook_.clear();
    for (const auto& card : kept)
        addCards(card);
    updateCountPages();
    updatePagesPerLore();
}

void CardsBook::addCards(const std::shared_ptr<Card>& card) {
    if (!card)
        return;
    const auto& spheres = card->loreSpheres;
    const auto realm = spheres.empty() || !spheres.front() ? nullptr : spheres.front()->loreRef();
    const auto lore = realm ? stringToLores(realm->name) : std::nullopt;
    if (!lore) {
        Logger::warn("CardsBook", "{0}", "no realm for card " + card->idString);
        return;
    }
    // The section is created by its first card, so a realm without cards has no entry here and
    // takes up no page.
    cardsBook_[*lore].push_back(card);
}

int CardsBook::getCountPagesOnList(const Cards& list) const {
    if (cardsPerPage <= 0)
        return 0;
    // Rounds up: 10 cards at 4 per page give (10 + 3) / 4 = 3. The wide type keeps the sum from
    // overflowing with a huge page size.
    const auto size = static_cast<long long>(list.size());
    return static_cast<int>((size + cardsPerPage - 1) / cardsPerPage);
}

void CardsBook::updateCountPages() {
    countPages = 0;
    for (const auto& [lore, cards] : cardsBook_)
        countPages += getCountPagesOnList(cards);
}

void CardsBook::updatePagesPerLore() {
    pagesForLores_.clear();
    if (cardsPerPage <= 0)
        return;
    int page = 1;
    for (const auto& [lore, cards] : cardsBook_) {
        pagesForLores_[lore] = page;
        page += getCountPagesOnList(cards);
    }
}

std::optional<CardsBook::Cards> CardsBook::getCardsCurrentPage() const {
    if (cardsBook_.empty() || cardsPerPage <= 0)
        return std::nullopt;
    const auto section = cardsBook_.find(currentPageLore);
    const int first = getPageForLore(currentPageLore);
    if (section == cardsBook_.end() || first < 0)
        return std::nullopt;
    // Pages count across the book, so the section's first page is subtracted. With 10 cards at 4
    // per page starting on page 2, page 4 starts at 4 * (4 - 2) = 8 and holds min(4, 10 - 8) = 2
    // cards.
    const long long start =
        static_cast<long long>(cardsPerPage) * (static_cast<long long>(currentPage) - first);
    const long long size = static_cast<long long>(section->second.size());
    const long long count = std::min<long long>(cardsPerPage, size - start);
    // Must come before the iterators are formed: a page ahead of the section gives a negative
    // start, one well past its end a negative count.
    if (start < 0 || count < 0)
        return std::nullopt;
    const auto begin = section->second.begin() + start;
    return Cards(begin, begin + count);
}

int CardsBook::getPageForLore(CardLores lore) const {
    const auto it = pagesForLores_.find(lore);
    return it == pagesForLores_.end() ? -1 : it->second;
}

void CardsBook::setPage(int page) {
    currentPage = page;
    updateCurrentPageLore();
}

// Takes the first section whose running page total reaches the current page; past the last page
// none does, and the realm stays as it was.
void CardsBook::updateCurrentPageLore() {
    long long total = 0;
    for (const auto& [lore, cards] : cardsBook_) {
        total += getCountPagesOnList(cards);
        if (total >= currentPage) {
            currentPageLore = lore;
            return;
        }
    }
}

int CardsBook::nextPage() const {
    // Widened before adding, so the largest int does not overflow; the lower bound is applied
    // last, so a book of 0 pages still answers 1.
    const long long next = std::min<long long>(static_cast<long long>(currentPage) + 1, countPages);
    return static_cast<int>(std::max<long long>(1, next));
}

int CardsBook::backPage() const {
    return static_cast<int>(std::max<long long>(1, static_cast<long long>(currentPage) - 1));
}

}  // namespace qm
