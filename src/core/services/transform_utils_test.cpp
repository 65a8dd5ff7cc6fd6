#include "core/services/transform_utils.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(TransformUtilsArithmeticTest, BesideOffsetAddsHalfSizesAndPadding) {
    struct Case {
        float dirX, dirY, expectedX, expectedY;
    };
    // Source 200 x 60, target 100 x 40, padding 10: 160 apart horizontally, 60 vertically.
    const Case cases[] = {
        {0, 1, 0, 60},     {0, -1, 0, -60},   {-1, 0, -160, 0},  {1, 0, 160, 0},
        {-1, 1, -160, 60}, {1, 1, 160, 60},   {-1, -1, -160, -60}, {1, -1, 160, -60},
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
        {100, 300, 0},     // inside
        {20, 980, 0},      // touching the margins
        {-50, 150, 70},    // out on the low side
        {900, 1100, -120}, // out on the high side
        {-100, 1200, -220}, // larger than the room: ends against the high edge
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
        EXPECT_FLOAT_EQ(TransformUtils::groupPositionInside(c.position, c.boxMin, c.boxMax, 1920, 20),
                        c.expected)
            << c.position;
}

}  // namespace
}  // namespace qm
