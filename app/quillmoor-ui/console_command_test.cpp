// The device console and the statistics overlay drawn through the tool.
#include <gtest/gtest.h>

#include <fstream>

#include "console_command.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::drawn;
using testing::readFile;

// The check only marks the test failed and lets it go on, so when the command returns none an
// empty default result is handed back instead of reading an empty optional.
UiToolResult run(std::vector<std::string> args) {
    auto r = runConsoleCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}


TEST(ConsoleCommand, RunsTheLinesAndDrawsTheWindow) {
    platform::TempFolder folder("qm-console");
    const auto lines = folder.path / "lines.txt";
    // The temporary stream closes at the end of this statement, so the lines are on disk before
    // the command opens the file.
    std::ofstream(lines) << "help\nconfig Standard\nnosuchword\n";
    const auto r = run({"console", "--lines", lines.string(), "--out", folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("execute command: help\nCONSOLE COMMANDS\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Enabling BattleConfig with name 'Standard' id 'battle_standard'"),
              std::string::npos);
    // An unknown word is reported in the console's log and nowhere else: the exit code checked
    // above is still 0.
    EXPECT_NE(r.out.find("Command not found : nosuchword"), std::string::npos);
    const auto image = platform::decodeImage(readFile(folder.path / "console.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_TRUE(drawn(*image));
    EXPECT_NE(readFile(folder.path / "console.txt").find("Window/Input"), std::string::npos);
}

TEST(ConsoleCommand, DrawsTheOverlaysAfterTheFrames) {
    platform::TempFolder folder("qm-overlays");
    // 0.03125 is 1/32, which a double holds exactly, so 64 frames make exactly 2 seconds and the
    // labels below can be compared with a rate of 32 without rounding trouble.
    const auto r = run({"overlays", "--dt", "0.03125", "--frames", "64", "--out",
                        folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("PanelFPS/Text:  32\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PanelMem/Text: Used Total "), std::string::npos);
    EXPECT_NE(r.out.find("FPS60: FPS 60 / 32\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Build: Build "), std::string::npos);
    const auto image = platform::decodeImage(readFile(folder.path / "overlays.png"));
    ASSERT_TRUE(image);
    EXPECT_TRUE(drawn(*image));
}

TEST(ConsoleCommand, BadInputIsAnErrorNotACrash) {
    platform::TempFolder folder("qm-console");
    // The folder exists but nothing has written "none" in it, so this is the unreadable file case
    // (1), while the negative frame time below is a bad argument (2).
    const auto missing = run({"console", "--lines", (folder.path / "none").string(), "--out",
                              folder.path.string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_EQ(run({"overlays", "--dt", "-1", "--out", folder.path.string()}).exitCode, 2);
    // Called directly because run() counts an empty optional as a failure, and here the empty
    // optional is what is expected.
    EXPECT_FALSE(runConsoleCommand({"news"}).has_value());
}

}  // namespace
}  // namespace qm::tools
