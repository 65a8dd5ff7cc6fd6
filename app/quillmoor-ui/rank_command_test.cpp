// The ascension sequence and the victory reward scroll traced through the tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/services/notification_manager.h"
#include "platform/test_data_folder.h"
#include "rank_command.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

// Each test runs a whole command line through runRankCommand and reads back the text it prints, so
// a widget's sequence is checked by the order of its lines. googletest builds a new fixture for
// each test, and with it a new folder and file count.
class RankCommand : public ::testing::Test {
  protected:
    // EXPECT_TRUE lets the test go on after a failure, so an empty optional is turned into an
    // empty result here instead of being dereferenced, which would be undefined.
    UiToolResult run(const std::vector<std::string>& args) {
        auto r = runRankCommand(args);
        EXPECT_TRUE(r.has_value());
        return r ? *r : UiToolResult{};
    }
    // The position of the first line holding `text` from line `from`; -1 when none.
    static int lineOf(const std::vector<std::string>& l, const std::string& text, int from = 0) {
        for (int i = from; i < static_cast<int>(l.size()); ++i)
            if (l[static_cast<std::size_t>(i)].find(text) != std::string::npos)
                return i;
        return -1;
    }
    // Each text found, in order.
    static void expectInOrder(const std::string& out, const std::vector<std::string>& texts) {
        // The search resumes on the line after each match, so one line can't satisfy two texts and
        // a repeated text needs a second line: two "click: reward" entries want two presses. Other
        // lines may stand between the matches.
        const auto l = testing::lines(out);
        int at = 0;
        for (const auto& text : texts) {
            const int found = lineOf(l, text, at);
            ASSERT_GE(found, 0) << "missing or out of order: " << text << "\n" << out;
            at = found + 1;
        }
    }
    std::string rewardFile(const std::string& json) {
        const auto path = folder.path / ("reward" + std::to_string(files++) + ".json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(path) << json;
        return path.string();
    }
    platform::TempFolder folder{"qm-rank"};
    int files = 0;
};

TEST_F(RankCommand, AnElixirLevelUpFillsTheBarThenPresentsTheLevelsReward) {
    // 18 frames of 0.25 s make 4.5 s, so both presses fall inside the run: the one at 2 s is meant
    // for the notice, the one at 4 s for the reward popup once it has finished presenting.
    const auto r = run({"ascension", "--from", "1", "--to", "2", "--elixir", "--click-at", "2",
                        "--click-at", "4", "--dt", "0.25", "--frames", "18", "--out",
                        (folder.path / "elixir").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 100 points at 80 a second, then 20 of the 300 level 3 needs.
    EXPECT_NE(testing::frameLine(r.out, 1).find("state=1 fill=0.200 text=\"20/100\" icon=1"),
              std::string::npos)
        << r.out;
    // Each frame adds 80 * 0.25 = 20 points, so frame 1 stands at 20/100 = 0.200, frame 5 fills
    // the 100, and frame 6 has 20 of the next level's 300, 20/300 = 0.067.
    EXPECT_NE(testing::frameLine(r.out, 6).find("fill=0.067 text=\"20/300\" icon=2"), std::string::npos);
    expectInOrder(r.out, {"block=on", "sound: audio_ui_ascension_meter_full", "open: ASCENSION_NOTIFY",
                          "sound: audio_ui_ascension_icon", "notice=\"Vessa, Hollow Queen ascends!\"",
                          "click: notice", "sound: audio_ui_ascension_reward", "event: ANIM_ASCENSION",
                          "open: ASCENSION_REWARD", "reward=reward", "finished", "click: reward", "done",
                          "event: NEXT_BATTLE_RESULT_STEP", "event: UPDATED_CHAMPION_ABILITIES"});
    EXPECT_NE(r.out.find("block=off"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "elixir" / "ascension-018.png"));
}

TEST_F(RankCommand, AnElixirWithinTheLevelOpensNothing) {
    const auto r = run({"ascension", "--from", "3", "--to", "3", "--elixir", "--dt", "0.5",
                        "--frames", "8", "--out", (folder.path / "same").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Equal levels mean no rise, so neither the notice nor the reward popup may open; the sequence
    // still has to end and report the abilities as updated.
    EXPECT_EQ(r.out.find("open: "), std::string::npos) << r.out;
    expectInOrder(r.out, {"done", "event: UPDATED_CHAMPION_ABILITIES"});
}

TEST_F(RankCommand, AVictoryAscensionOpensTheNoticeAtOnceAndTheRewardAfterIt) {
    // The run lasts 12 * 0.25 = 3 s, so the press at 2.5 s still has two frames after it. It and
    // the press at 1 s both print "click: reward"; the event is expected after the second.
    const auto r = run({"ascension", "--from", "2", "--to", "3", "--victory", "--click-at", "0.5",
                        "--click-at", "1", "--click-at", "2.5", "--dt", "0.25", "--frames", "12", "--out",
                        (folder.path / "victory").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("done"), std::string::npos) << "the victory popup goes on by itself";
    // The press at 1 s comes while the reward is still being presented: it is ignored.
    expectInOrder(r.out, {"open: ASCENSION_NOTIFY", "click: notice", "event: ANIM_ASCENSION",
                          "open: ASCENSION_REWARD", "click: reward", "finished", "click: reward",
                          "event: NEXT_BATTLE_RESULT_STEP"});
}

// The sample content's level 5 opens a third slot, which only Maelis fills.
TEST_F(RankCommand, TheLevelThatOpensASlotPresentsTheChampionsThirdBloodAbility) {
    // Both sequences get the same presses, though the elixir's bar comes before its popups and a
    // press with no popup open goes to the bar; the expected lines are therefore those the two
    // runs share.
    for (const char* sequence : {"--elixir", "--victory"}) {
        SCOPED_TRACE(sequence);
        const auto r = run({"ascension", "--champion", "champion_maelis", "--from", "4", "--to", "5",
                            sequence, "--click-at", "0.5", "--click-at", "1.5", "--dt", "0.25",
                            "--frames", "16", "--out",
                            (folder.path / (std::string("slot") + sequence)).string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        expectInOrder(r.out, {"open: ASCENSION_NOTIFY", "notice=\"Maelis, Storm Warden ascends!\"",
                              "click: notice", "open: ASCENSION_REWARD",
                              "reward=ability \"Holy Ward\" \"New blood ability\""});
    }
    const auto table = run({"ascension-table", "--champion", "champion_maelis", "--level", "5",
                            "--dt", "0.1", "--frames", "1", "--out", (folder.path / "table").string()});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // Level 5's card pack gives way to the ability; level 6 shows its resources without a text.
    EXPECT_NE(table.out.find("[x]\"Start!\" [x]- [x]- [x]- [x]\"Unlocks Holy Ward\" [ ]- "),
              std::string::npos)
        << table.out;
}

TEST_F(RankCommand, TheVictoryScrollShowsForTheBattlesThatHaveSomethingToShow) {
    struct Case {
        const char* battle;
        const char* reward;
        const char* shown;
        const char* glory;
    };
    // The first two cases differ only in Glory, which alone turns the glory counter on. The
    // challenge case carries the same reward as the first and stays hidden, so there the battle
    // decides and not the reward.
    const Case cases[] = {
        {"versus", R"({"resources": {"Gold": 25, "Glory": 10}})", "shown=yes alpha=1.000", "glory=on"},
        {"versus", R"({"resources": {"Gold": 25}})", "shown=yes", "glory=off"},
        {"campaign", R"({"items": [{"item": {"id": "spell_charge"}, "amount": 1}]})", "shown=no alpha=0.000", ""},
        {"tutorial", R"({"resources": {"Gold": 25}})", "shown=yes", "glory=off"},
        {"challenge", R"({"resources": {"Gold": 25, "Glory": 10}})", "shown=no", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.battle) + " " + c.reward);
        const auto r = run({"victory-scroll", "--battle", c.battle, "--reward", rewardFile(c.reward),
                            "--dt", "0.5", "--frames", "2", "--out", (folder.path / c.battle).string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string last = testing::frameLine(r.out, 2);
        EXPECT_NE(last.find(c.shown), std::string::npos) << last;
        EXPECT_NE(last.find(c.glory), std::string::npos) << last;
    }
}

TEST_F(RankCommand, BadArgumentsAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
    };
    // The last case has a valid command line and fails only at its file, hence 1 and not 2.
    const Case cases[] = {
        {"neither sequence", {"ascension", "--from", "1", "--to", "2", "--dt", "0.1", "--frames", "1", "--out", "x"}, 2},
        {"both sequences", {"ascension", "--from", "1", "--to", "2", "--elixir", "--victory", "--dt", "0.1", "--frames", "1", "--out", "x"}, 2},
        {"an unknown champion", {"ascension", "--champion", "nobody", "--from", "1", "--to", "2", "--elixir", "--dt", "0.1", "--frames", "1", "--out", "x"}, 2},
        {"an unknown battle", {"victory-scroll", "--battle", "raid", "--reward", "r.json", "--dt", "0.1", "--frames", "1", "--out", "x"}, 2},
        {"no reward file", {"victory-scroll", "--battle", "versus", "--reward", "/nonexistent/r.json", "--dt", "0.1", "--frames", "1", "--out", "x"}, 1},
    };
    // The bus in place before these runs, whatever it is; comparing with it rather than with null
    // keeps the check right when something else has set one up.
    const NotificationManager* before = NotificationManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args).exitCode, c.code);
        // A refused run leaves no stage bus behind: the next tool would post to freed memory.
        EXPECT_EQ(NotificationManager::Instance(), before);
    }
    // Called directly because run() would record a failure for the empty optional that is expected
    // here; "ranks" also shows that the mode must match whole, not by its first letters.
    EXPECT_FALSE(runRankCommand({"ranks"}).has_value());
}

}  // namespace
}  // namespace qm::tools
