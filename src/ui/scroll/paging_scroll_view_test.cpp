// Paging: pages laid side by side at the viewport's size, the index kept in range, the change
// event, snapping after drags and flicks, removal and a viewport that changes width.
#include "ui/scroll/paging_scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_world.h"

namespace qm {
namespace {

// A view 400 px wide with frames of 1/30 s; the drag speeds in the tests follow from both numbers.
struct PagingTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 1.0 / 30.0};
    engine::ScrollRect* scroll = nullptr;
    PagingScrollView* paging = nullptr;
    std::vector<int> changes;

    PagingTest() {
        // 400 x 300 in the screen's centre: x 760 .. 1160.
        scroll = engine::UiFactory::scrollView("Pages", w.canvas, {400.f, 300.f});
        engine::UiFactory::place(scroll->gameObject(), {0.f, 0.f}, {400.f, 300.f});
        paging = scroll->gameObject().addComponent<PagingScrollView>();
        // Listens before any page exists, so `changes` holds every event from the start.
        paging->onPageChanged.addListener([this](int i) { changes.push_back(i); });
    }
    void addPages(int n) {
        for (int i = 0; i < n; ++i) {
            // Each image starts out on the canvas, so ending up under the content is the work of
            // addPage().
            auto* page = engine::UiFactory::image("Page" + std::to_string(i), w.canvas);
            paging->addPage(page->gameObject());
        }
        driver.step();
    }
    // Reads 0 on the first page and 400 less for each page after it.
    float contentX() { return scroll->content->rectTransform()->anchoredPosition().x; }
};

TEST_F(PagingTest, PagesSitSideBySideAtTheViewportsSize) {
    addPages(3);
    ASSERT_EQ(paging->pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* page = paging->page(i);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->parent(), scroll->content.get());
        EXPECT_FLOAT_EQ(page->rectTransform()->rect().width, 400.f);
        EXPECT_FLOAT_EQ(page->rectTransform()->rect().height, 300.f);
        // The position is that of the page's centre: half a page, then one full page more for each
        // index.
        EXPECT_FLOAT_EQ(page->rectTransform()->anchoredPosition().x, 200.f + 400.f * i);
    }
    EXPECT_FLOAT_EQ(scroll->content->rectTransform()->rect().width, 1200.f);
    EXPECT_EQ(paging->page(3), nullptr);
    EXPECT_EQ(paging->page(-1), nullptr);
}

// The cases build on each other: the index goes 0, 1, 1, 2, 0, and asking for the page already
// shown adds no event.
TEST_F(PagingTest, GoingToAPageClampsAndAnnouncesOnlyChanges) {
    addPages(3);
    struct Case {
        const char* name;
        int asked, expected;
    };
    const Case cases[] = {
        {"second page", 1, 1}, {"same again", 1, 1}, {"past the end", 9, 2},
        {"before the start", -4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paging->goToPage(c.asked);
        driver.step();
        EXPECT_EQ(paging->currentPage(), c.expected);
        EXPECT_FLOAT_EQ(contentX(), -400.f * c.expected);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    // From page 0, two steps forward and one back end on page 1.
    paging->nextPage();
    paging->nextPage();
    paging->previousPage();
    EXPECT_EQ(paging->currentPage(), 1);
}

// Each drag starts from the page the previous one left, so the order of the cases matters.
TEST_F(PagingTest, ADragSnapsToTheNearestPageAndAFlickMovesOne) {
    addPages(3);
    struct Case {
        const char* name;
        float from, to;
        int steps, expected;
    };
    const Case cases[] = {
        // 250 px of 400 to the left, slowly: past half a page, so the next one.
        {"most of a page", 1100.f, 850.f, 25, 1},
        // 100 px back, slowly: the same page.
        {"a little way back", 900.f, 1000.f, 25, 1},
        // 120 px in three frames: 1200 px/s, a flick back though the page is nearer.
        {"a quick flick back", 900.f, 1020.f, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first drag covers 250 px in 25 frames, about 300 px/s and so below the flick limit
        // of 400; its offset of 250 / 400 rounds to page 1. The last starts on page 1 and ends at
        // offset 280, which still rounds to 1, but at 1200 px/s to the right the flick takes it to
        // page 0.
        driver.drag({c.from, 540.f}, {c.to, 540.f}, c.steps);
        driver.step(2);
        EXPECT_EQ(paging->currentPage(), c.expected);
        EXPECT_FLOAT_EQ(contentX(), -400.f * c.expected);
    }
    // The slow drag back ended on the page it began on and so left no entry.
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PagingTest, RemovingHandsThePagesBackAndRestartsAtTheFirst) {
    addPages(2);
    // Moves off the first page, so that the removal has an index to reset and an event to fire.
    paging->goToPage(1);
    const auto removed = paging->removeAllPages();
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0]->name(), "Page0");
    EXPECT_EQ(removed[0]->parent(), nullptr);
    EXPECT_EQ(paging->pageCount(), 0);
    EXPECT_EQ(paging->currentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    paging->goToPage(3);
    EXPECT_EQ(paging->currentPage(), 0) << "no pages: the index stays 0";
    // The view has let go of these objects without destroying them, which leaves that to the test.
    for (auto* g : removed)
        engine::Object::destroy(g);
}

TEST_F(PagingTest, AWiderViewportRelaysThePagesAndKeepsThePage) {
    addPages(2);
    paging->goToPage(1);
    scroll->gameObject().rectTransform()->setSizeDelta({600.f, 300.f});
    // The new width is noticed in lateUpdate(), so nothing is laid out again before a frame has
    // run.
    driver.step();
    EXPECT_FLOAT_EQ(paging->page(1)->rectTransform()->rect().width, 600.f);
    // Page 1 is now centred at 600 x 1.5 = 900, and the content has to stand at -600 to show it.
    EXPECT_FLOAT_EQ(paging->page(1)->rectTransform()->anchoredPosition().x, 900.f);
    EXPECT_FLOAT_EQ(contentX(), -600.f);
}

}  // namespace
}  // namespace qm
