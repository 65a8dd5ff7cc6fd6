// Swipes, double taps, pinch reports and panel dragging, from touches fed to the engine.
#include "ui/scroll/gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/ui_test_world.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// Writes down each reported direction in order, so a test can check both what was reported and how
// often.
class RecordingSwipe : public SwipeDetector {
  public:
    std::vector<std::string> seen;

  protected:
    void onSwipeUp() override { seen.push_back("up"); }
    void onSwipeDown() override { seen.push_back("down"); }
    void onSwipeLeft() override { seen.push_back("left"); }
    void onSwipeRight() override { seen.push_back("right"); }
};

// Sets only the finger, position and phase, which are all that SwipeDetector could need; the other
// fields keep their defaults.
Touch touch(int finger, Vector2 position, TouchPhase phase) {
    Touch t;
    t.fingerId = finger;
    t.position = position;
    t.phase = phase;
    return t;
}

// Runs a real UI world in frames of 0.05 s, with one recording detector in it.
struct GestureTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    RecordingSwipe* swipe = engine::GameObject::create("Swipe")->addComponent<RecordingSwipe>();
    // A test may replace getTouches with a lambda that refers to its own local list. The defaults
    // must come back before the next test, or the hook would read a list that is gone.
    ~GestureTest() override { UiHooks::restoreDefaults(); }

    // Presses finger 0 and moves it in equal parts, leaving it down so that the caller decides
    // when to lift. With 4 steps, 100 px up passes through 25, 50 and 75, so the swipe is reported
    // on the third move and the fourth finds the detector blocked.
    void stroke(Vector2 from, Vector2 by, int steps = 4) {
        driver.touchDown(0, from);
        for (int i = 1; i <= steps; ++i)
            driver.touchMove(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    }
};

// The diagonal cases show that the longer axis wins, and (60, 60) stays below 70 on both axes.
TEST_F(GestureTest, OneSwipePerTouchAlongItsMainAxis) {
    struct Case {
        const char* name;
        Vector2 by;
        std::vector<std::string> expected;
    };
    for (const Case& c : {
             Case{.name = "100 up and 50 right is up", .by = {50.f, 100.f}, .expected = {"up"}},
             Case{.name = "down", .by = {0.f, -100.f}, .expected = {"down"}},
             Case{.name = "left", .by = {-120.f, 30.f}, .expected = {"left"}},
             Case{.name = "right", .by = {90.f, 0.f}, .expected = {"right"}},
             Case{.name = "60 px is too short", .by = {60.f, 60.f}, .expected = {}},
         }) {
        SCOPED_TRACE(c.name);
        swipe->seen.clear();
        stroke({500.f, 500.f}, c.by);
        // Checked before the finger lifts: the moves alone must have produced the report.
        EXPECT_EQ(swipe->seen, c.expected);
        driver.touchUp(0);
        // Gives the clearing task its fixed step; otherwise the next case would start blocked.
        driver.step(2);
    }
}

TEST_F(GestureTest, NothingMoreUntilTheFingerLiftsAndOneFixedStepPasses) {
    stroke({500.f, 500.f}, {0.f, 100.f});
    // This move and the next are each far longer than 70 px, so only the swiped_ flag can keep
    // them from being reported.
    driver.touchMove(0, {500.f, 800.f});
    driver.touchMove(0, {900.f, 800.f});
    EXPECT_EQ(swipe->seen, std::vector<std::string>{"up"});
    EXPECT_TRUE(swipe->swiped());
    // The release runs checkSwipe() once more, still blocked, and only then starts the task that
    // clears the flag.
    driver.touchUp(0);
    EXPECT_TRUE(swipe->swiped()) << "the frame that saw it end";
    driver.step();
    EXPECT_FALSE(swipe->swiped()) << "one fixed step later";
    stroke({500.f, 500.f}, {-100.f, 0.f});
    EXPECT_EQ(swipe->seen, (std::vector<std::string>{"up", "left"}));
}

TEST_F(GestureTest, OnlyTheFirstBeginningMovingOrEndingTouchOfAFrameCounts) {
    std::vector<Touch> touches;
    // The hook hands out the same list every frame until the test changes it, so a phase repeats
    // for as many frames as are stepped.
    UiHooks::current().getTouches = [&touches] { return touches; };
    touches = {touch(0, {0.f, 0.f}, TouchPhase::Began)};
    driver.step();
    // The stationary finger is passed over although it comes first in the list. Finger 0 then ends
    // the loop with its move of 200 px.
    touches = {touch(3, {0.f, 0.f}, TouchPhase::Stationary),
               touch(0, {0.f, 200.f}, TouchPhase::Moved),
               touch(1, {-400.f, 0.f}, TouchPhase::Moved)};
    driver.step();
    EXPECT_EQ(swipe->seen, std::vector<std::string>{"up"}) << "finger 1 was not looked at";
    touches = {touch(0, {0.f, 200.f}, TouchPhase::Ended)};
    // The repeated Ended touch adds no swipe: the start already sits at (0, 200), so the distance
    // is 0.
    driver.step(2);
    swipe->detectSwipeOnlyAfterRelease = true;
    swipe->seen.clear();
    touches = {touch(0, {0.f, 0.f}, TouchPhase::Began)};
    // Repeating Began merely sets the start point again, while the extra frames let the pending
    // clearing tasks finish.
    driver.step(3);
    touches = {touch(0, {300.f, 0.f}, TouchPhase::Moved)};
    driver.step();
    EXPECT_TRUE(swipe->seen.empty()) << "moves are skipped when only releases count";
    // The release carries its own position, so the 300 px are measured here even though the move
    // before it was skipped.
    touches = {touch(0, {300.f, 0.f}, TouchPhase::Ended)};
    driver.step();
    EXPECT_EQ(swipe->seen, std::vector<std::string>{"right"});
}

// One frame can hold several endings while update() handles just one of them. That one must be
// enough to leave the detector ready for a new stroke.
TEST_F(GestureTest, FingersAddedAndLiftedInOneFrameLeaveItUsable) {
    driver.touchDown(0, {100.f, 100.f});
    driver.touchDown(1, {300.f, 300.f});
    // Goes to the pointer directly, not through the driver, so that both endings fall into the
    // same frame.
    w.engine.pointer().touchUp(0);
    w.engine.pointer().touchCancel(1);
    driver.step(3);
    stroke({500.f, 500.f}, {0.f, -150.f});
    // Looks at the last report only, since the test is about the new stroke and not about what the
    // two fingers did before.
    EXPECT_EQ(swipe->seen.back(), "down");
}

TEST_F(GestureTest, DisabledSwipesReportNothing) {
    swipe->_enableSwipe = false;
    stroke({500.f, 500.f}, {0.f, 300.f});
    EXPECT_TRUE(swipe->seen.empty());
    driver.touchUp(0);
    driver.step();
    swipe->_enableSwipe = true;
    driver.touchDown(0, {500.f, 500.f});
    // Set after the press: the start point is already recorded, and the coming move is blocked by
    // the flag alone.
    swipe->setSwiping();
    driver.touchMove(0, {500.f, 100.f});
    EXPECT_TRUE(swipe->seen.empty()) << "blocked by setSwiping";
    // A blocked move still updates fingerDown and leaves the start where it was, so the distance
    // reads |100 - 500| = 400.
    EXPECT_FLOAT_EQ(swipe->verticalMove(), 400.f);
    EXPECT_FLOAT_EQ(swipe->horizontalValMove(), 0.f);
}

// Calls the handlers directly, so just the clock and the number of touches decide the outcome.
// Each frame lasts 0.1 s, which makes 8 steps 0.8 s.
struct DoubleTapTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.1};
    DoubleTap* tap = engine::GameObject::create("Tap")->addComponent<DoubleTap>();
    engine::PointerEventData e;
    int fired = 0;
    DoubleTapTest() {
        tap->_action.addListener([this] { ++fired; });
        // Moves the clock away from 0 first, because a tap stamped 0 would count as no tap at all.
        driver.step(5);
    }
};

TEST_F(DoubleTapTest, TapsCloserThanASecondFire) {
    tap->onPointerClick(e);
    driver.step(8);
    tap->onPointerClick(e);
    EXPECT_EQ(fired, 1) << "0.8 s apart";
    EXPECT_FLOAT_EQ(tap->timeLastTap(), 0.f) << "the record is cleared";
}

// A late second tap is not lost: it replaces the old time stamp and can pair with the third.
TEST_F(DoubleTapTest, TapsFurtherApartOnlyRecordTheSecond) {
    tap->onPointerClick(e);
    driver.step(12);
    tap->onPointerClick(e);
    EXPECT_EQ(fired, 0) << "1.2 s apart";
    driver.step(5);
    tap->onPointerClick(e);
    EXPECT_EQ(fired, 1) << "0.5 s after the recorded second tap";
}

TEST_F(DoubleTapTest, ADragOrASecondFingerInBetweenCancels) {
    tap->onPointerClick(e);
    driver.step(3);
    tap->onBeginDrag(e);
    // Comes right after the drag cleared the record, so it counts as a first tap and is recorded.
    // The two-finger click below then has something to clear.
    tap->onPointerClick(e);
    EXPECT_EQ(fired, 0);

    driver.step(3);
    driver.touchDown(0, {10.f, 10.f});
    driver.touchDown(1, {50.f, 50.f});
    tap->onPointerClick(e);
    EXPECT_EQ(fired, 0) << "two fingers clear the record";
    driver.touchUp(1);
    driver.touchUp(0);
    driver.step();
    // Without the clearing by two fingers, this click would pair with the tap recorded after the
    // drag.
    tap->onPointerClick(e);
    EXPECT_EQ(fired, 0) << "a new first tap";
}

TEST_F(GestureTest, APinchReportsHalfTheChangeOfDistance) {
    auto* pinch = engine::GameObject::create("Pinch")->addComponent<PinchZoom>();
    std::vector<float> reports;
    pinch->_onZoom = [&reports](float v) { reports.push_back(v); };
    driver.touchDown(0, {100.f, 500.f});
    driver.touchDown(1, {300.f, 500.f});
    // Drops whatever was reported while the second finger landed.
    reports.clear();
    driver.touchMove(1, {340.f, 500.f});
    ASSERT_FALSE(reports.empty());
    EXPECT_FLOAT_EQ(reports.back(), -20.f) << "(200 - 240) x 0.5: apart";
    // Finger 0 goes to x 200 while finger 1 stays at 340, so the distance falls from 240 to 140.
    driver.touchMove(0, {200.f, 500.f});
    EXPECT_FLOAT_EQ(reports.back(), 50.f) << "(240 - 140) x 0.5: together";
    driver.touchUp(1);
    // Emptied after the lift, so that only frames with one finger left are judged.
    reports.clear();
    driver.step(2);
    EXPECT_TRUE(reports.empty()) << "one finger";
}

// With a threshold of 10 the squared limit is 100: (6, 7) gives 85 and falls short, (6, 8) gives
// exactly 100 and counts. Without the threshold even a distance of 0 starts a drag.
TEST(DragHorizontal, ShouldStartDragPastTheThreshold) {
    struct Case {
        const char* name;
        Vector2 current;
        bool useThreshold;
        bool expected;
    };
    for (const Case& c : {
             Case{.name = "no threshold", .current = {0.f, 0.f}, .useThreshold = false, .expected = true},
             Case{.name = "short of it", .current = {6.f, 7.f}, .useThreshold = true, .expected = false},
             Case{.name = "exactly on it", .current = {6.f, 8.f}, .useThreshold = true, .expected = true},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragHorizontal::ShouldStartDrag({0.f, 0.f}, c.current, 10.f, c.useThreshold),
                  c.expected);
    }
    engine::LogCapture log;
    engine::PointerEventData e;
    DragHorizontal().onPointerDown(e);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].line, "");
}

TEST_F(GestureTest, APanelFollowsThePointerAndKnowsWhetherItIsOnScreen) {
    engine::Image* panel = w.box("Panel", {400.f, 300.f}, {200.f, 100.f});
    // The handler sits on the canvas, not on the panel: what moves is the object in _dragPanel,
    // whichever object receives the events.
    auto* drag = w.canvas->addComponent<DragPanel>();
    drag->_dragPanel = &panel->gameObject();
    engine::PointerEventData e;
    e.position = {900.f, 700.f};
    drag->onBeginDrag(e);
    EXPECT_FLOAT_EQ(panel->rectTransform().position().x, 900.f);
    EXPECT_FLOAT_EQ(panel->rectTransform().position().y, 700.f);
    EXPECT_TRUE(DragPanel::IsRectTransformInsideSreen(panel->rectTransform()));
    e.position = {1880.f, 700.f};
    drag->onDrag(e);
    // A single corner past the edge is enough for false; the panel need not be off the screen
    // entirely.
    EXPECT_FALSE(DragPanel::IsRectTransformInsideSreen(panel->rectTransform()))
        << "the right half is off the 1920-wide screen";
}

}  // namespace
}  // namespace qm
