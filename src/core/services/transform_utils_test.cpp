#include "core/services/transform_utils.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace qm {
namespace {

TEST(TransformUtilsArithmeticTest, BesideOffsetAddsHalfSizesAndPadding) {
    struct Case {
        float dirX, dirY, expectedX, expectedY;
    };
    // Source 200 x 60, target 100 x 40, padding 10: 160 apart horizontally, 60 vertically.
    const Case cases[] = {
        {0, 1, 0, 60},     {0, -1, 0, -60}, {-1, 0, -160, 0},    {1, 0, 160, 0},
        {-1, 1, -160, 60}, {1, 1, 160, 60}, {-1, -1, -160, -60}, {1, -1, 160, -60},
    };
    for (const auto& c : cases) {
        const auto o = TransformUtils::besideOffset(200, 60, 100, 40, c.dirX, c.dirY, 10);
        EXPECT_FLOAT_EQ(o.x, c.expectedX) << c.dirX << "," << c.dirY;
        EXPECT_FLOAT_EQ(o.y, c.expectedY) << c.dirX << "," << c.dirY;
    }
}

TEST(TransformUtilsArithmeticTest, ShiftInsideMovesOnlyWhatSticksOut) {
    struct Case {
        float low, high, expected;
    };
    // Room [0, 1000] with padding 20.
    const Case cases[] = {
        {100, 300, 0},       // inside
        {20, 980, 0},        // touching the margins
        {-50, 150, 70},      // out on the low side
        {900, 1100, -120},   // out on the high side
        {-100, 1200, -220},  // larger than the room: ends against the high edge
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TransformUtils::shiftInside(c.low, c.high, 0, 1000, 20), c.expected)
            << c.low << ".." << c.high;
}

TEST(TransformUtilsArithmeticTest, GroupPositionUsesHalfTheBoxFromTheEdge) {
    struct Case {
        float position, boxMin, boxMax, expected;
    };
    // 1920-pixel screen, padding 20: edges at -940 and 940.
    const Case cases[] = {
        {-1000, -50, 150, -840},  // -960 + 20 + 100
        {0, -50, 150, 0},         // inside
        {900, -50, 150, 840},     // 960 - 20 - 100
        {0, -1500, 1500, -560},   // wider than the screen: against the right, 960 - 20 - 1500
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(
            TransformUtils::groupPositionInside(c.position, c.boxMin, c.boxMax, 1920, 20),
            c.expected)
            << c.position;
}

}  // namespace
}  // namespace qm

#include "core/services/pixel_screen_fixture.h"

namespace qm {
namespace {

using engine::RectTransform;
using engine::Vector3;

class TransformUtilsTest : public PixelScreenFixture {};

TEST_F(TransformUtilsTest, PlacesTheTargetBesideTheSourceInEachDirection) {
    using Place = void (*)(const RectTransform&, RectTransform&, float);
    struct Case {
        const char* name;
        Place place;
        float expectedX, expectedY;  // world position of the target
    };
    // Source 200 x 60 at (100, 50); target 100 x 40; padding 10.
    const Case cases[] = {
        {"above", &TransformUtils::placeAbove, 100, 110},
        {"below", &TransformUtils::placeBelow, 100, -10},
        {"left", &TransformUtils::placeLeft, -60, 50},
        {"right", &TransformUtils::placeRight, 260, 50},
        {"above left", &TransformUtils::placeAboveLeft, -60, 110},
        {"above right", &TransformUtils::placeAboveRight, 260, 110},
        {"below left", &TransformUtils::placeBelowLeft, -60, -10},
        {"below right", &TransformUtils::placeBelowRight, 260, -10},
    };
    RectTransform& source = makeRect("Source", 200, 60, 100, 50);
    // The target lives under another parent: placement goes through world space.
    RectTransform& holder = makeRect("Holder", 10, 10, -300, 200);
    RectTransform& target = makeRect("Target", 100, 40, 0, 0, &holder.gameObject());
    for (const auto& c : cases) {
        target.setLocalPosition({0, 0, 5});
        c.place(source, target, 10);
        const Vector3 world = target.position();
        EXPECT_FLOAT_EQ(world.x, c.expectedX) << c.name;
        EXPECT_FLOAT_EQ(world.y, c.expectedY) << c.name;
        EXPECT_FLOAT_EQ(target.localPosition().z, 0) << c.name;
    }
}

TEST_F(TransformUtilsTest, PlacementNearAnEdgeIsPulledBackOnScreen) {
    RectTransform& source = makeRect("Source", 200, 60, 0, 500);
    RectTransform& target = makeRect("Target", 100, 40, 0, 0);
    TransformUtils::placeAbove(source, target, 10);
    // 560 would leave the screen (top at 540): the top edge ends 10 below it.
    EXPECT_FLOAT_EQ(target.position().y, 540 - 10 - 20);
    EXPECT_FLOAT_EQ(target.position().x, 0);
}

TEST_F(TransformUtilsTest, ForceInsideScreenMovesOnlyTheAxesThatStickOut) {
    struct Case {
        float x, y, expectedX, expectedY;
    };
    // Target 100 x 40, padding 20; the visible room is x in [-960, 960], y in [-540, 540].
    const Case cases[] = {
        {0, 0, 0, 0},           {-1000, 0, -890, 0},   // -960 + 20 + 50
        {1000, 100, 890, 100},  {300, 600, 300, 500},  // 540 - 20 - 20
        {300, -530, 300, -500}, {-1000, 600, -890, 500},
        {-890, 500, -890, 500},  // exactly at the margins
    };
    // A canvas scaled so that its space is in pixels while the camera shows 10 world units.
    engine_.mainCamera().setOrthographicSize(5.f);
    RectTransform& canvas = makeRect("Canvas", 1920, 1080, 0, 0);
    canvas.setLocalScale({10.f / 1080.f, 10.f / 1080.f, 1.f});
    RectTransform& target = makeRect("Target", 100, 40, 0, 0, &canvas.gameObject());
    for (const auto& c : cases) {
        target.setLocalPosition({c.x, c.y, 0});
        TransformUtils::forceInsideScreen(target, 20);
        EXPECT_NEAR(target.localPosition().x, c.expectedX, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(target.localPosition().y, c.expectedY, 1e-3) << c.x << "," << c.y;
    }
}

TEST_F(TransformUtilsTest, OnAnOverlayCanvasTheScreenIsItsPixels) {
    // An overlay canvas's world is the screen's pixels, whatever the camera shows: the
    // canvas's centre sits at (960, 540) and the room is x in [0, 1920], y in [0, 1080].
    RectTransform& canvasRect = makeRect("Canvas", 1920, 1080, 960, 540);
    canvasRect.gameObject().addComponent<engine::Canvas>()->renderMode =
        engine::RenderMode::ScreenSpaceOverlay;
    RectTransform& target = makeRect("Target", 100, 40, 1000, -600, &canvasRect.gameObject());
    TransformUtils::forceInsideScreen(target, 20);
    EXPECT_NEAR(target.localPosition().x, 960 - 20 - 50, 1e-3);
    EXPECT_NEAR(target.localPosition().y, -540 + 20 + 20, 1e-3);
}

TEST_F(TransformUtilsTest, ForceInsideScreenCountsPivotAndScale) {
    // Pivot at the bottom-left corner and scale 2: the rectangle spans 200 x 80 up and right of
    // its position.
    RectTransform& target = makeRect("Target", 100, 40, 900, 500);
    target.setPivot({0, 0});
    target.setLocalPosition({900, 500, 0});
    target.setLocalScale({2, 2, 1});
    TransformUtils::forceInsideScreen(target, 10);
    EXPECT_FLOAT_EQ(target.localPosition().x, 960 - 10 - 200);
    EXPECT_FLOAT_EQ(target.localPosition().y, 540 - 10 - 80);
}

TEST_F(TransformUtilsTest, ForceInsideScreenVerticallyLeavesXAlone) {
    RectTransform& target = makeRect("Target", 100, 40, -2000, 700);
    target.setLocalScale({1, 3, 1});  // 120 high
    TransformUtils::ForceInsideScreenVertically(target, 15);
    EXPECT_FLOAT_EQ(target.localPosition().x, -2000);
    EXPECT_FLOAT_EQ(target.localPosition().y, 540 - 15 - 60);
}

TEST_F(TransformUtilsTest, ForceInsideScreenOfAGroupUsesTheBoxAroundTheChildren) {
    RectTransform& target = makeRect("Zoom", 10, 10, -1000, 0);
    RectTransform& left = makeRect("Left", 100, 100, 0, 0, &target.gameObject());
    RectTransform& right = makeRect("Right", 100, 100, 100, 0, &target.gameObject());
    // The two children span x from -50 to 150 around the target's pivot.
    TransformUtils::ForceInsideScreen(target, {&left, &right}, 20);
    EXPECT_FLOAT_EQ(target.localPosition().x, -840);
    EXPECT_FLOAT_EQ(target.localPosition().y, 0);

    target.setLocalPosition({0, 0, 3});
    TransformUtils::ForceInsideScreen(target, {}, 20);
    EXPECT_FLOAT_EQ(target.localPosition().z, 3);  // an empty list changes nothing

    // A child far above the pivot: the box still reaches down to the pivot.
    RectTransform& high = makeRect("High", 100, 100, 0, 600, &target.gameObject());
    TransformUtils::ForceInsideScreen(target, {&high}, 0);
    EXPECT_FLOAT_EQ(target.localPosition().y, 540 - 650.f / 2);
    EXPECT_FLOAT_EQ(target.localPosition().z, 0);
}

TEST_F(TransformUtilsTest, PointTowardsAnglesTheXAxisAtTheTarget) {
    struct Case {
        Vector3 target;
        float expected;
    };
    const Vector3 source{10, 10, 4};
    const Case cases[] = {
        {{20, 10, 0}, 0},   {{20, 20, -7}, 45}, {{10, 30, 0}, 90}, {{0, 20, 0}, 135},
        {{0, 10, 0}, -180}, {{10, 0, 0}, -90},  {{20, 0, 9}, -45}, {{10, 10, 0}, 0},
    };
    RectTransform& arrow = makeRect("Arrow", 10, 10, 5, 5);
    for (const auto& c : cases) {
        arrow.setLocalPosition({5, 5, 8});
        TransformUtils::pointTowards(arrow, source, c.target);
        EXPECT_NEAR(arrow.localRotationZ(), c.expected, 1e-4) << c.target.x << "," << c.target.y;
        EXPECT_FLOAT_EQ(arrow.localPosition().z, 0);
    }
}

TEST_F(TransformUtilsTest, WidthAndFlatDistance) {
    RectTransform& bar = makeRect("Bar", 100, 40, 0, 0);
    TransformUtils::setWidth(bar, 250);
    EXPECT_EQ(bar.sizeDelta(), (engine::Vector2{250, 40}));
    EXPECT_FLOAT_EQ(TransformUtils::distanceIgnoreZ({1, 2, 100}, {4, 6, -50}), 5);
}

}  // namespace
}  // namespace qm
