/*
 * Compares RandomUtils with the engine's own generator, seeded explicitly so that the draws can be
 * repeated.
 */
#include "core/services/random_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"

namespace qm {
namespace {

TEST(RandomUtilsTest, DrawsFromTheEnginesGlobalSource) {
    engine::Engine engine;
    engine::Random::seed(1234);
    std::vector<int> ours;
    for (int i = 0; i < 50; ++i)
        ours.push_back(RandomUtils::Range(-3, 4));
    // The same seed restarts the sequence, so an extra or missing draw in RandomUtils would shift
    // the comparison.
    engine::Random::seed(1234);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(engine::Random::range(-3, 4), ours[static_cast<std::size_t>(i)]);

    for (int v : ours) {
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
}

TEST(RandomUtilsTest, DoubleRangeNarrowsTheBoundsToFloat) {
    engine::Engine engine;
    engine::Random::seed(99);
    EXPECT_EQ(RandomUtils::Range(0.1, 0.1), static_cast<double>(0.1f));
    for (int i = 0; i < 100; ++i) {
        // Both bounds are exact in single precision, so narrowing cannot move them.
        const double v = RandomUtils::Range(0.25, 0.75);
        EXPECT_GE(v, 0.25);
        EXPECT_LE(v, 0.75);
        EXPECT_EQ(v, static_cast<double>(static_cast<float>(v)));
    }
}

}  // namespace
}  // namespace qm
