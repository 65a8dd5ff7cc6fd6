// The market's cosmetic tab: when it shows and where it opens, pages of two rows of what fits,
// lazy filling, the slides between sub-pages, rebuilds after a purchase and a ratio change.
#include "market/screen/cosmetic/market_panel_cosmetic_ui.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "market/buying/buy_button_champion.h"
#include "market/screen/cosmetic/cosmetic_buttons.h"
#include "market/screen/cosmetic/cosmetic_test_fixture.h"
#include "market/screen/cosmetic/market_cosmetic_page_ui.h"
#include "shell/resolution_manager.h"
#include "engine/ui/layout_group.h"
#include "ui/scroll/grid_scroll_extension.h"
#include "ui/scroll/paging_scroll_view.h"

namespace qm {
namespace {

using Type = CosmeticManager::Type;

// Drives the tab through a whole market screen with the cosmetics and prices of the fixture; the
// helpers below read state back from the built sub-pages.
class MarketCosmeticTabTest : public testing::CosmeticViewTest {
  protected:
    // The market on a 4:3 screen (the normal layout: 4 columns of tiles) on the cosmetic tab.
    MarketPanelCosmeticUI* openTab(const Content& content) {
        useCosmetics(content);
        openMarket(1440, 1080);
        screen->selectTab(MarketTab::MarketCosmetic, 0);
        frame();
        frame();
        return pageOf<MarketPanelCosmeticUI>(MarketTab::MarketCosmetic);
    }
    // A page whose object is gone counts as -1, so it cannot be mistaken for an empty page, which
    // counts 0.
    static std::vector<int> itemCounts(const MarketSubPanelCosmeticUI& sub) {
        std::vector<int> out;
        for (const auto& page : sub.pages)
            out.push_back(page ? static_cast<int>(page->items.size()) : -1);
        return out;
    }
    // Looks at the object's own switch and ignores its parents, so a sign can be judged even under
    // a hidden sub-page.
    static bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
    static bool playing(const MarketSubPanelCosmeticUI& sub, const char* state) {
        return sub.animator && sub.animator->currentState().isName(state);
    }
};

// Removes one type after another from sale, so the opening type moves down the list until the tab
// itself disappears.
TEST_F(MarketCosmeticTabTest, TheTabShowsWhileSomethingSellsAndOpensOnTheFirstSuchType) {
    struct Case {
        const char* name;
        Content content;
        bool tab;
        Type opens;
    };
    const Case cases[] = {
        {"everything for sale: card backs first", {.cardBacks = 3}, true, Type::CardBack},
        {"no card backs: skins", {.cardBacks = 0}, true, Type::Skin},
        {"only badges", {.cardBacks = 0, .skinsForSale = false}, true, Type::Badge},
        {"nothing at all", {.cardBacks = 0, .skinsForSale = false, .badgesForSale = false}, false,
         Type::CardBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so the old screen is destroyed and the fixture set up
        // again; otherwise stock and selection would leak into the next case.
        if (screenObject)
            destroyNow(screenObject);
        TearDown();
        SetUp();
        useCosmetics(c.content);
        openMarket(1440, 1080);
        auto* tab = pageOf<MarketPanelCosmeticUI>(MarketTab::MarketCosmetic);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->checkEnableToShow(), c.tab);
        EXPECT_EQ(tabButtonShown(MarketTab::MarketCosmetic), c.tab);
        // With nothing for sale there is no sub-page to open, so the last case's opens value is
        // not read.
        if (!c.tab)
            continue;
        screen->selectTab(MarketTab::MarketCosmetic, 0);
        frame();
        frame();
        ASSERT_TRUE(tab->selected.has_value());
        EXPECT_EQ(*tab->selected, c.opens);
        MarketSubPanelCosmeticUI* sub = tab->currentSelected.get();
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->gameObject().activeInHierarchy());
        // showP is called with startedCosmetics still false, so playAnimIn must not have run.
        EXPECT_FALSE(playing(*sub, MarketPanelUI::animInState(true, true)))
            << "the first showing does not slide";
        for (const auto& other : tab->cosmeticPanels) {
            if (other.get() != sub) {
                EXPECT_FALSE(other->gameObject().activeSelf()) << other->gameObject().name();
            }
        }
        ComsmeticTypeButton* button = tab->headerButtons->button(c.opens);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isSelected());
    }
}

// Four columns times two rows make 8 tiles per page. The cases sit around that number: 17 leaves a
// last page with one tile, 16 must not add an empty third page, and 0 must still make one page.
TEST_F(MarketCosmeticTabTest, PagesHoldTwoRowsOfWhatFitsAndFillWhenFirstShown) {
    struct Case {
        const char* name;
        int forSale;
        std::vector<int> pages;  // items per page once each is shown
        bool arrow, noMore;
    };
    const Case cases[] = {
        {"17: 8, 8 and 1", 17, {8, 8, 1}, true, false},
        {"16: two full pages", 16, {8, 8}, true, false},
        {"one page", 3, {3}, false, false},
        {"none: one empty page", 0, {0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (screenObject)
            destroyNow(screenObject);
        TearDown();
        SetUp();
        MarketPanelCosmeticUI* tab = openTab({.cardBacks = c.forSale});
        ASSERT_NE(tab, nullptr);
        // With no card back for sale the tab opened on skins: this slides the card backs in.
        tab->showCosmetics(Type::CardBack);
        // The slide has to finish first: showP turns the arrow on at its start, and a single page
        // loses it only in onFinishAnimIn. Where card backs were already open, the call above
        // changes nothing.
        advance(kSlideSeconds + 0.05);
        MarketSubPanelCosmeticUI* sub = tab->subPanel(Type::CardBack);
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(sub->pages.size(), c.pages.size());
        ASSERT_FALSE(sub->pages.empty());
        EXPECT_EQ(sub->pages[0]->getItemsPerPage(), 8);
        // The build fills just the current page, index 0, so the others must hold no tiles before
        // they are turned to.
        for (std::size_t i = 1; i < sub->pages.size(); ++i)
            EXPECT_TRUE(sub->pages[i]->items.empty()) << "page " << i << " fills when shown";
        // Turning the scroll view raises onPageChanged, which leads through showPage to initPage.
        // Page 0 was filled by the build and its flag keeps it from being filled twice.
        for (std::size_t i = 0; i < sub->pages.size(); ++i)
            sub->scrollSnap->goToPage(static_cast<int>(i));
        EXPECT_EQ(itemCounts(*sub), c.pages);
        EXPECT_EQ(shown(sub->noMoreSign), c.noMore);
        EXPECT_EQ(shown(sub->arrow), c.arrow);
    }
}

// Follows two cosmetics from the market list into their tiles; both fit on a single page.
TEST_F(MarketCosmeticTabTest, ATileShowsTheNameImageAndFirstPrice) {
    MarketPanelCosmeticUI* tab = openTab({.cardBacks = 2});
    ASSERT_NE(tab, nullptr);
    MarketSubPanelCosmeticUI* sub = tab->subPanel(Type::CardBack);
    ASSERT_EQ(sub->pages.size(), 1u);
    ASSERT_EQ(sub->pages[0]->items.size(), 2u);
    MarketItemCosmeticUI* first = sub->pages[0]->items[0].get();
    // The object name is the template name plus the position counted from 1, while pos below
    // counts from 0.
    EXPECT_EQ(first->gameObject().name(), "MarketCardBackItem1");
    // The page stores its tiles by the shared base class, so the cast checks that the template
    // carries the card back class.
    EXPECT_NE(dynamic_cast<MarketItemCardBackUI*>(first), nullptr);
    EXPECT_EQ(first->cosmetic->idString, "cb_01");
    EXPECT_EQ(textOf(first->nameText), "Back one");
    EXPECT_EQ(spriteOf(first->icon.get()), "cb_01_small");
    ASSERT_NE(first->getBuyButton(), nullptr);
    // setCosmetic passes index 0 to the button, so the amount expected here is that of the first
    // price.
    EXPECT_EQ(first->getBuyButton()->getAmountPrice(), 100);
    EXPECT_EQ(first->pos, 0);
    EXPECT_EQ(sub->pages[0]->items[1]->pos, 1);
}

// Twelve card backs need two pages at 8 each, so the arrow must return with them, while the skins
// fit on one page.
TEST_F(MarketCosmeticTabTest, SwitchingSlidesTheOldSubPageOutAndTheNewOneIn) {
    MarketPanelCosmeticUI* tab = openTab({.cardBacks = 12});
    ASSERT_NE(tab, nullptr);
    MarketSubPanelCosmeticUI* backs = tab->subPanel(Type::CardBack);
    MarketSubPanelCosmeticUI* skins = tab->subPanel(Type::Skin);
    MarketSubPanelCosmeticUI* badges = tab->subPanel(Type::Badge);
    // Kept as a ref to compare identity after the round trip; a rebuild would put another page at
    // index 0.
    const auto firstPage = backs->pages[0];

    tab->headerButtons->onClick(Type::Skin);
    // Skins come after card backs in the list, so both slides run with isNext true; the way back
    // below expects false.
    EXPECT_TRUE(playing(*backs, MarketPanelUI::animOutState(true, true)));
    EXPECT_TRUE(playing(*skins, MarketPanelUI::animInState(true, true)));
    EXPECT_TRUE(tab->headerButtons->button(Type::Skin)->isSelected());
    EXPECT_FALSE(tab->headerButtons->button(Type::CardBack)->isSelected());
    // Runs past the end of the slide, because onFinishAnimOut is what switches the old sub-page
    // off.
    advance(kSlideSeconds + 0.05);
    EXPECT_FALSE(backs->gameObject().activeSelf()) << "the exit slide switches it off";
    EXPECT_TRUE(skins->gameObject().activeSelf());
    EXPECT_FALSE(shown(skins->arrow)) << "one page of skins: no arrows after the entry slide";

    // Selected, started and not forced: setCosmeticsItems returns before it touches either
    // sub-page.
    tab->showCosmetics(Type::Skin);
    EXPECT_TRUE(skins->gameObject().activeSelf()) << "the type shown: nothing changes";
    EXPECT_FALSE(playing(*skins, MarketPanelUI::animOutState(true, true)));

    tab->showCosmetics(Type::CardBack);
    EXPECT_TRUE(playing(*skins, MarketPanelUI::animOutState(false, true))) << "back: to the right";
    EXPECT_TRUE(playing(*backs, MarketPanelUI::animInState(false, true)));
    advance(kSlideSeconds + 0.05);
    EXPECT_TRUE(shown(backs->arrow)) << "two pages of card backs";
    EXPECT_EQ(backs->pages[0].get(), firstPage.get()) << "a started sub-page is not rebuilt";
    EXPECT_FALSE(badges->startedPages()) << "never shown, never built";
}

// Nine card backs take two pages and buying one leaves eight, which fit on one, so the page count
// alone shows whether the rebuild has run.
TEST_F(MarketCosmeticTabTest, AnAddedCosmeticRebuildsOnlyTheSubPageOnScreen) {
    MarketPanelCosmeticUI* tab = openTab({.cardBacks = 9});
    MarketSubPanelCosmeticUI* backs = tab->subPanel(Type::CardBack);
    ASSERT_EQ(backs->pages.size(), 2u);
    setResource("Gold", 1000);
    MarketItemCosmeticUI* first = backs->pages[0]->items[0].get();
    first->getBuyButton()->purchase();
    flush();
    // The inventory must own the item before the answer arrives, since the rebuild reads the
    // market list again and expects the bought card back to be gone from it.
    inventory()->cosmetics.push_back("cb_01");
    answerLast("buy");
    // Checks a moment after the answer and before the popup: the purchase answer alone must not
    // rebuild the pages.
    advance(0.05);
    EXPECT_EQ(backs->pages.size(), 2u) << "not before the added-cosmetic popup";
    advance(0.1);
    ASSERT_NE(popup("AddedCosmetic Popup"), nullptr);
    ASSERT_EQ(backs->pages.size(), 1u) << "8 left: one page";
    EXPECT_EQ(backs->pages[0]->items[0]->cosmetic->idString, "cb_02");

    MarketSubPanelCosmeticUI* skins = tab->subPanel(Type::Skin);
    EXPECT_FALSE(skins->startedPages());
    // Posted by hand while the skins are switched off, so purchasedCosmetic must return without
    // starting their pages.
    NotificationManager::post(NotificationManager::ADDED_COSMETIC);
    EXPECT_FALSE(skins->startedPages()) << "a sub-page not on screen waits";
}

// Watches page 0 through a ref that turns null once its object is destroyed, which tells a rebuild
// from pages that were kept.
TEST_F(MarketCosmeticTabTest, ARatioChangeRebuildsASubPageAtEachLaterShowing) {
    MarketPanelCosmeticUI* tab = openTab({.cardBacks = 3});
    MarketSubPanelCosmeticUI* backs = tab->subPanel(Type::CardBack);
    {
        // The control run: leaving and returning without a ratio change must keep the same page
        // object.
        tab->showCosmetics(Type::Skin);
        advance(kSlideSeconds + 0.05);
        const engine::Ref<MarketCosmeticPageUI> before = backs->pages[0];
        tab->showCosmetics(Type::CardBack);
        frame();
        EXPECT_EQ(before.get(), backs->pages[0].get()) << "without a ratio change: kept";
    }
    // The listener ignores its argument, so null will do. The card backs are on screen now and are
    // just marked; the rebuild hangs on their next onEnable.
    ResolutionManager::onChangedRatio().invoke(nullptr);
    EXPECT_TRUE(backs->waitingForChagingRatio);
    advance(0.5);
    // Goes round twice because the mark is not cleared by a rebuild, so the second showing must
    // replace the pages as well.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        tab->showCosmetics(Type::Skin);
        advance(kSlideSeconds + 0.05);
        const engine::Ref<MarketCosmeticPageUI> before = backs->pages[0];
        tab->showCosmetics(Type::CardBack);
        // Showing the sub-page enables it, but its task first waits for the end of the frame, so
        // the old page is still there at this point.
        EXPECT_EQ(backs->pages[0].get(), before.get()) << "the rebuild waits for the end of the frame";
        // Passing the end of the frame lets the waiting task call initPanel, which destroys the
        // old pages and fills the current new one.
        frame();
        EXPECT_EQ(before.get(), nullptr) << "rebuilt";
        ASSERT_FALSE(backs->pages.empty());
        EXPECT_EQ(backs->pages[0]->items.size(), 3u);
        EXPECT_TRUE(backs->waitingForChagingRatio) << "it stays set";
    }
}

// Uses a page on its own, without a sub-page, so onEnable returns early and the counts are tested
// without any tiles being made.
TEST_F(MarketCosmeticTabTest, APageTooNarrowForAColumnStillHoldsTwo) {
    useCosmetics({.cardBacks = 3});
    struct Case {
        const char* name;
        float width;
        int perPage;
    };
    // Tiles of 260 with gaps of 20: a column takes 280.
    const Case cases[] = {
        {"narrower than one tile", 100.f, 2},
        {"exactly four columns", 1120.f, 8},
        {"five and a bit", 1500.f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = world.engine.instantiate("MarketCosmeticPage", world.canvas);
        // The width has to be set before setPage, which measures the grid and stores the count.
        object->rectTransform()->setSizeDelta({c.width, 600.f});
        auto* page = object->getComponent<MarketCosmeticPageUI>();
        ASSERT_NE(page, nullptr);
        page->setPage(1, CosmeticManager::getCosmeticForMarket(Type::CardBack));
        EXPECT_EQ(page->getItemsPerPage(), c.perPage);
        // The second page starts at perPage in a list of 3. With 2 per page it holds min(3 - 2, 2)
        // = 1 item; with 8 or 10 it starts past the end and is empty.
        const std::size_t expectSecond = c.perPage < 3 ? std::min(3 - c.perPage, c.perPage) : 0;
        EXPECT_EQ(page->getCosmeticItems().size(), expectSecond) << "page index 1";
        // Spread gaps fit fewer columns; the page keeps the count it was given its list with.
        GridScrollExtension::updateGridSpaces(*page->grid, MarketCosmeticPageUI::kMinSpace,
                                              MarketCosmeticPageUI::kMaxSpace);
        EXPECT_EQ(page->getItemsPerPage(), c.perPage) << "after the gaps were spread";
        destroyNow(object);
    }
}

}  // namespace
}  // namespace qm
