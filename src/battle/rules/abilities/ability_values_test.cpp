/*
 * Checks the rounding of ability values and the four list formulas at their edge inputs: halves,
 * tiny positives, NaN, overflow, and empty or missing lists.
 */
#include "battle/rules/abilities/ability_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log_capture.h"

namespace qm {
namespace {

// 2.5 and 3.5 go to the even neighbours 2 and 4, but 0.5 gives 1 because a positive value is
// lifted off 0; -0.5 is not. Values outside 32 bits stop at the nearer limit, and NaN gives 0.
TEST(AbilityValues, RoundValueHalvesToEvenAndKeepsPositivesAboveZero) {
    const struct {
        float in;
        std::int32_t out;
    } cases[] = {{2.5f, 2},
                 {3.5f, 4},
                 {-2.5f, -2},
                 {0.5f, 1},
                 {-0.3f, 0},
                 {0.2f, 1},
                 {-0.5f, 0},
                 {1.49f, 1},
                 {-1.5f, -2},
                 {7.0f, 7},
                 {1e20f, std::numeric_limits<std::int32_t>::max()},
                 {-1e20f, std::numeric_limits<std::int32_t>::min()},
                 {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AbilityValues::roundValue(c.in), c.out) << c.in;
}

TEST(Formulas, CombineInListOrder) {
    const std::vector<std::int32_t> values{4, 5, 0};
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::SUM).Calculate(&values), 9);
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::AVERAGE).Calculate(&values), 3);
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::MIN).Calculate(&values), 0);
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::MAX).Calculate(&values), 5);
    const std::vector<std::int32_t> oneTwo{1, 2}, negative{-3, 0}, empty;
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::AVERAGE).Calculate(&oneTwo), 1);
    // -3 / 2 is -1.5 and truncates to -1; rounding down would give -2.
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::AVERAGE).Calculate(&negative), -1);
    for (auto op : {FormulaOperation::SUM, FormulaOperation::AVERAGE, FormulaOperation::MIN,
                    FormulaOperation::MAX}) {
        EXPECT_EQ(FormulaFactory::GetFormula(op).Calculate(&empty), 0);
        EXPECT_EQ(FormulaFactory::GetFormula(op).Calculate(nullptr), 0);
    }
}

TEST(Formulas, SumWrapsAsThirtyTwoBitsAndAverageDoesNot) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::int32_t> big{max, max};
    // Twice 2147483647 is 4294967294, which reads as -2 in 32 bits; the 64-bit sum halves back to
    // the maximum.
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::SUM).Calculate(&big), -2);
    EXPECT_EQ(FormulaFactory::GetFormula(FormulaOperation::AVERAGE).Calculate(&big), max);
}

TEST(Formulas, UnknownOperationFallsBackToTheAverage) {
    engine::LogCapture log;
    const Formula& f = FormulaFactory::GetFormula(static_cast<FormulaOperation>(9));
    // Equal addresses show that the fallback is the shared average itself. This second lookup must
    // log nothing, or the size check below fails.
    EXPECT_EQ(&f, &FormulaFactory::GetFormula(FormulaOperation::AVERAGE));
    EXPECT_TRUE(log.contains("FormulaFactory"));
    EXPECT_TRUE(
        log.contains("Wrong formula type received! Warning: using average formula as default."));
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace qm
