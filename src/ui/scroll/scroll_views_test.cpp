// The small scroll-view companions: the slider coupling, scrolling a chosen entry into view,
// the focusing list and the grid spacing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_world.h"
#include "ui/scroll/grid_scroll_extension.h"
#include "ui/scroll/scroll_controller.h"
#include "ui/scroll/scroll_rect_extended.h"
#include "ui/scroll/scroll_rect_select.h"
#include "ui/scroll/scroll_rect_slider_ui.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::UiFactory;

// A content 600 wide in a viewport 200 wide leaves 400 pixels of travel for the normalized
// position. Each driver step is a frame of 0.05 s, which the tests count against the 0.1 s pause.
struct SliderCouplingTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    engine::ScrollRect* scroll = UiFactory::scrollView("List", w.canvas, {200.f, 200.f});
    engine::Slider* slider = UiFactory::slider("Bar", w.canvas);
    ScrollRectSliderUI* coupling = nullptr;

    SliderCouplingTest() {
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->inertia = false;
        auto& content = *scroll->content->rectTransform();
        content.setAnchorMin({0.f, 0.f});
        content.setAnchorMax({0.f, 1.f});
        content.setPivot({0.f, 0.5f});
        content.setSizeDelta({600.f, 0.f});
        coupling = GameObject::create("Coupling")->addComponent<ScrollRectSliderUI>();
        coupling->scrollRect = scroll;
        coupling->slider = slider;
        coupling->_mode = ScrollRectSliderUI::Mode::Horizontal;
        // The first frame runs the coupling's start, which wires the listeners; the fields must be
        // set before it.
        driver.step();
    }
    float position() { return scroll->horizontalNormalizedPosition(); }
};

// The slider's move reaches the view at once, without a frame. One step later only 0.05 s of the
// 0.1 s pause has passed, so the view's move to 0.7 leaves the slider at 0.4; three more steps
// bring the total to 0.2 s and the next move is heard.
TEST_F(SliderCouplingTest, TheSliderMovesTheViewWhichDoesNotFeedBackForATenth) {
    slider->setValue(0.4f);
    EXPECT_NEAR(position(), 0.4f, 1e-5f);
    scroll->setHorizontalNormalizedPosition(0.7f);
    driver.step();
    EXPECT_FLOAT_EQ(slider->value(), 0.4f) << "0.05 s after the slider's move";
    driver.step(3);
    scroll->setHorizontalNormalizedPosition(0.2f);
    driver.step();
    EXPECT_NEAR(slider->value(), 0.2f, 1e-5f) << "listening again";
}

TEST_F(SliderCouplingTest, TheViewMovesTheSliderWithoutAnEcho) {
    scroll->setHorizontalNormalizedPosition(0.6f);
    driver.step();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    // Had the slider's change come back, the view would stop being heard for 0.1 s.
    scroll->setHorizontalNormalizedPosition(0.3f);
    driver.step();
    EXPECT_NEAR(slider->value(), 0.3f, 1e-5f);
    // No step follows this call, so it passes only if the slider's listener is back on by the end
    // of the previous frame.
    slider->setValue(0.9f);
    EXPECT_NEAR(position(), 0.9f, 1e-5f) << "the slider is heard again after the frame";
}

// The cases run on the same objects in turn, so each also checks that the state left by the one
// before is undone: the bar hidden by the second case must return in the third.
TEST_F(SliderCouplingTest, TheSliderShowsOnlyWhenTheContentExceedsTheViewport) {
    struct Case {
        const char* name;
        int diffToRemove = 0;
        bool hideBar = false;
        bool withHandle = false;
        bool slider = false;
        bool handle = false;
    };
    // The handle is a separate object on the canvas, not a child of the slider, so hiding one does
    // not hide the other through the hierarchy.
    GameObject* handle = UiFactory::object("Handle", w.canvas);
    // The viewport is 200 wide, the content 600: 400 more.
    for (const Case& c : {
             Case{.name = "more than the margin", .diffToRemove = 350, .slider = true},
             Case{.name = "within the margin", .diffToRemove = 400, .slider = false},
             Case{.name = "a handle hides, the bar stays", .diffToRemove = 400, .hideBar = false,
                  .withHandle = true, .slider = true, .handle = false},
             Case{.name = "a handle and its bar hide", .diffToRemove = 400, .hideBar = true,
                  .withHandle = true, .slider = false, .handle = false},
             Case{.name = "a handle shows", .diffToRemove = 0, .hideBar = true, .withHandle = true,
                  .slider = true, .handle = true},
         }) {
        SCOPED_TRACE(c.name);
        coupling->diffToRemove = c.diffToRemove;
        coupling->_hideBar = c.hideBar;
        coupling->_handle = c.withHandle ? handle : nullptr;
        // The visibility is applied during a frame, so the new settings need one step before they
        // show.
        driver.step();
        // The comparison is strict: an excess of 400 with a margin of 400 already counts as
        // fitting.
        EXPECT_EQ(coupling->toShowSlider(), c.diffToRemove < 400);
        EXPECT_EQ(slider->gameObject().activeSelf(), c.slider);
        // Without a handle the case has no expectation for it, and the object keeps the state it
        // had.
        if (c.withHandle) {
            EXPECT_EQ(handle->activeSelf(), c.handle);
        }
    }
}

struct SelectTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    engine::ScrollRect* scroll = UiFactory::scrollView("List", w.canvas, {200.f, 200.f});
    ScrollRectSelect* select = nullptr;
    std::vector<GameObject*> entries;

    // Eight rows of 100 make the content 800 high in a viewport of 200. The entries have no layout
    // group, so they are not spread out; the expected positions follow from index and count alone.
    void build(int n, float rowHeight = 100.f) {
        for (int i = 0; i < n; ++i)
            entries.push_back(UiFactory::object("Entry " + std::to_string(i), scroll->content.get()));
        scroll->content->rectTransform()->setSizeDelta({0.f, rowHeight * static_cast<float>(n)});
        select = scroll->gameObject().addComponent<ScrollRectSelect>();
        driver.step();
    }
};

// Position 1 is the top and 0 the bottom. In a list, entry 5 of 8 is at 1 - 5/8 = 0.375, taken
// down to a multiple of the 0.1 step. In a grid, index and count are first divided by the cells
// per row: 5 / 2.5 = 2 and 10 / 2.5 = 4 give 1 - 2/4 = 0.5. No entries or a row of zero has no
// position, rather than a division by zero.
TEST(ScrollRectSelectPosition, RowsOfAGridAndStepsOfAList) {
    struct Case {
        const char* name;
        int index = 0;
        int count = 0;
        std::optional<float> perRow{};
        std::optional<float> expected{};
    };
    for (const Case& c : {
             Case{.name = "list of 8, entry 5: 0.375 down to 0.3", .index = 5, .count = 8, .expected = 0.3f},
             Case{.name = "list of 8, entry 0", .index = 0, .count = 8, .expected = 1.f},
             Case{.name = "grid of 4 a row, entry 9: row 2 of 5", .index = 9, .count = 20, .perRow = 4.f, .expected = 0.6f},
             Case{.name = "grid of 2.5 a row, entry 5: row 2 of 4", .index = 5, .count = 10, .perRow = 2.5f, .expected = 0.5f},
             Case{.name = "no entries", .index = 0, .count = 0},
             Case{.name = "a grid row of no width", .index = 1, .count = 4, .perRow = 0.f},
         }) {
        SCOPED_TRACE(c.name);
        const auto got = ScrollRectSelect::positionFor(c.index, c.count, c.perRow, 0.1f);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-5f);
        }
    }
}

// Selecting only notes the request; the view still stands at the top until the frame ends. The
// result is that of the list case above, 0.375 taken down to 0.3.
TEST_F(SelectTest, AChosenEntryScrollsIntoViewAtTheEndOfTheFrame) {
    build(8);
    select->selectItem(entries[5]);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-5f) << "not yet";
    driver.step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.3f, 1e-4f);
}

TEST_F(SelectTest, AGridScrollsByRows) {
    // Starts the component on an empty list, so the grid and its cells added afterwards have to be
    // found when an entry is selected, not at start.
    build(0);
    auto* grid = scroll->content->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {40.f, 40.f};
    grid->spacing = {10.f, 10.f};
    for (int i = 0; i < 20; ++i)
        entries.push_back(UiFactory::object("Cell " + std::to_string(i), scroll->content.get()));
    scroll->content->rectTransform()->setSizeDelta({0.f, 500.f});
    // Entry 9 is in row 2 with 4 cells a row, and 20 cells make 5 rows: 1 - 2/5 = 0.6.
    select->selectItem(entries[9]);
    driver.step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.6f, 1e-4f) << "200 / 50 = 4 a row";
}

// A selection made while the list is inactive is dropped, not kept for later: after reactivation
// two frames pass and the view is still at the top.
TEST_F(SelectTest, AnInactiveListDoesNotScroll) {
    build(8);
    scroll->gameObject().setActive(false);
    select->selectItem(entries[5]);
    scroll->gameObject().setActive(true);
    driver.step(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-5f);
}

struct ControllerTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    engine::ScrollRect* scroll = UiFactory::scrollView("List", w.canvas, {200.f, 100.f});
    GameObject* highlight = UiFactory::object("Glow", w.canvas, {10.f, 10.f});
    ScrollController* controller = nullptr;
    std::vector<ScrollProxy*> proxies;

    // Takes no step, so a test can still change the scene before the controller's first frame. The
    // content is 1200 wide in a view of 200, which makes a position step of 0.15 a move of 150
    // pixels.
    void build(int n) {
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->inertia = false;
        auto& content = *scroll->content->rectTransform();
        content.setAnchorMin({0.f, 0.f});
        content.setAnchorMax({0.f, 1.f});
        content.setPivot({0.f, 0.5f});
        content.setSizeDelta({200.f + 1000.f, 0.f});
        for (int i = 0; i < n; ++i) {
            GameObject* entry = UiFactory::object("Entry " + std::to_string(i), scroll->content.get());
            // The highlight is expected two levels below the entry, inside this child, which is
            // why the tests read the parent's parent.
            UiFactory::object("Frame", entry);
            proxies.push_back(entry->addComponent<ScrollProxy>());
        }
        // A position other than zero shows that the highlight's copy keeps its template's offset
        // after moving to another entry.
        highlight->transform().setLocalPosition({3.f, 4.f, 0.f});
        controller = scroll->gameObject().addComponent<ScrollController>();
        controller->ScrollObject = scroll;
        controller->HighlightTemplate = highlight;
    }
    float position() { return scroll->horizontalNormalizedPosition(); }
};

// The first frame numbers the proxies and puts the highlight on entry 0. Focusing moves the
// highlight at once, while the view follows in steps.
TEST_F(ControllerTest, FocusStepsEveryPeriodByAtMostTheStep) {
    build(6);
    driver.step();
    EXPECT_EQ(proxies[3]->itemIndex, 3);
    ASSERT_NE(controller->effectInstance(), nullptr);
    EXPECT_EQ(controller->effectInstance()->parent()->parent()->name(), "Entry 0");
    controller->FocusOnItem(4);
    EXPECT_NEAR(position(), 0.15f, 1e-4f) << "the first step at once";
    EXPECT_EQ(controller->effectInstance()->parent()->parent()->name(), "Entry 4");
    EXPECT_FLOAT_EQ(controller->effectInstance()->transform().localPosition().x, 3.f);
    // 4 / 5 = 0.8: 0.15, 0.3, 0.45, 0.6, 0.75, then 0.8 and done; a step every 0.15 s, that is
    // every third 0.05 s frame (a fourth when the summed frame times fall just short).
    std::vector<float> seen{position()};
    int frames = 0;
    // The five moves after the first take at most 4 frames each, 20 in all; the limit of 40 ends
    // the loop if focusing never finishes.
    for (int i = 0; i < 40 && controller->focusing(); ++i) {
        driver.step();
        ++frames;
        if (position() != seen.back()) {
            EXPECT_GE(frames, 3) << "after " << seen.back();
            EXPECT_LE(frames, 4) << "after " << seen.back();
            seen.push_back(position());
            frames = 0;
        }
    }
    // The last move is 0.05 instead of 0.15, so the view stops on its target without overshooting.
    const std::vector<float> expected{0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.8f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
    // Six frames are 0.3 s, two further periods, in which a step still pending would show.
    driver.step(6);
    EXPECT_FALSE(controller->focusing());
    EXPECT_FLOAT_EQ(position(), 0.8f);
}

// With six entries the valid indices are 0 to 5, so -1 and 6 lie just outside. The ten frames
// before let any focusing from the start finish, so that focusing() reports on these calls alone.
TEST_F(ControllerTest, AnIndexOutsideTheListChangesNothing) {
    build(6);
    driver.step(10);
    for (int index : {-1, 6}) {
        SCOPED_TRACE(index);
        controller->FocusOnItem(index);
        EXPECT_EQ(controller->CurrentItem, 0);
        EXPECT_FALSE(controller->focusing());
    }
    proxies[2]->OnSelected();
    EXPECT_EQ(controller->CurrentItem, 2) << "a proxy hands on its selection";
}

TEST_F(ControllerTest, AListOfOneAimsAtZero) {
    build(1);
    scroll->setHorizontalNormalizedPosition(0.5f);
    driver.step(20);
    EXPECT_FLOAT_EQ(position(), 0.f);
    EXPECT_FALSE(controller->focusing());
}

// Whole cells are counted first and the rest is shared between the gaps: 1390 holds six cells of
// 200, leaving 190 for five gaps, 38 each, or 30 when capped. A single cell has no gap and a zero
// width no count, so both give no value.
TEST(GridScrollExtension, SpacingSpreadsTheCellsOverTheWidth) {
    struct Case {
        const char* name;
        float width = 0, cell = 0, minSpace = 0, maxSpace = 0;
        std::optional<float> expected{};
    };
    for (const Case& c : {
             Case{.name = "five fit exactly", .width = 1000, .cell = 200, .minSpace = 0, .maxSpace = 100, .expected = 0.f},
             Case{.name = "100 over four gaps", .width = 1100, .cell = 200, .minSpace = 0, .maxSpace = 100, .expected = 25.f},
             Case{.name = "capped at the maximum", .width = 1390, .cell = 200, .minSpace = 0, .maxSpace = 30, .expected = 30.f},
             Case{.name = "no cap without a maximum", .width = 1390, .cell = 200, .minSpace = 0, .maxSpace = 0, .expected = 38.f},
             Case{.name = "one cell fits", .width = 300, .cell = 200, .minSpace = 0, .maxSpace = 100},
             Case{.name = "no cell width", .width = 300, .cell = 0, .minSpace = 0, .maxSpace = 100},
         }) {
        SCOPED_TRACE(c.name);
        const auto got = GridScrollExtension::spacingFor(c.width, c.cell, c.minSpace, c.maxSpace);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.expected);
        }
    }
}

TEST(GridScrollExtension, TheGridTakesTheSpacingAndCountsWhatFits) {
    engine::testing::UiWorld w;
    GameObject* go = UiFactory::object("Grid", w.canvas, {1100.f, 300.f});
    auto* grid = go->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {200.f, 200.f};
    // Two different spacings show that the horizontal one is replaced and the vertical one left
    // alone.
    grid->spacing = {7.f, 9.f};
    GridScrollExtension::updateGridSpaces(*grid, 0.f, 100.f);
    EXPECT_FLOAT_EQ(grid->spacing.x, 25.f);
    EXPECT_FLOAT_EQ(grid->spacing.y, 9.f);
    EXPECT_EQ(GridScrollExtension::getAmountFitOnWidth(*grid), 4) << "1100 / 225";
    // With cell and spacing both zero there is nothing to divide by: the spacing stays as it was
    // and the count is 0.
    grid->cellSize = {0.f, 0.f};
    grid->spacing = {0.f, 0.f};
    GridScrollExtension::updateGridSpaces(*grid, 0.f, 100.f);
    EXPECT_FLOAT_EQ(grid->spacing.x, 0.f);
    EXPECT_EQ(GridScrollExtension::getAmountFitOnWidth(*grid), 0);
}

TEST(ScrollRectExtended, DraggingMovesNothing) {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    GameObject* view = UiFactory::object("View", w.canvas, {200.f, 200.f});
    GameObject* content = UiFactory::object("Content", view, {200.f, 600.f});
    auto* scroll = view->addComponent<ScrollRectExtended>();
    scroll->content = content;
    driver.step();
    const auto before = content->rectTransform()->anchoredPosition();
    driver.drag({960.f, 500.f}, {960.f, 620.f});
    EXPECT_EQ(content->rectTransform()->anchoredPosition(), before);
    // Proves that the content had room to move, 600 high in a view of 200, so the drag above was
    // ignored rather than blocked by the limits.
    scroll->setVerticalNormalizedPosition(0.f);
    EXPECT_NE(content->rectTransform()->anchoredPosition(), before) << "code still moves it";
}

}  // namespace
}  // namespace qm
