#include "core/services/uid_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qm {
namespace {

TEST(UIDGeneratorTest, FirstIdOfAProcessIsOne) {
    // The "threadsafe" style runs the statement in a freshly started copy of this program, so
    // no other test can have drawn ids before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(UIDGenerator::getID() == "1" && UIDGenerator::getID() == "2" ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

TEST(UIDGeneratorTest, CountsUpAndRestartsAfterReset) {
    UIDGenerator::reset();
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(UIDGenerator::getID(), std::to_string(i));
    UIDGenerator::reset();
    EXPECT_EQ(UIDGenerator::getID(), "1");
}

}  // namespace
}  // namespace qm
