/*
 * Pins the results of the integer helpers, including crossed bounds, values on a bound and equal
 * operands.
 */
#include "core/services/math_utils.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(MathUtilsTest, ClampTestsLowerBoundFirst) {
    struct Case {
        int val, min, max, expected;
    };
    // For 5 with min 10 and max 0 both tests would match: 5 < 10 returns 10 first, while the
    // opposite order would give 0.
    const Case cases[] = {
        {5, 10, 0, 10},  // crossed bounds: the lower one wins
        {-3, 0, 50, 0}, {60, 0, 50, 50}, {25, 0, 50, 25}, {0, 0, 50, 0}, {50, 0, 50, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::Clamp(c.val, c.min, c.max), c.expected)
            << c.val << " in [" << c.min << ", " << c.max << "]";
}

TEST(MathUtilsTest, MinAndMax) {
    EXPECT_EQ(MathUtils::Min(3, -4), -4);
    EXPECT_EQ(MathUtils::Min(-4, 3), -4);
    EXPECT_EQ(MathUtils::Max(3, -4), 3);
    EXPECT_EQ(MathUtils::Max(-4, 3), 3);
    EXPECT_EQ(MathUtils::Max(7, 7), 7);
}

}  // namespace
}  // namespace qm
