/*
 * Checks how a progress value is placed among level thresholds, both right after construction and
 * after changes. One table runs its rows through the getters for the current segment; two smaller
 * tests cover updates and the lookup by level.
 */
#include "core/content/progress_level_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(ProgressLevelData, LevelsAndSegmentsAtThresholds) {
    struct Case {
        std::string name;
        std::vector<int> levels;
        float progress;
        int index, level, levelTo, from, to;
        bool onMax;
    };
    // The index is the raw position, starting at -1, while level and levelTo are the numbers shown
    // to the user. For 0, 10, 20 and a progress of 10 the index is 1, so the level is 2 and the
    // next 3; at 25 both stop at the count of 3.
    const Case cases[] = {
        {.name = "inside the first segment counts the first threshold as reached",
         .levels = {0, 10, 20}, .progress = 5, .index = 0, .level = 1, .levelTo = 2, .from = 0,
         .to = 10, .onMax = false},
        {.name = "below the first threshold nothing is reached",
         .levels = {10, 20}, .progress = 5, .index = -1, .level = 0, .levelTo = 1, .from = 0,
         .to = 10, .onMax = false},
        {.name = "an exact threshold counts as reached",
         .levels = {0, 10, 20}, .progress = 10, .index = 1, .level = 2, .levelTo = 3, .from = 10,
         .to = 20, .onMax = false},
        {.name = "past the last threshold the segment is the last one, of length 0",
         .levels = {0, 10, 20}, .progress = 25, .index = 2, .level = 3, .levelTo = 3, .from = 20,
         .to = 20, .onMax = true},
        {.name = "no thresholds: nothing to reach",
         .levels = {}, .progress = 7, .index = -1, .level = 0, .levelTo = 0, .from = 0, .to = 0,
         .onMax = true},
        {.name = "an unsorted list stops at the first threshold above the progress",
         .levels = {0, 30, 10}, .progress = 15, .index = 0, .level = 1, .levelTo = 2, .from = 0,
         .to = 30, .onMax = false},
        {.name = "negative progress stays below the first threshold",
         .levels = {0, 10}, .progress = -4, .index = -1, .level = 0, .levelTo = 1, .from = 0,
         .to = 0, .onMax = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressLevelData data(c.levels, c.progress);
        EXPECT_EQ(data.currentLevelIndex(), c.index);
        // Asking for the same progress must agree with the index kept at construction.
        EXPECT_EQ(data.getLevel(c.progress), c.index);
        EXPECT_EQ(data.getLevel(), c.level);
        EXPECT_EQ(data.getLevelTo(), c.levelTo);
        EXPECT_EQ(data.getMaxLevel(), static_cast<int>(c.levels.size()));
        EXPECT_EQ(data.getProgressFrom(), c.from);
        EXPECT_EQ(data.getProgressTo(), c.to);
        EXPECT_EQ(data.getProgressForLevel(), c.to - c.from);
        // The section is not clamped to the segment: 25 gives 5 past the last threshold, and -4
        // stays -4.
        EXPECT_FLOAT_EQ(data.getProgressSection(), c.progress - static_cast<float>(c.from));
        EXPECT_EQ(data.isOnMaxLevel(), c.onMax);
    }
}

TEST(ProgressLevelData, ChangingTheProgressRecomputesTheLevel) {
    ProgressLevelData data({0, 10, 20}, 5);
    // 5 + 5 lands exactly on the threshold 10, which counts as reached. Further down -1 + 100
    // gives 99, since a negative progress is kept and not raised to 0.
    data.addProgress(5);
    EXPECT_EQ(data.currentLevelIndex(), 1);
    data.setProgress(-1);
    EXPECT_EQ(data.currentLevelIndex(), -1);
    data.addProgress(100);
    EXPECT_EQ(data.currentLevelIndex(), 2);
    EXPECT_FLOAT_EQ(data.currentProgress(), 99);
}

TEST(ProgressLevelData, ThresholdOfALevelInsideTheListOnly) {
    const ProgressLevelData data({0, 10, 20}, 0);
    struct Case {
        int level, threshold;
    };
    // The level is used as an index into the list, so level 1 gives 10 and level 3 lies past the
    // end.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 10}, Case{2, 20}, Case{3, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(data.getProgressForLevel(c.level), c.threshold);
    }
}

}  // namespace
}  // namespace qm
