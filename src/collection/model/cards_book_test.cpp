/*
 * Builds books from a small catalogue and checks the sections, the page numbers and the cards on
 * each page. The fixture supplies two realms in scrambled order; a helper builds a book at a given
 * page size and another turns a page into one line of ids for comparison. Later tests cover page
 * movement at the limits, when a filter set triggers a rebuild, page sizes of zero or less, and
 * cards that belong in no section.
 */
#include "collection/model/cards_book.h"

#include <gtest/gtest.h>

#include <climits>

#include "collection/model/card_filter_multi.h"
#include "collection/model/collection_test_fixture.h"
#include "core/content/card.h"

namespace qm {
namespace {

class CardsBookTest : public testing::CollectionTest {
  protected:
    // 3 Chaos and 10 Shadow cards, given in an order the book must sort.
    void SetUp() override {
        CollectionTest::SetUp();
        std::vector<testing::CardSpec> cards;
        // Added from 9 down to 0, with costs 1 + i / 2 running from 1 to 5. Two neighbours share
        // each cost (sh0 and sh1 cost 1), so the name has to break the tie.
        for (int i = 9; i >= 0; --i)
            cards.push_back({.id = "sh" + std::to_string(i), .name = "Shade " + std::to_string(i),
                             .mana = 1 + i / 2, .realm = "Shadow"});
        // Sorted, these come out as ch1, ch3, ch2: ch1 is cheapest, and at cost 2 the name Aaa
        // goes before Bbb. Neither the id order nor the order given here would produce that.
        cards.push_back({.id = "ch2", .name = "Bbb", .mana = 2, .realm = "Chaos"});
        cards.push_back({.id = "ch1", .name = "Ccc", .mana = 1, .realm = "Chaos"});
        cards.push_back({.id = "ch3", .name = "Aaa", .mana = 2, .realm = "Chaos"});
        setCards(cards);
    }

    // A missing page reads "none" and an empty list reads as empty text, so the two cannot be
    // confused in a comparison.
    static std::string ids(const std::optional<CardsBook::Cards>& cards) {
        if (!cards)
            return "none";
        std::string out;
        for (const auto& c : *cards)
            out += (out.empty() ? "" : " ") + c->idString;
        return out;
    }

    CardsBook built(int perPage) {
        CardsBook book(JsonCardsManager::getCards());
        // The page size has to be set before the rebuild, which computes the page count and the
        // first pages from it.
        book.cardsPerPage = perPage;
        book.applyfilter();
        return book;
    }
};

TEST_F(CardsBookTest, SectionsStartPagesNumberedAcrossTheBook) {
    struct Case {
        const char* name;
        int perPage;
        int pages;
        int shadowFirst;
        std::vector<std::string> pageCards;  // pages 1.. in order
    };
    // Chaos has 3 cards and Shadow 10. At 8 per page that is 1 + 2 pages, at 4 it is 1 + 3, and at
    // 1 it is 3 + 10 = 13 with Shadow starting on page 4. The last row lists only its first four
    // pages, enough to cross the border between the realms.
    const Case cases[] = {
        {.name = "8 per page",
         .perPage = 8,
         .pages = 3,
         .shadowFirst = 2,
         .pageCards = {"ch1 ch3 ch2", "sh0 sh1 sh2 sh3 sh4 sh5 sh6 sh7", "sh8 sh9"}},
        {.name = "4 per page",
         .perPage = 4,
         .pages = 4,
         .shadowFirst = 2,
         .pageCards = {"ch1 ch3 ch2", "sh0 sh1 sh2 sh3", "sh4 sh5 sh6 sh7", "sh8 sh9"}},
        {.name = "a page per card of Chaos", .perPage = 1, .pages = 13, .shadowFirst = 4, .pageCards = {"ch1", "ch3", "ch2", "sh0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto book = built(c.perPage);
        EXPECT_EQ(book.countPages, c.pages);
        EXPECT_EQ(book.getPageForLore(CardLores::Chaos), 1);
        EXPECT_EQ(book.getPageForLore(CardLores::Shadow), c.shadowFirst);
        EXPECT_EQ(book.getPageForLore(CardLores::Order), -1);
        EXPECT_EQ(book.getPagesPerLore().size(), 2u);
        for (std::size_t p = 0; p < c.pageCards.size(); ++p) {
            book.setPage(static_cast<int>(p) + 1);
            EXPECT_EQ(ids(book.getCardsCurrentPage()), c.pageCards[p]) << "page " << p + 1;
            // Pages before Shadow's first one belong to Chaos, so setPage has to switch the realm
            // exactly at shadowFirst.
            EXPECT_EQ(book.currentPageLore,
                      static_cast<int>(p) + 1 < c.shadowFirst ? CardLores::Chaos : CardLores::Shadow);
        }
    }
}

TEST_F(CardsBookTest, APageBeyondTheLastHoldsNothingAndKeepsTheRealm) {
    auto book = built(8);
    // Goes to the last page first so that the realm is Shadow before the step past the end. On
    // page 4 the start would be 8 * (4 - 2) = 16 of 10 cards, so there is nothing to give.
    book.setPage(3);
    book.setPage(4);
    EXPECT_EQ(book.currentPageLore, CardLores::Shadow);
    EXPECT_EQ(ids(book.getCardsCurrentPage()), "none");
    book.setPage(1);
    EXPECT_EQ(book.currentPageLore, CardLores::Chaos);
}

TEST_F(CardsBookTest, NextAndBackStayWithinTheBook) {
    struct Case {
        const char* name;
        int pages;
        int current;
        int next;
        int back;
    };
    const Case cases[] = {
        {.name = "middle", .pages = 3, .current = 2, .next = 3, .back = 1},
        {.name = "last page", .pages = 3, .current = 3, .next = 3, .back = 2},
        {.name = "first page", .pages = 3, .current = 1, .next = 2, .back = 1},
        {.name = "no pages", .pages = 0, .current = 1, .next = 1, .back = 1},
        {.name = "beyond the end", .pages = 3, .current = 7, .next = 3, .back = 6},
        {.name = "the largest page", .pages = 3, .current = INT_MAX, .next = 3, .back = INT_MAX - 1},
        {.name = "the smallest page", .pages = 3, .current = INT_MIN, .next = 1, .back = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No cards are needed: both methods compute from countPages and currentPage alone, which
        // are set by hand. The INT_MAX and INT_MIN rows would overflow if the step were done in
        // int.
        CardsBook book({});
        book.countPages = c.pages;
        book.currentPage = c.current;
        EXPECT_EQ(book.nextPage(), c.next);
        EXPECT_EQ(book.backPage(), c.back);
    }
}

TEST_F(CardsBookTest, AnEqualFilterSetDoesNotRebuild) {
    CardsBook book(JsonCardsManager::getCards());
    auto onlyShadow = std::make_shared<CardsFilters>();
    auto lore = onlyShadow->getFilter<CardFilterLore>(true);
    lore->enableAllFilter(false);
    lore->enableFilter("Shadow", true);
    book.applyFilter(onlyShadow);
    // The 10 Shadow cards fill 2 pages at the default 8 per page.
    EXPECT_EQ(book.countPages, 2);
    EXPECT_EQ(book.getPageForLore(CardLores::Chaos), -1);

    // At 4 per page the same cards would need 3 pages, so a count still at 2 proves that nothing
    // was rebuilt. The set passed next is another object with equal content: equality decides, not
    // the pointer.
    book.cardsPerPage = 4;
    book.applyFilter(CardsFilters::CopyObject(*onlyShadow));
    EXPECT_EQ(book.countPages, 2) << "equal set: no rebuild at the new page size";
    book.applyFilter(std::make_shared<CardsFilters>());
    // The default set lets Chaos back in: 1 + 3 pages at 4 per page.
    EXPECT_EQ(book.countPages, 4) << "another set rebuilds";
}

TEST_F(CardsBookTest, CurrentFiltersWithoutASetCreatesOneOnce) {
    CardsBook book(JsonCardsManager::getCards());
    const auto first = book.currentFilters();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Equals(std::make_shared<CardsFilters>().get()));
    EXPECT_EQ(book.currentFilters(), first);
    EXPECT_EQ(book.countPages, 0) << "no filtering before a rebuild";
    EXPECT_EQ(ids(book.getCardsCurrentPage()), "none");
}

TEST_F(CardsBookTest, APageSizeOfZeroOrLessGivesNoPages) {
    for (int perPage : {0, -3}) {
        SCOPED_TRACE(perPage);
        // The rebuild still files the cards into sections; only the page figures stay empty.
        // Without the guard, a size of 0 would divide by zero.
        auto book = built(perPage);
        EXPECT_EQ(book.countPages, 0);
        for (const auto& entry : enumEntries<CardLores>())
            EXPECT_EQ(book.getPageForLore(static_cast<CardLores>(entry.value)), -1);
        book.setPage(1);
        EXPECT_EQ(ids(book.getCardsCurrentPage()), "none");
        EXPECT_EQ(book.getCountPagesOnList(JsonCardsManager::getCards()), 0);
    }
}

TEST_F(CardsBookTest, TheFirstSphereChoosesTheSectionAndUnplaceableCardsAreLeftOut) {
    // Griffin goes by its first realm, Myth, not its second. Nobody and Voidling pass the filter
    // but name no known realm, Gone is dropped by the visibility filter, and the lower-case
    // "neutral" still finds its section. That leaves five placed cards out of eight, one page for
    // each of three realms.
    setCards({
        {.id = "m1", .name = "Griffin", .mana = 3, .realm = "Myth", .realm2 = "Order"},
        {.id = "n1", .name = "Nobody", .mana = 1, .realm = ""},
        {.id = "v1", .name = "Voidling", .mana = 1, .realm = "Void"},
        {.id = "o2", .name = "Beta", .mana = 2},
        {.id = "o1", .name = "Alpha", .mana = 2},
        {.id = "o0", .name = "Zed", .mana = 1},
        {.id = "x1", .name = "Gone", .mana = 1, .extra = R"("excludeFromCollection": true,)"},
        {.id = "u1", .name = "Neut", .mana = 0, .type = "SPELL", .realm = "neutral"},
    });
    auto book = built(8);
    ASSERT_EQ(book.cardsBook().size(), 3u) << "Order, Myth, Neutral";
    EXPECT_EQ(ids(book.cardsBook().at(CardLores::Order)), "o0 o1 o2");
    EXPECT_EQ(ids(book.cardsBook().at(CardLores::Myth)), "m1");
    EXPECT_EQ(book.getPageForLore(CardLores::Myth), 2);
    EXPECT_EQ(ids(book.cardsBook().at(CardLores::Neutral)), "u1");
    EXPECT_EQ(book.getPageForLore(CardLores::Neutral), 3);
    EXPECT_EQ(book.countPages, 3);
    EXPECT_EQ(book.cardsList().size(), 8u) << "the catalogue is never changed";
}

TEST_F(CardsBookTest, RealmNamesReadInAnyCase) {
    EXPECT_EQ(stringToLores("shadow"), CardLores::Shadow);
    EXPECT_EQ(stringToLores("NEUTRAL"), CardLores::Neutral);
    EXPECT_EQ(stringToLores("CardLores.Order"), std::nullopt);
    EXPECT_EQ(stringToLores("Void"), std::nullopt);
    EXPECT_EQ(stringToLores(""), std::nullopt);
}

}  // namespace
}  // namespace qm
