/*
 * Checks the easing formulas at hand-computed points, then sweeps the whole enumeration for end
 * values and names. The sweep catches a curve that was added without a formula of its own name or
 * a table entry.
 */
#include "engine/anim/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm::engine::anim {
namespace {

TEST(Easing, KnownPoints) {
    struct Case {
        const char* name;
        EaseType type;
        double t;
        double expected;
    };
    // Expected values are written as the arithmetic behind them where a decimal would be rounded.
    // The last two cases cover the clamping, not a curve.
    const Case cases[] = {
        {.name = "linear is the identity", .type = EaseType::linear, .t = 0.3, .expected = 0.3},
        // 1 - 2^(-10 x 0.5)
        {.name = "easeOutExpo at half time",
         .type = EaseType::easeOutExpo,
         .t = 0.5,
         .expected = 1.0 - std::pow(2.0, -5.0)},
        {.name = "easeOutExpo stops short of 1",
         .type = EaseType::easeOutExpo,
         .t = 1.0,
         .expected = 1.0 - std::pow(2.0, -10.0)},
        // 2 x 0.25²
        {.name = "easeInOutQuad at a quarter",
         .type = EaseType::easeInOutQuad,
         .t = 0.25,
         .expected = 0.125},
        {.name = "easeInOutQuad is symmetric",
         .type = EaseType::easeInOutQuad,
         .t = 0.75,
         .expected = 0.875},
        {.name = "easeInQuad squares", .type = EaseType::easeInQuad, .t = 0.5, .expected = 0.25},
        {.name = "easeOutQuad mirrors it",
         .type = EaseType::easeOutQuad,
         .t = 0.5,
         .expected = 0.75},
        {.name = "easeInCubic cubes", .type = EaseType::easeInCubic, .t = 0.5, .expected = 0.125},
        {.name = "easeInOutSine passes the middle",
         .type = EaseType::easeInOutSine,
         .t = 0.5,
         .expected = 0.5},
        // 1 - sqrt(1 - 0.25)
        {.name = "easeInCirc",
         .type = EaseType::easeInCirc,
         .t = 0.5,
         .expected = 1.0 - std::sqrt(0.75)},
        {.name = "easeOutBounce first arc",
         .type = EaseType::easeOutBounce,
         .t = 0.2,
         .expected = 7.5625 * 0.04},
        {.name = "easeInBack dips below 0 first",
         .type = EaseType::easeInBack,
         .t = 0.2,
         .expected = 0.04 * (2.70158 * 0.2 - 1.70158)},
        {.name = "time past the end clamps",
         .type = EaseType::easeInQuad,
         .t = 3.0,
         .expected = 1.0},
        {.name = "NaN time counts as 0",
         .type = EaseType::easeOutQuad,
         .t = std::nan(""),
         .expected = 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance absorbs rounding in pow, sin and sqrt, which need not give the exact last
        // digit.
        EXPECT_NEAR(ease(c.type, c.t), c.expected, 1e-12);
    }
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasItsName) {
    // Counts on the enumerators running from 0 without gaps and on easeInOutElastic being the
    // last; a curve added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(EaseType::easeInOutElastic); ++i) {
        const auto type = static_cast<EaseType>(i);
        const std::string name(easeTypeName(type));
        SCOPED_TRACE(name);
        EXPECT_NEAR(ease(type, 0.0), 0.0, 1e-9);
        // 1 - 2^-10 is 0.9990234, within the tolerance of the shortened number here.
        EXPECT_NEAR(ease(type, 1.0), type == EaseType::easeOutExpo ? 0.999023 : 1.0, 1e-6);
        // Stops the test on a missing name, because the next line dereferences the optional.
        ASSERT_TRUE(easeTypeFromName(name).has_value());
        // A type missing from the name table would be called "linear" and come back as
        // EaseType::linear, so it fails here.
        EXPECT_EQ(*easeTypeFromName(name), type);
    }
}

TEST(Easing, NamesIgnoreCaseAndUnknownNamesAreNone) {
    EXPECT_EQ(easeTypeFromName("EASEOUTQUAD"), EaseType::easeOutQuad);
    EXPECT_EQ(easeTypeFromName("easeinoutsine"), EaseType::easeInOutSine);
    EXPECT_FALSE(easeTypeFromName("easeOutWobble").has_value());
    EXPECT_FALSE(easeTypeFromName("").has_value());
}

}  // namespace
}  // namespace qm::engine::anim
