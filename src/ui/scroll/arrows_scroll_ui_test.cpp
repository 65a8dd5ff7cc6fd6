// Arrow paging over a grid: offsets, eased glides, clicks adding up, arrows shown and the
// scroll-finished listener behind the market hint.
#include "ui/scroll/arrows_scroll_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_world.h"
#include "ui/scroll/scroll_view_builder.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// Drives a real grid in frames of 0.05 s, so the tests count time in steps. Tests call build
// first, since parts is empty until then.
struct ArrowsTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    ArrowGridParts parts;
    int finished = 0;
    bool marketViewed = true;

    ArrowsTest() {
        // The hook captures this fixture, so the destructor has to put the defaults back before
        // the next test.
        UiHooks::current().isHintAlreadyViewed = [this](const std::string& hint) {
            return marketViewed && hint == "market";
        };
    }
    ~ArrowsTest() override { UiHooks::restoreDefaults(); }

    // Cells of 100 in a 400-wide view: 4 per page.
    void build(int columns, ArrowsScrollUI::ScrollBy by = ArrowsScrollUI::ScrollBy::PAGE,
               float cell = 100.f) {
        parts = buildArrowGrid("Arrows", w.canvas, 400.f, {cell, 100.f}, 0.f, columns);
        arrows()._scrollBy = by;
        arrows().setScrollFinishedListener([this] { ++finished; });
        // Runs the first frame, in which the component starts; later step counts follow on from
        // it.
        driver.step();
    }
    ArrowsScrollUI& arrows() { return *parts.arrows; }
    float position() { return parts.scroll->horizontalNormalizedPosition(); }
    bool backShown() { return arrows()._button1->gameObject().activeSelf(); }
    bool forwardShown() { return arrows()._button2->gameObject().activeSelf(); }
    // 0.15 s, enough to pass the arrow check at 0.1 s.
    void settle() { driver.step(3); }
};

// Ten cells of 100 without spacing are 1000 wide, or 2.5 views of 400. Six columns lie beyond the
// first page, hence the sixths.
TEST_F(ArrowsTest, PageAndItemOffsetsOfTenColumnsFourPerPage) {
    build(10);
    EXPECT_EQ(arrows().getCountColumns(), 10);
    EXPECT_EQ(arrows().getItemsPerPage(), 4);
    EXPECT_FLOAT_EQ(arrows().getContentWidthTotal(), 1000.f);
    EXPECT_FLOAT_EQ(arrows().getCountPages(), 2.5f);
    EXPECT_FLOAT_EQ(arrows().getOffsetScrollByPage(), 4.f / 6.f);
    EXPECT_FLOAT_EQ(arrows().getOffseScrollByItem(), 1.f / 6.f);
}

TEST_F(ArrowsTest, ItemsPerPageRoundHalvesToEven) {
    // 400 / 160 = 2.5 -> 2; 400 / 114.2857 = 3.5 -> 4.
    build(10, ArrowsScrollUI::ScrollBy::PAGE, 160.f);
    EXPECT_EQ(arrows().getItemsPerPage(), 2);
    // Changed on the live grid without a frame in between: the count is worked out at each call.
    parts.grid->cellSize.x = 400.f / 3.5f;
    EXPECT_EQ(arrows().getItemsPerPage(), 4);
}

TEST_F(ArrowsTest, ArrowsAreFirstCheckedAfterATenthOfASecond) {
    build(10);
    EXPECT_FALSE(forwardShown());
    EXPECT_FALSE(backShown());
    driver.step(2);
    EXPECT_TRUE(forwardShown()) << "0.15 s in";
    EXPECT_FALSE(backShown()) << "at the start";
}

TEST_F(ArrowsTest, ForwardGlidesAPageInAnEasedTenthOverTheOffset) {
    build(10);
    settle();
    arrows().onClickButton2();
    EXPECT_TRUE(arrows().scrolling());
    EXPECT_FLOAT_EQ(arrows().targetPosition(), 4.f / 6.f);
    // 0.1 / (4/6) = 0.15 s, easeInOutQuad at 1/3, 2/3 and 1: 2/9, 7/9 and 1 of 2/3.
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        driver.step();
        seen.push_back(position());
    }
    // Eased values are fractions of the 2/3 target: about 0.148 after one frame and 0.519 after
    // two.
    EXPECT_NEAR(seen[0], 2.f / 9.f * 4.f / 6.f, 1e-4f);
    EXPECT_NEAR(seen[1], 7.f / 9.f * 4.f / 6.f, 1e-4f);
    EXPECT_NEAR(seen[2], 4.f / 6.f, 1e-4f);
    EXPECT_FALSE(arrows().scrolling());
    EXPECT_TRUE(backShown());
    EXPECT_TRUE(forwardShown());

    // 2/3 + 2/3 would be 4/3. The clamped glide still takes 0.15 s, as its time comes from the
    // offset, so three frames finish it.
    arrows().onClickButton2();
    EXPECT_FLOAT_EQ(arrows().targetPosition(), 1.f) << "clamped";
    driver.step(3);
    EXPECT_NEAR(position(), 1.f, 1e-5f);
    EXPECT_FALSE(forwardShown());
    EXPECT_TRUE(backShown());

    // Back a whole page from 1 lands at 1/3, not on the 2/3 where the first glide stopped: pages
    // are steps from the current position, not fixed stops.
    arrows().onClickButton1();
    driver.step(3);
    EXPECT_NEAR(position(), 1.f - 4.f / 6.f, 1e-4f);
}

TEST_F(ArrowsTest, ItemStepsAreASixthAndTakeSixTenths) {
    build(10, ArrowsScrollUI::ScrollBy::ITEM);
    settle();
    arrows().onClickButton2();
    // A column takes 0.1 / (1/6) = 0.6 s, which is 12 frames; 11 leave the glide just short of its
    // end.
    driver.step(11);
    EXPECT_TRUE(arrows().scrolling()) << "0.55 s of 0.6";
    driver.step();
    EXPECT_FALSE(arrows().scrolling());
    EXPECT_NEAR(position(), 1.f / 6.f, 1e-4f);
}

TEST_F(ArrowsTest, AClickDuringAGlideAddsToItsTarget) {
    build(10, ArrowsScrollUI::ScrollBy::ITEM);
    settle();
    arrows().onClickButton2();
    // 0.1 s into a 0.6 s glide the view has moved only about 0.009. Adding a sixth to that would
    // give about 0.176 instead of 2/6.
    driver.step(2);
    arrows().onClickButton2();
    EXPECT_FLOAT_EQ(arrows().targetPosition(), 2.f / 6.f) << "not the current position plus one";
    // The second glide has the same offset, so it takes 0.6 s again although its distance is
    // longer.
    driver.step(12);
    EXPECT_NEAR(position(), 2.f / 6.f, 1e-4f);
}

TEST_F(ArrowsTest, ANearlyFullPositionCountsAsTheEnd) {
    build(10);
    settle();
    struct Case {
        const char* name;
        float position;
        bool forward;
        bool back;
    };
    // The tolerance is 0.00001: 0.999995 is 0.000005 from the end and counts as there, while
    // 0.9999 is 0.0001 away and does not.
    for (const Case& c : {
             Case{.name = "0.999995 is the end", .position = 0.999995f, .forward = false, .back = true},
             Case{.name = "0.9999 is not", .position = 0.9999f, .forward = true, .back = true},
             Case{.name = "0.000005 is the start", .position = 0.000005f, .forward = true, .back = false},
         }) {
        SCOPED_TRACE(c.name);
        parts.scroll->setHorizontalNormalizedPosition(c.position);
        // Called directly, so the result doesn't depend on the scroll view reporting the change.
        arrows().updateShowArrows();
        EXPECT_EQ(forwardShown(), c.forward);
        EXPECT_EQ(backShown(), c.back);
    }
}

TEST_F(ArrowsTest, NothingToScrollShowsNoArrowsAndDoesNotGlide) {
    struct Case {
        const char* name;
        int columns;
        float cell;
    };
    // The cases reach a zero offset by different ways. Four columns leave a range of 0, no columns
    // a range of -4, and 400 / 900 = 0.44 rounds to 0 cells per page.
    for (const Case& c : {
             Case{.name = "the columns fit one page", .columns = 4, .cell = 100.f},
             Case{.name = "no columns", .columns = 0, .cell = 100.f},
             Case{.name = "cells too wide for one per page", .columns = 6, .cell = 900.f},
         }) {
        SCOPED_TRACE(c.name);
        build(c.columns, ArrowsScrollUI::ScrollBy::PAGE, c.cell);
        settle();
        EXPECT_FALSE(forwardShown());
        EXPECT_FALSE(backShown());
        // Clicks the hidden arrow's handler directly, to show that scrollToOffset itself refuses a
        // zero offset.
        arrows().onClickButton2();
        EXPECT_FALSE(arrows().scrolling());
        // Removes this case's object before the next build replaces parts.
        engine::Object::destroy(&arrows().gameObject());
        driver.step();
    }
}

TEST_F(ArrowsTest, TheFinishedListenerRunsAfterTheStartAndEachGlide) {
    // Started in the first frame; 0.05 s frames do not add up to 0.3 exactly, so the listener
    // is looked for between 0.25 and 0.35 s.
    build(10);
    driver.step(5);
    EXPECT_EQ(finished, 0) << "0.25 s after the start";
    driver.step(2);
    EXPECT_EQ(finished, 1) << "by 0.35 s after the start";
    arrows().onClickButton2();
    // Three frames finish the 0.15 s page glide; the listener's 0.3 s delay runs from there, not
    // from the click.
    driver.step(3);
    EXPECT_FALSE(arrows().scrolling());
    driver.step(5);
    EXPECT_EQ(finished, 1) << "0.25 s after the glide";
    driver.step(2);
    EXPECT_EQ(finished, 2) << "by 0.35 s after the glide";
    // A further second without a click: each glide calls the listener once, with no repeat.
    driver.step(20);
    EXPECT_EQ(finished, 2);
}

TEST_F(ArrowsTest, BeforeTheMarketHintTheListenerNeverRuns) {
    marketViewed = false;
    build(10);
    arrows().onClickButton2();
    // Two seconds cover both the delay after the start and the 0.15 s glide with its own delay, so
    // neither run can be missed.
    driver.step(40);
    EXPECT_EQ(finished, 0);
}

TEST_F(ArrowsTest, TheHintIsReadFromTheUsersTutorialRecord) {
    // Drops the fixture's hook, so the default one answers and marketViewed plays no part here.
    UiHooks::restoreDefaults();
    // The session store outlives the test, so the guard clears it on leaving the scope, however
    // the test ends.
    struct Clear {
        ~Clear() { DataStore::session().clear(); }
    } clear;
    build(10);
    // Half a second passes the 0.3 s delay after the start, so a count of 0 means the hint held
    // the listener back, not the clock.
    driver.step(10);
    EXPECT_EQ(finished, 0) << "no tutorial record";
    auto record = std::make_shared<UserTutorialProgression>();
    record->hints = std::vector<std::string>{"deck", "market"};
    DataStore::session().UpdateOrAddData(record);
    // The hint is read again when the glide completes, so a record added after the start counts.
    // The glide's 0.15 s and the 0.3 s delay fit in the ten frames.
    arrows().onClickButton2();
    driver.step(10);
    EXPECT_EQ(finished, 1) << "the record lists the market hint";
    // Edits the stored record through the shared pointer, with no second UpdateOrAddData; the
    // unchanged count below shows that the new list is the one read.
    record->hints = std::vector<std::string>{"deck"};
    arrows().onClickButton1();
    driver.step(10);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace qm
