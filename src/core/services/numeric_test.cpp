/*
 * Checks clampToInt with ordinary fractions and with NaN, infinity and values beyond the target
 * type.
 */
#include "core/services/numeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace qm {
namespace {

TEST(ClampToInt, TruncatesAndNeverOverflows) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(clampToInt<int>(4.9), 4);
    EXPECT_EQ(clampToInt<int>(-4.9), -4);
    EXPECT_EQ(clampToInt<int>(nan), 0);
    EXPECT_EQ(clampToInt<int>(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(clampToInt<int>(-inf), std::numeric_limits<int>::min());
    // As a double the 64-bit maximum rounds up to 2^63, so the limit is returned directly instead
    // of being cast.
    EXPECT_EQ(clampToInt<std::int64_t>(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clampToInt<std::uint8_t>(-3.0), 0);
}

}  // namespace
}  // namespace qm
