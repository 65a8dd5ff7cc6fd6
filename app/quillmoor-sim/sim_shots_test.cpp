// The screen's pictures and the pacing flags show the battles; they never change them.
#include "sim_shots.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/services/user_preferences.h"
#include "core/services/user_prefs.h"
#include "core/user/user.h"
#include "platform/preference_store.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "sim_runs.h"
#include "sim_setup.h"
#include "sim_tool.h"
#include "sim_view_check.h"

namespace qm::sim {
namespace {

// Binary, so that PNG bytes come back unchanged. A missing file gives an empty string, which the
// callers see as no picture or no match.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a run printed, battles_per_s left out.
std::string withoutRate(std::string out) {
    // The search for the closing space starts one past the match, whose own first character is a
    // space: "stalled=0 battles_per_s=1.5 signature=ab" becomes "stalled=0 signature=ab".
    const auto at = out.find(" battles_per_s=");
    if (at != std::string::npos)
        out.erase(at, out.find(' ', at + 1) - at);
    return out;
}

// Seeds 2, 3 and 4 are played without a screen as the reference, then again under each set of
// flags. The compared text holds each battle's winner, turns and moves and the run's signature, so
// a flag that altered play would show up in it.
TEST(SimPacing, FrameLengthSpeedAndTestPlayLeaveEveryLineAlone) {
    const std::vector<std::string> base = {"--games", "3", "--seed", "2"};
    const auto headless = runSimTool(base, QM_SIM_CONTENT);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const std::vector<std::vector<std::string>> variants = {
        {"--frame-seconds", "0.05"},
        {"--frame-seconds", "1", "--autotest", "--speed", "4"},
        {"--view", "battle", "--speed", "2"},
        {"--view", "battle", "--frame-seconds", "0.033", "--speed", "1"},
        {"--view", "battle", "--frame-seconds", "1", "--autotest", "--speed", "4"},
    };
    for (const auto& variant : variants) {
        std::vector<std::string> args = base;
        args.insert(args.end(), variant.begin(), variant.end());
        // Names the flags in a failure message, since the same checks run for each set.
        SCOPED_TRACE(::testing::PrintToString(variant));
        const auto run = runSimTool(args, QM_SIM_CONTENT);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(withoutRate(run.out), withoutRate(headless.out));
    }
}

TEST(SimPacing, TheRunsPreferencesNeverReachTheStore) {
    // A memory store takes the place of the current one, so that the value written below stays out
    // of the stored preferences. The previous store is kept to be put back at the end.
    auto previous = platform::PreferenceStore::setInstance(
        std::make_unique<platform::MemoryPreferenceStore>());
    UserPrefs::SetInt("AnimationSpeed", 2);
    // Drops values cached from the previous store, so that later reads see the 2 just written.
    UserPreferences::resetCaches();
    // The run puts its speed of 4 into a store of its own (see Pacing) and must hand this one back
    // with the 2 intact.
    const auto run = runSimTool({"--games", "1", "--seed", "2", "--speed", "4"}, QM_SIM_CONTENT);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(UserPrefs::GetInt("AnimationSpeed", 0), 2);
    // The line above reads the store itself; this getter could still say 4 if a cached value
    // outlived the run's store.
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 2);
    platform::PreferenceStore::setInstance(std::move(previous));
    UserPreferences::resetCaches();
}

TEST(SimShots, StartAndTurnShotsArePicturesWithTheirTreeAndChangeNothing) {
    platform::TempFolder out("qm-sim-shots");
    const auto headless = runSimTool({"--games", "1", "--seed", "3"}, QM_SIM_CONTENT);
    // The moments are given out of order, so the sort is exercised too. A single game keeps the
    // seed out of the names: start.png, not seed3-start.png.
    const auto shot = runSimTool({"--games", "1", "--seed", "3", "--view", "battle", "--png",
                                  out.path.string(), "--shots", "turn:4,start,turn:3", "--screen",
                                  "640x360"},
                                 QM_SIM_CONTENT);
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_EQ(withoutRate(shot.out), withoutRate(headless.out));
    for (const char* name : {"start", "turn-4"}) {
        SCOPED_TRACE(name);
        const auto image = platform::decodeImage(readFile(out.path / (std::string(name) + ".png")));
        ASSERT_TRUE(image) << "no picture";
        EXPECT_EQ(image->width, 640);
        EXPECT_EQ(image->height, 360);
        const std::string dump = readFile(out.path / (std::string(name) + ".txt"));
        EXPECT_NE(dump.find("Battlefield View"), std::string::npos);
    }
    // Each dump ends with the effects playing, each with its sorting order; the first frame of
    // the player's turn gains mana, so at least one shot shows an effect (which one depends on
    // the pacing).
    int withEffects = 0;
    for (const char* name : {"start", "turn-3", "turn-4"}) {
        const std::string dump = readFile(out.path / (std::string(name) + ".txt"));
        const auto block = dump.find("[effects]\n");
        ASSERT_NE(block, std::string::npos) << name;
        // The search starts at the effects block, so an " order=" in the tree above it does not
        // count. Each file adds 1 or 0.
        withEffects += dump.find(" order=", block) != std::string::npos;
    }
    EXPECT_GT(withEffects, 0);
    // The start shows the opening hand; by turn 4 the hands have changed.
    EXPECT_NE(readFile(out.path / "start.txt"), readFile(out.path / "turn-4.txt"));
}

TEST(SimShots, TheResultShotShowsTheWinnersPopupOverTheBoardAndChangesNothing) {
    // Two seeds, so that the popup follows the winner rather than being always the same one.
    const auto headless = runSimTool({"--games", "2", "--seed", "3"}, QM_SIM_CONTENT);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    platform::TempFolder out("qm-sim-shots");
    const auto shot = runSimTool({"--games", "2", "--seed", "3", "--view", "battle", "--png",
                                  out.path.string(), "--shots", "result", "--screen", "640x360"},
                                 QM_SIM_CONTENT);
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_EQ(withoutRate(shot.out), withoutRate(headless.out));
    // Two games from seed 3 are seeds 3 and 4, and more than one game puts the seed in front of
    // each file name.
    for (const std::string seed : {"3", "4"}) {
        SCOPED_TRACE("seed " + seed);
        // battleLine() prints the winner right after the seed, so the character behind this key
        // names the side: "seed=3 winner=a" calls for the victory popup. Reading it from the run
        // keeps the test free of fixed outcomes.
        const std::string key = "seed=" + seed + " winner=";
        const auto at = shot.out.find(key);
        ASSERT_NE(at, std::string::npos) << shot.out;
        const bool victory = shot.out.compare(at + key.size(), 1, "a") == 0;
        const auto image = platform::decodeImage(readFile(out.path / ("seed" + seed + "-result.png")));
        ASSERT_TRUE(image) << "no picture";
        EXPECT_EQ(image->width, 640);
        const std::string dump = readFile(out.path / ("seed" + seed + "-result.txt"));
        EXPECT_NE(dump.find("Battlefield View"), std::string::npos) << "the board stays below";
        EXPECT_NE(dump.find(victory ? "Victory Popup" : "Defeat Popup"), std::string::npos);
        // The other popup must be absent as well; a dump holding both would pass the line above.
        EXPECT_EQ(dump.find(victory ? "Defeat Popup" : "Victory Popup"), std::string::npos);
    }
}

TEST(SimShots, AShotTheBattleNeverReachesFailsTheRunAndSeveralBattlesNameTheirFiles) {
    platform::TempFolder out("qm-sim-shots");
    // Turn 400 lies beyond the end of these battles. The missed shot makes the exit code 1, yet
    // seed 4 is still played after seed 3, and the start pictures of both remain.
    const auto run = runSimTool({"--games", "2", "--seed", "3", "--view", "battle", "--png",
                                 out.path.string(), "--shots", "start,turn:400"},
                                QM_SIM_CONTENT);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("seed 3: no shot turn-400: the battle ended before it"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(std::filesystem::exists(out.path / "seed3-start.png"));
    EXPECT_TRUE(std::filesystem::exists(out.path / "seed4-start.png"));
}

// Each case must end while the arguments are checked, before a battle is played or a folder made.
// err is a part of the expected message, enough to tell which check refused.
TEST(SimShots, BadShotOptionsAreUsageErrors) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {.name = "shots without the screen", .args = {"--png", "/tmp/x", "--shots", "start"},
         .err = "need --view battle"},
        {.name = "a folder without shots", .args = {"--view", "battle", "--png", "/tmp/x"},
         .err = "--shots"},
        {.name = "turn 0", .args = {"--view", "battle", "--png", "/tmp/x", "--shots", "turn:0"},
         .err = "not 'turn:0'"},
        {.name = "an unknown moment",
         .args = {"--view", "battle", "--png", "/tmp/x", "--shots", "start,end"},
         .err = "not 'end'"},
        {.name = "a bad size",
         .args = {"--view", "battle", "--png", "/tmp/x", "--shots", "start", "--screen", "9x"},
         .err = "--screen takes WxH"},
        {.name = "a speed the game has not", .args = {"--speed", "3"}, .err = "--speed"},
        {.name = "no time per frame", .args = {"--frame-seconds", "0"}, .err = "--frame-seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runSimTool(c.args, QM_SIM_CONTENT);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// Calls playBattle() directly and not through the tool, so that whole states and move logs can be
// compared and not just the printed lines.
TEST(SimShots, AStateThroughThePictureScreenEqualsTheHeadlessOne) {
    // Headless first: the texts the pictures install stay for the rest of the process.
    installContent(QM_SIM_CONTENT);
    const auto headless = playBattle(3, Players::RANDOM, nullptr, Records::KEEP);
    platform::TempFolder out("qm-sim-shots");
    BattleReport shown;
    {
        // The inner block destroys the ScreenShots before the comparisons, which takes its
        // catalogue and font metrics out of the global settings.
        ScreenShots shots(ShotPlan{.dir = out.path, .moments = {{0, "start"}}});
        shown = playBattle(3, Players::RANDOM, nullptr, Records::KEEP, shots.screen(3, false));
    }
    ASSERT_TRUE(shown.finished) << shown.failure;
    // An empty text means no difference; the cut to 300 characters keeps a failure message
    // readable.
    EXPECT_EQ(firstDifference(headless.finalState, shown.finalState).substr(0, 300), "");
    // Stops at the end of the shorter log, so that neither is read past its end.
    for (std::size_t i = 0; i < headless.moveLog.size() && i < shown.moveLog.size(); ++i)
        EXPECT_EQ(firstDifference(headless.moveLog[i], shown.moveLog[i]).substr(0, 300), "") << i;
    EXPECT_EQ(shown.signature, headless.signature);
    // runSimTool() does this for its callers; a test that calls installContent() itself has to
    // pair it.
    uninstallContent();
    User::currentUserId = -1;
}

}  // namespace
}  // namespace qm::sim
