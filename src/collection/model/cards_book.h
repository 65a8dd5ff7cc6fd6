#pragma once
// The card book's model: the catalogue filtered by one filter set, sorted by mana then name,
// split into one section per realm in CardLores order, and cut into pages of cardsPerPage cards,
// each section starting a page; pages are numbered from 1 across the whole book. It draws
// nothing: the book view sets the page size and shows the pages. Sections are empty until the
// first rebuild (applyFilter with a different set, or applyfilter). A card without a realm
// sphere, or whose first sphere names no realm, is left out with a warning. A page size of 0 or
// less gives 0 pages, no first page for any realm and no cards. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "collection/model/card_lores.h"
#include "collection/model/cards_filters.h"

namespace qm {

class Card;

class CardsBook {
  public:
    using Cards = std::vector<std::shared_ptr<Card>>;

    int currentPage = 1;
    int cardsPerPage = 8;
    int countPages = 0;
    CardLores currentPageLore = CardLores::Order;

    explicit CardsBook(Cards cards, std::shared_ptr<CardsFilters> filters = nullptr);

    const Cards& cardsList() const { return cardsList_; }
    const std::map<CardLores, Cards>& cardsBook() const { return cardsBook_; }
    // Without a set, creates a default one (collection visibility only) and keeps it.
    const std::shared_ptr<CardsFilters>& currentFilters();
    void setCurrentFilters(std::shared_ptr<CardsFilters> filters) { currentFilters_ = std::move(filters); }

    // Takes the set and rebuilds, unless it equals the set held.
    void applyFilter(std::shared_ptr<CardsFilters> filters);
    void applyfilter();
    // Appends the card to its realm's section.
    void addCards(const std::shared_ptr<Card>& card);
    void updateCountPages();
    void updatePagesPerLore();

    // The current page's cards; nullopt when the page has none to give.
    std::optional<Cards> getCardsCurrentPage() const;
    // −1 for a realm without a section.
    int getPageForLore(CardLores lore) const;
    const std::map<CardLores, int>& getPagesPerLore() const { return pagesForLores_; }
    void setPage(int page);
    void updateCurrentPageLore();
    // The pages after and before the current one, within the book; they only compute.
    int nextPage() const;
    int backPage() const;
    int getCountPagesOnList(const Cards& list) const;

  private:
    Cards cardsList_;
    std::map<CardLores, Cards> cardsBook_;
    std::shared_ptr<CardsFilters> currentFilters_;
    std::map<CardLores, int> pagesForLores_;
};

}  // namespace qm
