/*
 * Checks the generator in both modes: the bounds and recording of local draws, the seed, the
 * replay of received lists with its fallback, and the ownership of lists across clearing. Local
 * results are checked by bounds or by comparing two generators, so no test depends on a particular
 * drawn number. Tests that expect errors capture the log and clear it between steps, so that each
 * count covers one step only.
 */
#include "battle/rules/rng/rng_generator.h"

#include <gtest/gtest.h>

#include "battle/rules/state/game_instance.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

TEST(RNGGenerator, EmptyAndSingleRangesNeitherDrawNorTake) {
    for (bool local : {true, false}) {
        RNGGenerator rng(1, local);
        // The single 9 is there to be left alone: a range call that wrongly took it would return 9
        // and drop the count to 0.
        if (!local)
            rng.loadRngAndUUIDsFrom(
                {std::make_shared<std::vector<std::int32_t>>(std::vector{9}), {}, {}});
        EXPECT_EQ(rng.range(5, 5), 5);
        EXPECT_EQ(rng.range(5, 6), 5);
        EXPECT_EQ(rng.range(7, 3), 7);
        EXPECT_EQ(rng.range(2.5, 2.5), 2.5);
        EXPECT_EQ(rng.getIntsCount(), local ? 0 : 1);
        EXPECT_EQ(rng.getGeneratedIntsCount(), 0);
        EXPECT_EQ(rng.getDoublesCount(), 0);
        const std::vector<int> one{42};
        // A one-element list asks for range(0, 1), which returns index 0 by the same shortcut, so
        // the generated count below is still 0.
        EXPECT_EQ(*rng.randomItem(&one), 42);
        EXPECT_EQ(rng.randomItem<int>(nullptr), nullptr);
        EXPECT_EQ(rng.getGeneratedIntsCount(), 0);
    }
}

TEST(RNGGenerator, LocalModeRecordsResultsWithinBounds) {
    RNGGenerator rng(77, true);
    const int i = rng.range(0, 100);
    const double d = rng.range(1.5, 2.0);
    const std::string id = rng.getUUID();
    EXPECT_GE(i, 0);
    EXPECT_LT(i, 100);
    EXPECT_GE(d, 1.5);
    EXPECT_LT(d, 2.0);
    // The recorded list must hold exactly the returned value, since the other side replays it as
    // the result and not as a raw draw.
    EXPECT_EQ(rng.ints(), std::vector<std::int32_t>{i});
    EXPECT_EQ(rng.doubles(), std::vector<double>{d});
    EXPECT_EQ(rng.uuids(), std::vector<std::string>{id});
    EXPECT_EQ(rng.getGeneratedIntsCount(), 1);
    EXPECT_EQ(rng.getGeneratedUUIDCount(), 1);
    // Extreme bounds do not overflow.
    for (int n = 0; n < 50; ++n) {
        // The span here is 2^32 - 1, which only fits in 64 bits.
        const int v = rng.range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
        // A negative lower bound checks that the remainder is added to a: the span of 7 gives
        // offsets 0 to 6, hence -3 to 3.
        const int w = rng.range(-3, 4);
        EXPECT_GE(w, -3);
        EXPECT_LT(w, 4);
    }
}

// Compares whole sequences of eight draws, since equal seeds must agree on every draw and not just
// on the first.
TEST(RNGGenerator, SeedIsTheLowWordOfTheBattleId) {
    auto sequence = [](std::int64_t battleId) {
        RNGGenerator rng(battleId, true);
        std::vector<int> out;
        for (int n = 0; n < 8; ++n)
            out.push_back(rng.range(0, 1000000));
        return out;
    };
    EXPECT_EQ(sequence(5), sequence(5 + (std::int64_t{1} << 32)));
    // Both ids have a low word with all 32 bits set, so the sign of the battle id makes no
    // difference.
    EXPECT_EQ(sequence(-1), sequence(0xFFFFFFFFLL));
    EXPECT_NE(sequence(5), sequence(6));
    GameInstance battle;
    // Bits above the low word are set here too, so the constructor taking a battle must cut the id
    // down in the same way to match sequence(5).
    battle.battleId = 5 + (std::int64_t{3} << 32);
    RNGGenerator fromBattle(battle, true);
    std::vector<int> drawn;
    for (int n = 0; n < 8; ++n)
        drawn.push_back(fromBattle.range(0, 1000000));
    EXPECT_EQ(drawn, sequence(5));
}

TEST(RNGGenerator, ServerModeReplaysThenDrawsLocallyAndReports) {
    engine::LogCapture log;
    RNGGenerator rng(3, false);
    // The null double and id lists become empty ones on loading, so validation can still read
    // their sizes.
    RngLists sent{std::make_shared<std::vector<std::int32_t>>(std::vector{7, 2}), nullptr, nullptr};
    rng.loadRngAndUUIDsFrom(sent);
    EXPECT_EQ(rng.range(0, 10), 7);
    EXPECT_EQ(rng.range(0, 10), 2);
    EXPECT_TRUE(sent.rngInt->empty());  // the very list that was sent is consumed
    EXPECT_FALSE(log.contains("Didn't have enough"));
    const int local = rng.range(0, 10);
    EXPECT_GE(local, 0);
    EXPECT_LT(local, 10);
    EXPECT_TRUE(log.contains("Didn't have enough ints values to perform synchronized execution!"));
    EXPECT_EQ(rng.getGeneratedIntsCount(), 1);
    EXPECT_EQ(rng.getIntsCount(), 0);  // server mode does not record local draws
    // Drops the message about the missing value, so that the count below covers only what
    // validation reports.
    log.clear();
    rng.validateNoRNGRemaining();
    // One line only: the int list is used up but one int was generated, and doubles and ids were
    // never asked for.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log.contains(
        "Incorrect rngInt count, had to generate 1 ints for processing GameMessageResult."));
    EXPECT_TRUE(log.contains("RNGGenerator"));
}

// Wraps plain values in the shared lists a move result carries; each call makes new vectors, so
// tests cannot affect each other through them.
RngLists lists(std::vector<std::int32_t> ints, std::vector<double> doubles,
               std::vector<std::string> ids) {
    return {std::make_shared<std::vector<std::int32_t>>(std::move(ints)),
            std::make_shared<std::vector<double>>(std::move(doubles)),
            std::make_shared<std::vector<std::string>>(std::move(ids))};
}

// Validation can write six lines, alternating left-over and generated for ints, doubles and ids.
// No single replay here causes all six, so two generators cover three each.
TEST(RNGGenerator, ReportLinesFollowTheirOrder) {
    engine::LogCapture log;
    // Left-over values of each kind: lines 1, 3 and 5.
    RNGGenerator left(3, false);
    left.loadRngAndUUIDsFrom(lists({1, 2, 3}, {0.1, 0.2}, {"x"}));
    left.validateNoRNGRemaining();
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Incorrect rngInt count left after processing GameMessageResult. "
                            "Should be 0 but was 3"),
              std::string::npos);
    EXPECT_NE(lines[1].find("Incorrect rngDouble count left after processing GameMessageResult. "
                            "Should be 0 but was 2"),
              std::string::npos);
    EXPECT_NE(
        lines[2].find(
            "Incorrect UUID count left after processing GameMessageResult. Should be 0 but was 1"),
        std::string::npos);

    // A short list of each kind: the replayed values first, then lines 2, 4 and 6.
    RNGGenerator shortOf(3, false);
    shortOf.loadRngAndUUIDsFrom(lists({}, {0.25}, {"a"}));
    // The received 0.25 comes back as it is, not scaled to the range 0 to 10. It also empties the
    // double list, so the later double request has to draw.
    EXPECT_EQ(shortOf.range(0.0, 10.0), 0.25);
    EXPECT_EQ(shortOf.getUUID(), "a");
    // The int list was empty from the start, while doubles and ids ran out through the two replays
    // above; each of these three calls therefore generates one value.
    shortOf.range(0, 5);
    shortOf.range(0.0, 1.0);
    shortOf.getUUID();
    EXPECT_TRUE(
        log.contains("Didn't have enough doubles values to perform synchronized execution!"));
    EXPECT_TRUE(log.contains("Didn't have enough server uuids values to assign to new card!"));
    log.clear();
    shortOf.validateNoRNGRemaining();
    lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(
        lines[0].find(
            "Incorrect rngInt count, had to generate 1 ints for processing GameMessageResult."),
        std::string::npos);
    EXPECT_NE(lines[1].find("Incorrect rngDouble count, had to generate 1 doubles for processing "
                            "GameMessageResult."),
              std::string::npos);
    EXPECT_NE(
        lines[2].find(
            "Incorrect UUID count, had to generate 1 uuids for processing GameMessageResult."),
        std::string::npos);
}

TEST(RNGGenerator, ClearingReplacesTheListsAndLeavesSavedOnesAlone) {
    RNGGenerator rng(9, true);
    rng.range(0, 50);
    rng.getUUID();
    RngLists saved;
    rng.loadRngAndUUIDsTo(saved);
    // At this point saved shares all three lists, so clearing must give the generator new ones,
    // even for the doubles, which are still empty.
    rng.clearRngAndUUIDs();
    // Would make the saved int list two long if the generator still wrote to it.
    rng.range(0, 50);
    EXPECT_EQ(saved.rngInt->size(), 1u);
    EXPECT_EQ(saved.uuids->size(), 1u);
    EXPECT_TRUE(saved.rngDouble->empty());
    EXPECT_EQ(rng.getIntsCount(), 1);
    // No id was requested after the clearing, so the counter shows the reset itself.
    EXPECT_EQ(rng.getGeneratedUUIDCount(), 0);
    rng.loadRngAndUUIDsFrom({});  // absent lists become empty lists
    EXPECT_EQ(rng.getDoublesCount(), 0);
    EXPECT_EQ(rng.getGeneratedIntsCount(), 0);
}

// Covers both branches of clearing: lists held only by the generator are emptied, shared ones are
// replaced.
TEST(RNGGenerator, ClearingEmptiesListsHeldOnlyHereAndNeverWritesIntoSavedOnes) {
    RNGGenerator rng(9, true);
    const auto draw = [&rng] {
        rng.range(0, 50);
        rng.range(0.0, 1.0);
        rng.getUUID();
    };
    // Fits only after equal use of all three kinds, which draw provides with one request of each.
    const auto expectCounts = [&rng](int n) {
        EXPECT_EQ(rng.getIntsCount(), n);
        EXPECT_EQ(rng.getDoublesCount(), n);
        EXPECT_EQ(rng.getUUIDCount(), n);
    };
    draw();
    rng.clearRngAndUUIDs();
    expectCounts(0);
    EXPECT_EQ(rng.getGeneratedIntsCount(), 0);

    // Saved while empty: the draws after the clearing go to new lists, not into the saved ones.
    RngLists saved;
    // The lists are empty but shared now. Skipping the replacement because there is nothing to
    // empty would let the next draws show up in saved.
    rng.loadRngAndUUIDsTo(saved);
    rng.clearRngAndUUIDs();
    draw();
    expectCounts(1);
    EXPECT_TRUE(saved.rngInt->empty());
    EXPECT_TRUE(saved.rngDouble->empty());
    EXPECT_TRUE(saved.uuids->empty());

    // Saved with values, then let go: the clearing empties what only the generator holds.
    rng.loadRngAndUUIDsTo(saved);
    // Releases the other references, which brings each use count back to 1 before the clearing.
    saved = {};
    rng.clearRngAndUUIDs();
    expectCounts(0);
    draw();
    expectCounts(1);
}

}  // namespace
}  // namespace qm
