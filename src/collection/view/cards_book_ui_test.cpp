/*
 * Tests the card book on the opened collection screen, and in one case the plain base book alone:
 * page size from the book's width, page filling over frames, turning, filtering and remaking
 * single views. Most tests fill the realms, open the screen, run enough frames for the first page
 * to fill and then call the book directly. Filling is spread over frames, so a count of views
 * means something only after a known number of frames. A desktop page holds 10 cards, five columns
 * on two rows.
 */
#include "collection/view/cards_book_ui.h"

#include <gtest/gtest.h>

#include "collection/model/card_filter.h"
#include "collection/model/card_filter_multi.h"
#include "collection/model/cards_book.h"
#include "collection/model/cards_filters.h"
#include "collection/view/book_marks_ui.h"
#include "collection/view/collection_view_fixture.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/game_platform.h"
#include "shell/resolution_manager.h"
#include "ui/card_info_refs.h"

namespace qm {
namespace {

class CardsBookUITest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        setTexts({{"collection_page", "Page {0}"}, {"collection_no_cards", "No cards"}});
    }
    // Sizes the book's background as a multiple of the grid's cell width and keeps its height.
    // Nothing is laid out again by this alone: the tests call updateAmountOfItemsPerPage() or
    // raise the ratio event afterwards.
    void setBookCells(float cells) {
        const float cell = book()->content->getComponent<engine::GridLayoutGroup>()->cellSize.x;
        auto* rect = book()->background->rectTransform();
        rect->setSizeDelta({cells * cell, rect->sizeDelta().y});
    }
};

// Columns are the width in cells, rounded with halves to the even number, less one. For 4.5 cells
// that is 4 - 1 = 3 columns and 6 cards, while 5.5 cells give 6 - 1 = 5 columns and 10 cards. The
// cases at .5 tell this rounding from the usual half-up, which would give 4 columns for 4.5.
TEST_F(CardsBookUITest, ColumnsAreTheRoundedWidthRatioLessOneOnTwoRows) {
    setRealmCards({{"Order", 30}});
    openCollection();
    struct Case {
        const char* name;
        float cells;
        int columns;
    } cases[] = {
        {"5.5 cells round to 6", 5.5f, 5}, {"4.5 cells round to 4 (halves to even)", 4.5f, 3},
        {"6.5 cells round to 6", 6.5f, 5}, {"3.6 cells round to 4", 3.6f, 3},
        {"1.5 cells round to 2", 1.5f, 1},
    };
    // One open book serves all cases, so each also checks that a new width replaces the result of
    // the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setBookCells(c.cells);
        book()->updateAmountOfItemsPerPage();
        EXPECT_EQ(book()->computeColumns(), c.columns);
        EXPECT_EQ(book()->cardsBook->cardsPerPage, 2 * c.columns);
        EXPECT_EQ(book()->itemsPerPage, 2 * c.columns);
        EXPECT_EQ(book()->content->getComponent<engine::GridLayoutGroup>()->constraintCount,
                  c.columns);
    }
}

// 1.4 cells round to 1, and less one that leaves zero columns and a page size of zero. The book
// must take that as nothing to show, even though the realm has four cards.
TEST_F(CardsBookUITest, ABookNarrowerThanOneAndAHalfCellsShowsNoCardAndTheEmptyText) {
    setRealmCards({{"Order", 4}});
    openCollection();
    setBookCells(1.4f);
    book()->updateAmountOfItemsPerPage();
    book()->showPage(1);
    frames(3);
    EXPECT_TRUE(pageCards().empty());
    EXPECT_TRUE(book()->nothingToDisplayText->gameObject().activeSelf());
    EXPECT_FALSE(book()->pageNumber->gameObject().activeSelf());
}

// 25 cards make pages of 10, 10 and 5. The first page has 12 frames to fill at one view each; a
// later page gets four views a frame, so its 10 arrive as 4, 8 and 10.
TEST_F(CardsBookUITest, TheFirstPageFillsOnePerFrameLaterPagesFourAndANewPageStopsTheFilling) {
    setRealmCards({{"Order", 25}});
    // Starts at -1, a size no list can have, so that the 0 expected below proves the handler
    // really ran.
    int seenAtHandler = -1;
    CollectionController* controller = openCollection(1);
    ASSERT_NE(controller, nullptr);
    book()->addListenerChangePage(
        [&] { seenAtHandler = static_cast<int>(book()->currentCardsUI.size()); });
    frames(12);
    ASSERT_EQ(book()->currentCardsUI.size(), 10u);

    book()->next();
    EXPECT_EQ(seenAtHandler, 0) << "the handlers run before the first view";
    EXPECT_TRUE(book()->addingCardsRoutine.running());
    std::vector<std::size_t> filled;
    for (int i = 0; i < 3; ++i) {
        frame();
        filled.push_back(book()->currentCardsUI.size());
    }
    EXPECT_EQ(filled, (std::vector<std::size_t>{4, 8, 10}));

    // Starts filling page 3, lets one frame of it run, then returns to page 2. A filling that was
    // not stopped would leave views of page 3 among the ten, which the child count of the grid
    // would show as well.
    book()->next();
    frame();
    book()->back();
    frames(3);
    // Ids count up from Or10, so the first page ends with Or19 and page 2 begins with Or20.
    EXPECT_EQ(pageCards().front(), "Or20") << "only the last page asked is filled";
    EXPECT_EQ(book()->currentCardsUI.size(), 10u);
    EXPECT_EQ(book()->content->childCount(), 10u);
}

// A realm starts on a page of its own: 12 Order cards take two pages and 3 Chaos cards a third,
// although 15 cards would fit on two.
TEST_F(CardsBookUITest, NavigationButtonsAndPageText) {
    setRealmCards({{"Order", 12}, {"Chaos", 3}});
    openCollection();
    frames(12);
    struct Case {
        const char* name;
        int page;
        bool back, next;
        const char* text;
    } cases[] = {
        {"page 1 of 3: back hidden", 1, false, true, "Page 1"},
        {"page 2: both", 2, true, true, "Page 2"},
        {"page 3, the last: next hidden", 3, true, false, "Page 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        book()->showPage(c.page);
        EXPECT_EQ(book()->backButton->gameObject().activeSelf(), c.back);
        EXPECT_EQ(book()->nextButton->gameObject().activeSelf(), c.next);
        EXPECT_EQ(book()->pageNumber->text(), c.text);
    }
    book()->showPage(3);
    book()->next();
    EXPECT_EQ(book()->currentPage, 3) << "next on the last page does nothing";
}

TEST_F(CardsBookUITest,
       ARatioChangeReLaysOutATenthOfASecondLaterAndRedrawsOnlyWhenThePageSizeChanged) {
    setRealmCards({{"Order", 30}});
    openCollection();
    frames(12);
    // The address of the first view's object serves as its identity: if the page were drawn again,
    // the front view would be another object.
    engine::GameObject* firstView = &book()->currentCardsUI.front()->gameObject();

    ResolutionManager::onChangedRatio().invoke(nullptr);
    advance(0.2);
    EXPECT_EQ(&book()->currentCardsUI.front()->gameObject(), firstView) << "same page size: kept";

    // 4.5 cells give 3 columns, so the page size falls from 10 to 6 and this time the page has to
    // be redrawn.
    setBookCells(4.5f);
    ResolutionManager::onChangedRatio().invoke(nullptr);
    // The two steps lie on either side of the delay: 0.05 s after the event the old size still
    // holds, and at 0.15 s the new one is in place.
    advance(0.05);
    EXPECT_EQ(book()->cardsBook->cardsPerPage, 10) << "not before 0.1 s";
    advance(0.1);
    EXPECT_EQ(book()->cardsBook->cardsPerPage, 6);
    frames(3);
    EXPECT_EQ(book()->currentCardsUI.size(), 6u);
}

// On desktop all 8 cards fit on a page of 10, so 8 views are expected. The mobile page holds 6, so
// two cards are left for the next page.
TEST_F(CardsBookUITest, BookCardsScaleByTheViewsVersion) {
    setRealmCards({{"Order", 8}});
    struct Case {
        const char* name;
        bool mobile;
        float scale;
        std::size_t perPage;
    } cases[] = {{"desktop", false, 1.1f, 8}, {"mobile version", true, 1.4f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlatform::setForceMobile(c.mobile);
        openCollection();
        frames(12);
        ASSERT_EQ(book()->currentCardsUI.size(), c.perPage);
        EXPECT_FLOAT_EQ(book()->currentCardsUI.front()->transform().localScale().x, c.scale);
        // The first case's screen is removed and the view definitions reset, so that the second
        // case opens a new view under the changed platform flag.
        manager().removeAllPopupsAndViews();
        frames(2);
        DefineViews::reset();
    }
}

TEST_F(CardsBookUITest, UpdatingACardRemakesItsViewInPlaceAndOthersAreLeftAlone) {
    setRealmCards({{"Order", 4}});
    openCollection();
    frames(8);
    // The old second view is kept only to compare addresses later; after the update it is not read
    // again.
    CardInfoRefs* second = book()->currentCardsUI[1].get();
    CardInfoRefs* third = book()->currentCardsUI[2].get();
    book()->updateCard(*second->cardDataInfo);
    frame();
    EXPECT_NE(book()->currentCardsUI[1].get(), second);
    EXPECT_EQ(book()->currentCardsUI[1]->cardDataInfo->idString, "Or11");
    // The new view must take the old one's place among the grid's children, since the grid lays
    // cards out in child order.
    EXPECT_EQ(book()->currentCardsUI[1]->gameObject().siblingIndex(), 1);
    EXPECT_EQ(book()->currentCardsUI[2].get(), third);
    EXPECT_EQ(book()->getCardObject("Or12"), &third->gameObject());
    EXPECT_EQ(book()->getCardObject("nothing"), nullptr);
}

// The base book is built by hand without the collection screen. It is 450 wide with cells of 100,
// so 4.5 rounds to 4, less one is 3, and its single row makes 3 items.
TEST_F(CardsBookUITest, TheBaseBookShowsOneRowOfTheRoundedColumns) {
    auto* area = engine::UiFactory::object("Area", world.canvas, {4.5f * 100.f, 300.f});
    auto* content = engine::UiFactory::object("Content", area);
    content->addComponent<engine::GridLayoutGroup>()->cellSize = {100.f, 100.f};
    auto* base = area->addComponent<BookUI>();
    base->background = area;
    base->content = content;
    base->updateAmountOfItemsPerPage();
    EXPECT_EQ(base->itemsPerPage, 3);
    EXPECT_FALSE(base->onBackButtonPressed());
    base->content = {};
    // 7 is a value the computation would not give for this width, so finding it unchanged shows
    // that the update returned early.
    base->itemsPerPage = 7;
    base->updateAmountOfItemsPerPage();
    EXPECT_EQ(base->itemsPerPage, 7) << "without content nothing changes";
}

// The realm filter does not count against the default with either flag. A mana filter does, unless
// the flag asks for it to be ignored.
TEST_F(CardsBookUITest, DefaultFiltersIgnoreTheRealmAndWithTheFlagManaAndText) {
    setRealmCards({{"Order", 12}, {"Chaos", 3}});
    openCollection();
    frames(12);
    auto& filters = *book()->cardsBook->currentFilters();
    struct Case {
        const char* name;
        bool mana, lore;
        bool withFlag, withoutFlag;
    } cases[] = {
        {"no filter away from its default", false, false, true, true},
        {"a realm filter only", false, true, true, true},
        {"a mana filter: default only when ignored", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filters object is shared by all cases, so each one starts from a reset.
        filters.resetFilters();
        if (c.mana)
            filters.getFilter<CardFilterMana>(true)->setMana(3);
        if (c.lore)
            filters.getFilter<CardFilterLore>(true)->enableFilter("Order", false);
        EXPECT_EQ(book()->isOnDefaultFiler(true), c.withFlag);
        EXPECT_EQ(book()->isOnDefaultFiler(false), c.withoutFlag);
    }
}

// Page 3 is the only Chaos page. Once that realm is filtered out the page is gone, its lookup
// gives -1, and the book falls back to page 1.
TEST_F(CardsBookUITest, FilteringAwayTheRealmShownGoesToPageOneAndItsTabHides) {
    setRealmCards({{"Order", 12}, {"Chaos", 3}});
    openCollection();
    frames(12);
    book()->showPage(3);
    ASSERT_EQ(book()->cardsBook->currentPageLore, CardLores::Chaos);
    book()->cardsBook->currentFilters()->getFilter<CardFilterLore>(true)->enableFilter("Chaos",
                                                                                       false);
    book()->updatedFilter(true);
    EXPECT_EQ(book()->currentPage, 1);
    EXPECT_EQ(book()->cardsBook->getPageForLore(CardLores::Chaos), -1);
    auto* marks = DefineViews::find(ViewType::COLLECTION)
                      ->getView()
                      ->getComponentInChildren<BookMarksUI>(true);
    EXPECT_FALSE(marks->getLoreBookMarkButton(CardLores::Chaos)->gameObject().activeSelf());

    book()->cardsBook->currentFilters()->getFilter<CardFilterLore>(true)->enableAllFilter(true);
    book()->updatedFilter(true);
    EXPECT_TRUE(marks->getLoreBookMarkButton(CardLores::Chaos)->gameObject().activeSelf())
        << "clearing the filter shows it again";
}

}  // namespace
}  // namespace qm
