/*
 * Drives the widget commands through their dispatcher, as the tool would, and checks exit codes,
 * printed lines and written files. Trace and zoom output is compared with exact numbers, which
 * holds because the commands run on a manual clock stepped by --dt. The widget sheet is judged by
 * its tree dump, both by what appears and by what must be missing. Commands that write pictures
 * get a temporary folder per test.
 */
#include "widget_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

struct TempDir : platform::TempFolder {
    TempDir() : TempFolder("qm-widgets") {}
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using testing::lines;

// A word the dispatcher does not know is recorded as a failure and yields a default result, so the
// calling test goes on without reading an empty optional.
UiToolResult run(std::vector<std::string> args) {
    auto r = runWidgetCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

TEST(WidgetCommands, OtherCommandsAreLeftToTheCardTool) {
    EXPECT_FALSE(runWidgetCommand({"cards", "--out", "x"}).has_value());
    EXPECT_FALSE(runWidgetCommand({}).has_value());
}

TEST(WidgetCommands, TracesPrintOneLinePerFrame) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> expected;  // the lines' ends, frame by frame
    };
    // The fader adds 0.125 a frame: 0.75, 0.875, 1. Counting eases as 1 - (1 - t)²: t = 0.25 gives
    // 0.4375, cut to 437, and t = 0.5 gives 750. The third frame, at 0.375 s, is the first past
    // 0.3 s and gets the dot. The bar gains 8 × 0.025 = 0.2 a frame, and the shown values fit 0.05
    // + 0.92 × bar. The timer has 0.2 s left after one frame, so 0 whole seconds plus one reads 1;
    // the next frame ends it.
    const Case cases[] = {
        {.name = "a rise from 0.75 without reset takes 0.25 s",
         .args = {"fader", "--no-reset", "--start", "0.75", "--duration", "1", "--dt", "0.125", "--frames", "3"},
         .expected = {"alpha=0.8750 rising=1", "alpha=1.0000 rising=0", "alpha=1.0000 rising=0"}},
        {.name = "easeOutQuad counting",
         .args = {"number", "--from", "0", "--to", "1000", "--dt", "0.25", "--frames", "2"},
         .expected = {"text=437 time=1.0000", "text=750 time=1.0000"}},
        {.name = "dots every 0.3 s",
         .args = {"ellipsis", "--dt", "0.125", "--frames", "3"},
         .expected = {"text=Loading", "text=Loading", "text=Loading."}},
        {.name = "the smoothed bar at 8 per second",
         .args = {"loading", "--progress", "1", "--dt", "0.025", "--frames", "2"},
         .expected = {"bar=0.2000 shown=0.2340 text=20% finished=0",
                      "bar=0.4000 shown=0.4180 text=40% finished=0"}},
        {.name = "whole seconds plus one, then the end",
         .args = {"timer", "--seconds", "1.2", "--type", "2", "--dt", "1", "--frames", "2"},
         .expected = {"text=1 ended=0", "text=1 ended=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"trace"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto got = lines(r.out);
        // Has to stop the test on a mismatch, since the loop below indexes both lists together.
        ASSERT_EQ(got.size(), c.expected.size()) << r.out;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // rfind from position 0 is a prefix test. The space after the number keeps frame=1
            // from matching frame=10.
            EXPECT_EQ(got[i].rfind("frame=" + std::to_string(i + 1) + " ", 0), 0u) << got[i];
            EXPECT_TRUE(got[i].ends_with(c.expected[i])) << got[i];
        }
    }
}

TEST(WidgetCommands, BadArgumentsExitWithTwo) {
    // In order: an unknown mode, a negative step, no --frames, and zoom and widgets without --out.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"trace", "spinner", "--dt", "0.1", "--frames", "1"},
             {"trace", "fader", "--dt", "-1", "--frames", "1"},
             {"trace", "fader", "--dt", "0.1"},
             {"zoom", "--card", "x", "--dt", "0.1", "--frames", "1"},
             {"widgets"}}) {
        // The remainder keeps the index inside a one-word list: for {"widgets"}, 1 % 1 is 0 and
        // the word is simply repeated.
        SCOPED_TRACE(args[0] + " " + args[1 % args.size()]);
        EXPECT_EQ(run(args).exitCode, 2);
    }
}

TEST(WidgetCommands, TheWidgetSheetShowsEverySample) {
    TempDir out;
    const auto r = run({"widgets", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto image = platform::decodeImage(readFile(out.path / "widgets.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    const std::string dump = readFile(out.path / "widgets.txt");
    // These names and texts are set up in buildSamples, so renaming a sample there means changing
    // this list. "Ends in 10" comes from 9.4 s left, as whole seconds plus one.
    for (const char* expected : {"ProgressBar/Amount", "text=\"3/10\"", "ProgressBarMax/MaxLevel",
                                 "text=\"MAX\"", "DailyBar/Slot1/Done", "LoadingBar",
                                 "DecksTab/Selected", "DecksPanel", "SwitchOn", "SwitchOff",
                                 "text=\"Ends in 1d, 3h\"", "text=\"Ends in 10\""})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    // 3/7 of five icons is 2.14, so Slot0 and Slot1 are done and Slot2 is not. The three absences
    // rely on the dump leaving out inactive objects.
    EXPECT_EQ(dump.find("DailyBar/Slot2/Done"), std::string::npos) << "two of five icons at 3/7";
    EXPECT_EQ(dump.find("ProgressBarMax/Amount"), std::string::npos) << "the maxed bar hides it";
    EXPECT_EQ(dump.find("CardsPanel"), std::string::npos) << "only the middle tab's panel";
}

TEST(WidgetCommands, AZoomRecordsEveryFrame) {
    TempDir out;
    const auto r = run({"zoom", "--card", "ally_risen_skeleton", "--dt", "0.125", "--frames", "5",
                        "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_EQ(got.size(), 5u);
    // The backdrop follows a sine ease-out to 0.5 over 0.5 s: a quarter of the way gives 0.5 × sin
    // 22.5° = 0.191, and three quarters 0.5 × sin 67.5° = 0.462. The fourth frame reaches 0.5 s,
    // where the card is at rest at full scale and the details appear.
    EXPECT_NE(got[0].find("scale=0.648 backdrop=0.191 details=0"), std::string::npos) << got[0];
    EXPECT_NE(got[2].find("scale=0.957 backdrop=0.462 details=0"), std::string::npos) << got[2];
    EXPECT_NE(got[3].find("pos=(0.000,0.000,0.000) scale=1.000 backdrop=0.500 details=1"),
              std::string::npos)
        << got[3];
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(std::filesystem::exists(out.path / ("zoom-00" + std::to_string(i) + ".png")));

    // Uses the same folder and the same file names, so it comes after the check for the first
    // run's pictures.
    const auto battle = run({"zoom", "--card", "ally_risen_skeleton", "--battle", "--dt", "0.125",
                             "--frames", "4", "--out", out.path.string()});
    ASSERT_EQ(battle.exitCode, 0) << battle.err;
    EXPECT_NE(battle.out.find("backdrop=0.000"), std::string::npos) << "no darkening in battle";
    // Complete arguments with an unknown card give 1, unlike the missing --out above, which gives
    // 2.
    EXPECT_EQ(run({"zoom", "--card", "nope", "--dt", "0.1", "--frames", "1", "--out",
                   out.path.string()})
                  .exitCode,
              1);
}

}  // namespace
}  // namespace qm::tools
