/*
 * Checks what a champion grid shows and reports after setup: cell order, selection, scrolling,
 * looks, clicks, realm filtering, the delayed tip, and the sort button beside it. The fixture's
 * setup() rebuilds the grid with a callback that appends champion ids to `selections`. Since setup
 * itself selects a cell and reports it, the tests that count clicks clear that list first. Cells
 * can be read straight after setup, but scrolling, the tip's delay and the removal of old cells
 * need the simulated engine to advance. The sort mode is static on the champions manager, so tests
 * that depend on it set it before building anything.
 */
#include "market/champions/champion_grid.h"

#include <gtest/gtest.h>

#include "core/content/champion.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "market/champions/champion_grid_test_fixture.h"
#include "market/champions/sort_champions_button.h"
#include "ui/tooltip_core.h"

namespace qm {
namespace {

using testing::ChampionGridTest;

// Brann and Vessa are owned, Alba and Oren are not. The starter decks list Oren, Vessa, Alba,
// Brann, an order that matches no expected list, so a skipped sort would show. Neither the hidden
// champion nor the deck naming an unlisted one may appear in any row.
TEST_F(ChampionGridTest, OrderFollowsTheGridTypeOrTheGlobalSort) {
    struct Case {
        const char* name;
        ChampionGridType type;
        std::optional<std::string> selected = std::nullopt;
        bool globalSort = false;
        bool hideUnowned = false;
        std::vector<std::string> expected;
    } cases[] = {
        {.name = "store: unowned first, then owned, each by content name; the selection ignored",
         .type = ChampionGridType::STORE,
         .selected = "c_vessa",
         .expected = {"c_alba", "c_oren", "c_brann", "c_vessa"}},
        {.name = "selector: the selected id first whatever it owns, then owned, then name",
         .type = ChampionGridType::SELECTOR,
         .selected = "c_oren",
         .expected = {"c_oren", "c_brann", "c_vessa", "c_alba"}},
        {.name = "collections without a selection: owned first",
         .type = ChampionGridType::COLLECTIONS,
         .expected = {"c_brann", "c_vessa", "c_alba", "c_oren"}},
        {.name = "unowned hidden",
         .type = ChampionGridType::COLLECTIONS,
         .hideUnowned = true,
         .expected = {"c_brann", "c_vessa"}},
        {.name = "global sort: the champions manager's order, the selection ignored",
         .type = ChampionGridType::SELECTOR,
         .selected = "c_oren",
         .globalSort = true,
         .expected = {"c_brann", "c_vessa", "c_alba", "c_oren"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->_useGlobalSortChampions = c.globalSort;
        // The mode outlives a row, so it is written both ways instead of only when the global sort
        // is wanted. Under Ascension, Brann (owned with 2) comes before Vessa (owned with 1), and
        // the unowned ones follow.
        ChampionsManager::setSortMode(c.globalSort ? ChampionsManager::orderBy::Ascension
                                                   : ChampionsManager::orderBy::Name);
        setup(c.type, c.selected, c.hideUnowned);
        // One frame lets the cells of the previous row go before shown() walks the grid's
        // children; order() reads only the grid's own list and would not notice leftovers.
        world.engine.step(1.0 / 60);
        EXPECT_EQ(order(), c.expected);
        EXPECT_EQ(shown(), c.expected) << "one live cell per champion, old cells destroyed";
    }
}

// The second setup asks for another grid type on purpose: the store order starts with Alba and the
// selector order with Brann, so an unchanged order proves that the rebuild did not happen.
TEST_F(ChampionGridTest, WithoutAnInventoryTheGridStaysAsItWas) {
    setup(ChampionGridType::STORE);
    const auto before = order();
    DataStore::session().clear();
    setup(ChampionGridType::SELECTOR);
    EXPECT_EQ(order(), before);
}

// A known id is sorted to the front and scrolled to. An empty, unknown or absent id falls back to
// the first cell, Brann, which is selected and reported but leaves the scroll position alone.
TEST_F(ChampionGridTest, TheSelectedCellIsSelectedAndScrolledToItsRow) {
    struct Case {
        const char* name;
        std::optional<std::string> selected;
        std::string expectedSelected;
        bool scrolls;
    } cases[] = {
        {.name = "known id", .selected = "c_oren", .expectedSelected = "c_oren", .scrolls = true},
        {.name = "empty id", .selected = "", .expectedSelected = "c_brann", .scrolls = false},
        {.name = "unknown id", .selected = "c_x", .expectedSelected = "c_brann", .scrolls = false},
        {.name = "no id", .selected = std::nullopt, .expectedSelected = "c_brann", .scrolls = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selections.clear();
        // 0.25 is neither end of the range, so a later 1 can only come from scrolling, and a later
        // 0.25 means that nothing scrolled.
        scroll->setVerticalNormalizedPosition(0.25f);
        setup(ChampionGridType::COLLECTIONS, c.selected);
        // Exactly one report is expected from setup, so a cell selected twice fails here as well
        // as a wrong one.
        EXPECT_EQ(selections, std::vector<std::string>{c.expectedSelected});
        ASSERT_TRUE(grid->selectedItem.get());
        EXPECT_EQ(grid->selectedItem->champion()->idString, c.expectedSelected);
        // In a collections grid the selection is shown by tinting the Image on the button's own
        // object, not by the frame.
        EXPECT_EQ(grid->selectedItem->button->gameObject().getComponent<engine::Image>()->color(),
                  ChampionGridItemRefs::kCollectionsSelected);
        // scrollToSelectedItem is a task, so its effect is read only after a frame. Oren is at
        // index 0, giving 1 - 0 / 2 = 1.
        world.engine.step(1.0 / 60);
        // Four cells in three columns: the first row is the top.
        if (c.scrolls)
            EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
        else
            EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    }
}

// Row and row count are rounded in opposite directions: index 7 of 10 in 3 columns is row 7 / 3 =
// 2 of 4, giving 1 - 2 / 4 = 0.5. The last index, 9, is row 3 and gives 0.25, so the result does
// not reach 0. No columns or no cells must yield 1 rather than divide by zero.
TEST_F(ChampionGridTest, RowPositionCountsRowsFromTheTop) {
    struct Case {
        int index, columns, count;
        float expected;
    } cases[] = {
        {.index = 7, .columns = 3, .count = 10, .expected = 0.5f},
        {.index = 0, .columns = 3, .count = 10, .expected = 1.f},
        {.index = 9, .columns = 3, .count = 10, .expected = 0.25f},
        {.index = 2, .columns = 0, .count = 3, .expected = 1.f},
        {.index = 0, .columns = 3, .count = 0, .expected = 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << "/" << c.columns << "/" << c.count);
        EXPECT_FLOAT_EQ(ChampionGrid::rowPosition(c.index, c.columns, c.count), c.expected);
    }
}

// With no owned champions and unowned ones hidden, no cell is left. The requested id must then
// neither reach the callback nor leave a selected item behind.
TEST_F(ChampionGridTest, AnEmptyGridSelectsNothing) {
    inventory()->userChampions.clear();
    setup(ChampionGridType::SELECTOR, "c_oren", true);
    EXPECT_FALSE(grid->isInitialized());
    EXPECT_TRUE(selections.empty());
    EXPECT_FALSE(grid->selectedItem.get());
}

// Ownership is shown differently by type: a store grid colours the frame of owned champions green
// and keeps portraits in colour, while a selector greys the portraits of unowned ones and shows
// names. Sprites and materials are compared by pointer with the fixture's shared ones.
TEST_F(ChampionGridTest, LooksDependOnTheGridType) {
    setup(ChampionGridType::STORE);
    EXPECT_EQ(cell("c_vessa").frame->color(), ChampionGridItemRefs::kOwnedFrame);
    EXPECT_EQ(cell("c_oren").frame->color(), engine::Color::white());
    EXPECT_EQ(cell("c_oren").avatar->material(), nullptr) << "in colour in the store";
    EXPECT_FALSE(cell("c_oren").textName->gameObject().activeSelf());
    EXPECT_EQ(cell("c_alba").frame->sprite(), selectedFrame) << "the first cell is selected";
    EXPECT_EQ(cell("c_oren").frame->sprite(), defaultFrame);

    // Setup replaces the cells, so cell() is called again below instead of keeping references from
    // the store grid.
    setup(ChampionGridType::SELECTOR);
    EXPECT_EQ(cell("c_oren").avatar->material(), grey);
    EXPECT_NE(cell("c_vessa").avatar->material(), grey);
    EXPECT_EQ(cell("c_oren").frame->color(), engine::Color::white()) << "no green outside the store";
    EXPECT_TRUE(cell("c_oren").textName->gameObject().activeSelf());
    EXPECT_EQ(cell("c_oren").textName->text(), "Oren");
    EXPECT_EQ(cell("c_oren").gameObject().name(), "Oren");
}

TEST_F(ChampionGridTest, AClickSelectsReportsAndPlaysTheSound) {
    setup(ChampionGridType::SELECTOR);
    // Setup has already reported Brann, the first cell, and anything recorded up to now is dropped
    // too, so what follows comes from the press alone.
    selections.clear();
    engine::Recorder::current().clear();
    cell("c_alba").button->press();
    EXPECT_EQ(selections, std::vector<std::string>{"c_alba"});
    EXPECT_EQ(cell("c_alba").frame->sprite(), selectedFrame);
    EXPECT_EQ(cell("c_brann").frame->sprite(), defaultFrame) << "the previous one unselected";
    EXPECT_EQ(recordedLines({"sfx"}), std::vector<std::string>{"sfx ui_gen_select:"});
}

// A cell matches when one of its realms equals the name of a toggle that is on. Alba's "Chaos,
// Wild" splits into "Chaos" and " Wild", so she appears under Chaos but is missing from Order or
// Wild. With no toggle on, the filter is lifted.
TEST_F(ChampionGridTest, RealmTogglesShowMatchingCellsClosedUpInListOrder) {
    std::vector<engine::Toggle*> toggles;
    for (const char* realm : {"Order", "Chaos", "Wild"}) {
        // The object name is what the filter compares, so it has to be the realm exactly as the
        // content spells it.
        toggles.push_back(engine::UiFactory::toggle(realm, world.canvas, realm));
        grid->realmFilterToggles.emplace_back(toggles.back());
    }
    setup(ChampionGridType::COLLECTIONS);  // Brann, Vessa, Alba, Oren
    struct Case {
        const char* name;
        std::vector<bool> on;
        std::vector<std::string> expected;
    } cases[] = {
        {.name = "Chaos: the parts are not trimmed, so \" Wild\" is no Wild",
         .on = {false, true, false},
         .expected = {"c_vessa", "c_alba"}},
        {.name = "Order or Wild", .on = {true, false, true}, .expected = {"c_brann", "c_vessa", "c_oren"}},
        {.name = "none on: all back in list order",
         .on = {false, false, false},
         .expected = {"c_brann", "c_vessa", "c_alba", "c_oren"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Toggles are set silently and the filter is run once by hand, so no half-set combination
        // is ever applied.
        for (std::size_t i = 0; i < toggles.size(); ++i)
            toggles[i]->setIsOnWithoutNotify(c.on[i]);
        grid->onRealmFilterSelected();
        EXPECT_EQ(shown(), c.expected);
    }
}

// On mobile the click that follows a shown tip is swallowed once, so the counts go 0 then 1; on
// desktop they go 1 then 2. The second desktop click also shows that clicking the already selected
// cell reports again.
TEST_F(ChampionGridTest, SelectorTipShowsAfterTheDelayAndSwallowsTheNextClickOnMobile) {
    for (const bool isMobile : {false, true}) {
        SCOPED_TRACE(isMobile ? "mobile" : "desktop");
        mobile = isMobile;
        setup(ChampionGridType::SELECTOR);
        selections.clear();
        auto& c = cell("c_alba");
        auto* rollOver = c.gameObject().getComponent<ChampionGridItemRollOver>();
        ASSERT_TRUE(rollOver);
        engine::PointerEventData e;
        rollOver->onPointerEnter(e);
        // 0.7 s is still below kZoomTime (0.75 s); the further 0.1 s passes it.
        advance(0.7);
        EXPECT_FALSE(c.cardZoomDetails->activeSelf());
        advance(0.1);
        EXPECT_TRUE(c.cardZoomDetails->activeSelf());
        c.onClick();
        EXPECT_EQ(selections.size(), isMobile ? 0u : 1u);
        c.onClick();
        EXPECT_EQ(selections.size(), isMobile ? 1u : 2u);
        rollOver->onPointerExit(e);
        EXPECT_FALSE(c.cardZoomDetails->activeSelf());
    }
}

// Positions are centres, in a window spanning -500 to 500 by -300 to 300. A panel 200 wide at x =
// 480 reaches 580, so it moves left by 80 and its left edge ends at 300, which is 800 from the
// window's left edge. The oversized panel gets left edge 0 and its top aligned, so its bottom lies
// at 600 - 800 = -200.
TEST_F(ChampionGridTest, TheTipIsMovedTheLeastThatKeepsItInsideTheWindow) {
    struct Case {
        const char* name;
        engine::Vector2 at, size;  // the panel's centre and size, the window 1000 x 600 at 0
        engine::Vector2 left_bottom;  // the panel's corner afterwards, from the window's
    } cases[] = {
        {.name = "inside: not moved", .at = {0.f, 0.f}, .size = {200.f, 100.f},
         .left_bottom = {400.f, 250.f}},
        {.name = "past the right edge", .at = {480.f, 0.f}, .size = {200.f, 100.f},
         .left_bottom = {800.f, 250.f}},
        {.name = "past the left and the bottom edges", .at = {-520.f, -290.f},
         .size = {200.f, 100.f}, .left_bottom = {0.f, 0.f}},
        {.name = "past the top edge", .at = {0.f, 300.f}, .size = {200.f, 100.f},
         .left_bottom = {400.f, 500.f}},
        {.name = "wider and taller than the window: the left and top edges stay in",
         .at = {300.f, -300.f}, .size = {1200.f, 800.f}, .left_bottom = {0.f, -200.f}},
    };
    auto* window = engine::UiFactory::object("Views", world.canvas, {1000.f, 600.f});
    engine::UiFactory::place(*window, {0.f, 0.f}, {1000.f, 600.f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = engine::UiFactory::object("Tip", window, c.size);
        engine::UiFactory::place(*panel, c.at, c.size);
        ChampionGridItemRollOver::clampInside(*panel, *window->rectTransform());
        engine::Vector3 w[4], p[4];
        window->rectTransform()->getWorldCorners(w);
        // Corner 0 is the bottom left and corner 2 the top right, so their difference gives the
        // panel's width.
        panel->rectTransform()->getWorldCorners(p);
        EXPECT_NEAR(p[0].x - w[0].x, c.left_bottom.x, 0.01f);
        EXPECT_NEAR(p[0].y - w[0].y, c.left_bottom.y, 0.01f);
        EXPECT_NEAR(p[2].x - p[0].x, c.size.x, 0.01f) << "moved, never resized";
        engine::Object::destroy(panel);
    }
}

// The mode must be set before the button component is added, as the test expects the button to
// start at position 1, Ascension. From there a click wraps to 0, Name, and the next returns to 1.
TEST_F(ChampionGridTest, SortButtonCyclesTheGlobalModeAndWraps) {
    ChampionsManager::setSortMode(ChampionsManager::orderBy::Ascension);
    auto* object = engine::UiFactory::object("Sort", world.canvas);
    object->addComponent<engine::Image>();
    object->addComponent<engine::Button>();
    object->addComponent<TooltipCore>();
    auto* sort = object->addComponent<SortChampionsButton>();
    // The index is the button's position: 0 by name, 1 by ascension.
    sort->_sprites = {engine::Sprite::create("by_name", 4, 4),
                      engine::Sprite::create("by_asc", 4, 4)};
    // The sprites were assigned after the component was created, so the current state is applied
    // again to put the matching one on the image.
    sort->setState(sort->_pos);
    EXPECT_EQ(sort->_pos, 1);
    EXPECT_EQ(object->getComponent<engine::Image>()->sprite()->name, "by_asc");
    int clicks = 0;
    sort->setListener([&] { ++clicks; });
    object->getComponent<engine::Button>()->press();
    EXPECT_EQ(ChampionsManager::sortMode(), ChampionsManager::orderBy::Name);
    EXPECT_EQ(object->getComponent<engine::Image>()->sprite()->name, "by_name");
    EXPECT_EQ(object->getComponent<TooltipCore>()->_text, "By name");
    // Calling the handler directly must act like a press, including the listener, which is why two
    // clicks are counted at the end.
    sort->onClick();
    EXPECT_EQ(ChampionsManager::sortMode(), ChampionsManager::orderBy::Ascension);
    EXPECT_EQ(object->getComponent<TooltipCore>()->_text, "By ascension");
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace qm
