// The zoomable map: pinch, wheel and double-tap zoom within their range, the scale following,
// panning blocked through a pinch, and the pivot moved without moving the map on screen.
#include "ui/scroll/pinchable_scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/transform.h"
#include "engine/ui/ui_test_world.h"
#include "ui/scroll/scroll_view_builder.h"

namespace qm {
namespace {

using engine::Vector2;

// A view of 800 x 600 over content of 1600 x 1200, driven in frames of 0.05 s. The members depend
// on their order: the driver and the map need the world, and `content` is taken from the map. One
// frame runs before each test body.
struct MapTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    PinchableScrollRect* map = buildPinchMap("View", w.canvas, {800.f, 600.f}, {1600.f, 1200.f});
    engine::RectTransform& content = *map->content->rectTransform();

    MapTest() { driver.step(); }
    // The shown scale, which may lag behind map->currentZoom().
    float scale() const { return content.localScale().x; }
    // Lets the shown scale catch up with the wanted zoom.
    void settle() { driver.step(40); }
    // Drag events are built by hand so that tests can call the handlers directly; the distance
    // between `at` and `pressedAt` is the drag.
    engine::PointerEventData pointer(Vector2 at, Vector2 pressedAt) {
        engine::PointerEventData e;
        e.position = at;
        e.pressPosition = pressedAt;
        return e;
    }
};

TEST(MapSetup, SwitchesMultiTouchOn) {
    engine::testing::UiWorld w;
    // Switched off first, so that only building the map can have switched it on. The test makes
    // its own world because the fixture would have built a map already.
    engine::Input::setMultiTouchEnabled(false);
    buildPinchMap("View", w.canvas, {800.f, 600.f}, {1600.f, 1200.f});
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

TEST_F(MapTest, TheWheelZoomsOnlyOverTheViewWithinTheRange) {
    driver.moveTo({50.f, 50.f});
    driver.wheel(1.f);
    EXPECT_FLOAT_EQ(map->currentZoom(), 0.662f) << "the pointer is not over the view";
    driver.moveTo({960.f, 540.f});
    // The wheel call runs a frame itself, so the zoom can be checked straight away.
    driver.wheel(1.f);
    EXPECT_FLOAT_EQ(map->currentZoom(), 0.662f * 1.1f) << "one notch is an axis of 0.1";
    // An axis of 4 asks for 0.7282 x 5 = 3.641, far above the top.
    driver.wheel(40.f);
    EXPECT_FLOAT_EQ(map->currentZoom(), 1.5f);
    driver.wheel(-9.f);
    EXPECT_FLOAT_EQ(map->currentZoom(), 0.662f) << "1.5 x 0.1 stops at the bottom";
    // Leaving the view fires onPointerExit, which must switch the wheel off again after it has
    // worked.
    driver.moveTo({50.f, 50.f});
    driver.wheel(5.f);
    EXPECT_FLOAT_EQ(map->currentZoom(), 0.662f);
}

TEST_F(MapTest, TheShownScaleFollowsByTenTimesTheFrameTime) {
    engine::PointerEventData e;
    // Switches the wheel on directly, so this test does not rest on hover detection.
    map->onPointerEnter(e);
    driver.moveTo({960.f, 540.f});
    // 0.662 x (1 + a) = 1.1.
    driver.wheel((1.1f / 0.662f - 1.f) * 10.f);
    EXPECT_NEAR(map->currentZoom(), 1.1f, 1e-5f);
    // Each frame covers 0.05 x 10 = 0.5 of what is left: 0.662 + 0.438 / 2 = 0.881, then 0.881 +
    // 0.219 / 2 = 0.9905.
    EXPECT_NEAR(scale(), 0.881f, 1e-4f) << "half the way with dt 0.05";
    driver.step();
    EXPECT_NEAR(scale(), 0.9905f, 1e-4f);
    settle();
    // The tolerance is just above the 0.001 at which scaleStep stops following; the scale is not
    // snapped to the zoom.
    EXPECT_NEAR(scale(), 1.1f, 0.0011f);
}

TEST_F(MapTest, APinchScalesByTheFingersAndStaysInRange) {
    driver.touchDown(0, {860.f, 540.f});
    // The pinch starts 200 apart, and each later zoom is 0.662 times the new distance over 200.
    driver.touchDown(1, {1060.f, 540.f});
    EXPECT_TRUE(map->isPinching());
    EXPECT_FLOAT_EQ(map->currentZoom(), 0.662f);
    driver.touchMove(1, {1260.f, 540.f});
    EXPECT_NEAR(map->currentZoom(), 1.324f, 1e-4f) << "twice the distance";
    // 1040 / 200 = 5.2 would give about 3.44, so the top holds.
    driver.touchMove(1, {1900.f, 540.f});
    EXPECT_FLOAT_EQ(map->currentZoom(), 1.5f);
    // 10 / 200 = 0.05 would give about 0.033, so the bottom holds. The hard stop at the top just
    // before leaves no trace, since the ratio is taken from the start.
    driver.touchMove(1, {870.f, 540.f});
    EXPECT_FLOAT_EQ(map->currentZoom(), 0.662f);
    driver.touchUp(1);
    driver.touchUp(0);
    driver.step();
    EXPECT_FALSE(map->isPinching());
}

TEST_F(MapTest, PanningIsIgnoredFromAPinchUntilNoFingerTouches) {
    driver.touchDown(0, {860.f, 540.f});
    driver.touchDown(1, {1060.f, 540.f});
    // Going from two fingers to one ends the pinch but must not hand the map to the remaining
    // finger.
    driver.touchUp(1);
    driver.step();
    EXPECT_FALSE(map->isPinching());
    EXPECT_TRUE(map->panBlocked()) << "one finger still down";
    const Vector2 before = content.anchoredPosition();
    auto e = pointer({700.f, 300.f}, {860.f, 540.f});
    map->onBeginDrag(e);
    map->onDrag(e);
    map->onEndDrag(e);
    EXPECT_EQ(content.anchoredPosition(), before);
    driver.touchUp(0);
    // The block is lifted by an update that sees no touches; the same event then moves the map,
    // which shows that the drag itself was a valid one.
    driver.step();
    EXPECT_FALSE(map->panBlocked());
    map->onBeginDrag(e);
    map->onDrag(e);
    map->onEndDrag(e);
    EXPECT_NE(content.anchoredPosition(), before) << "free again";
}

TEST_F(MapTest, ADoubleTapTogglesBetweenFullyInAndFullyOut) {
    struct Case {
        const char* name;
        float from;
        float to;
    };
    for (const Case& c : {
             Case{.name = "near the top zooms out", .from = 1.45f, .to = 0.662f},
             Case{.name = "further away zooms in", .from = 1.3f, .to = 1.5f},
             Case{.name = "from the bottom zooms in", .from = 0.662f, .to = 1.5f},
         }) {
        SCOPED_TRACE(c.name);
        // setOnPos writes zoom and scale at once, so each case starts from its own value whatever
        // the last one left.
        map->setOnPos({960.f, 540.f}, c.from);
        EXPECT_FLOAT_EQ(scale(), c.from);
        // onDoubleTap takes its point from the mouse position.
        driver.moveTo({900.f, 500.f});
        map->onDoubleTap();
        EXPECT_TRUE(map->animatingZoom());
        EXPECT_FLOAT_EQ(map->currentZoom(), c.to);
        driver.step(10);
        EXPECT_TRUE(map->animatingZoom()) << "half of the second";
        // 22 frames of 0.05 s make 1.1 s, which leaves room for the end-of-frame wait before the
        // one-second tween.
        driver.step(12);
        EXPECT_FALSE(map->animatingZoom());
        EXPECT_NEAR(scale(), c.to, 1e-4f);
    }
}

TEST_F(MapTest, NothingMovesTheMapDuringAnAnimatedZoom) {
    map->zoomTo({960.f, 540.f}, 1.2f, 1.f);
    // 0.1 s in, well inside the one-second zoom.
    driver.step(2);
    auto e = pointer({600.f, 300.f}, {960.f, 540.f});
    map->onBeginDrag(e);
    EXPECT_FALSE(map->isDragging());
    driver.touchDown(0, {860.f, 540.f});
    driver.touchDown(1, {1060.f, 540.f});
    EXPECT_FALSE(map->isPinching()) << "gestures wait for the animation";
    // The fingers are lifted before the animation ends, so no pinch can begin once gestures count
    // again.
    driver.touchUp(0);
    driver.touchUp(1);
    driver.step(20);
    EXPECT_FALSE(map->animatingZoom());
    map->onBeginDrag(e);
    EXPECT_TRUE(map->isDragging());
}

TEST_F(MapTest, ThePivotMovesUnderThePointWithoutMovingTheMap) {
    // At a scale other than 1 the corners would shift if setPivotAt left the scale out of its
    // correction.
    map->setOnPos({960.f, 540.f}, 1.2f);
    engine::Vector3 before[4], after[4];
    content.getWorldCorners(before);
    map->setPivotAt({700.f, 400.f});
    content.getWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after[i].x, before[i].x, 1e-2f);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-2f);
    }
    // An object's position is that of its pivot, so it must now equal the screen point.
    const engine::Vector3 pivot = content.position();
    EXPECT_NEAR(pivot.x, 700.f, 1e-2f);
    EXPECT_NEAR(pivot.y, 400.f, 1e-2f);
    // toContentLocal refuses the NaN point, and setPivotAt returns before touching the pivot.
    map->setPivotAt({NAN, NAN});
    EXPECT_NEAR(content.position().x, 700.f, 1e-2f) << "no point: left alone";
}

TEST_F(MapTest, AZoomBringsItsPointToTheMiddleOfTheView) {
    engine::Vector3 view[4];
    map->gameObject().rectTransform()->getWorldCorners(view);
    const engine::Vector3 middle = (view[0] + view[2]) * 0.5f;
    // The content point under `at` now, and where it is drawn after `zoom`. Local points are
    // taken from the rectangle's corner: the zoom moves the pivot they are measured from.
    auto landing = [&](Vector2 at, auto zoom) {
        Vector2 local;
        EXPECT_TRUE(engine::RectTransformUtility::screenPointToLocalPointInRectangle(
            content, at, nullptr, local));
        const engine::Rect before = content.rect();
        zoom(at);
        const engine::Rect after = content.rect();
        // local - before is the distance from the rectangle's corner, and adding `after` measures
        // it from the new pivot. With width 1600 and the pivot going from 0.5 to 0.625, local.x
        // 200 becomes 200 + 800 - 1000 = 0, the pivot itself.
        return content.transformPoint(
            {local.x - before.x + after.x, local.y - before.y + after.y, 0.f});
    };
    const engine::Vector3 jumped =
        landing({middle.x - 200.f, middle.y + 100.f}, [&](Vector2 at) { map->setOnPos(at, 1.2f); });
    EXPECT_NEAR(jumped.x, middle.x, 0.5f);
    EXPECT_NEAR(jumped.y, middle.y, 0.5f);
    const engine::Vector3 moved = landing({middle.x + 150.f, middle.y - 80.f}, [&](Vector2 at) {
        map->zoomTo(at, 0.9f, 0.5f);
        // 1.5 s of frames, well past the half-second zoom.
        driver.step(30);
    });
    EXPECT_NEAR(moved.x, middle.x, 0.5f);
    EXPECT_NEAR(moved.y, middle.y, 0.5f);
}

}  // namespace
}  // namespace qm
