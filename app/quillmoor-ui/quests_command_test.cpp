// The quest screens traced and drawn through the tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "quests_command.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::readFile;

// Runs the quest command in process and reads its frame lines and written files. Each test passes
// only the arguments after "quests", which run() puts in front.
class QuestsCommand : public ::testing::Test {
  protected:
    UiToolResult run(std::vector<std::string> args) {
        args.insert(args.begin(), "quests");
        auto r = runQuestsCommand(args);
        EXPECT_TRUE(r.has_value());
        return r ? *r : UiToolResult{};
    }
    static std::string frame(const std::string& out, int n) { return testing::frameLine(out, n); }
    platform::TempFolder folder{"qm-quests"};
};

// Covers 3 seconds in 30 frames of 0.1, with the click at 2. The rows are transparent in frame 1
// and opaque by frame 18, before the click.
TEST_F(QuestsCommand, ThePopupFadesItsRowsInAndRerollsOne) {
    const auto out = folder.path / "out";
    const auto r = run({"popup", "--dt", "0.1", "--frames", "30", "--reroll", "0@2", "--out", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The content's first quest is uq1 and is loaded as completed, so the first visible row
    // belongs to uq2.
    EXPECT_NE(frame(r.out, 1).find("row0=uq2 alpha=0.000 reroll=quest_reroll text=\"Play 10 spells.\""),
              std::string::npos)
        << frame(r.out, 1) << "\nthe completed first quest has no row";
    EXPECT_NE(frame(r.out, 18).find("row0=uq2 alpha=1.000"), std::string::npos) << frame(r.out, 18);
    EXPECT_NE(r.out.find("event: REROLLED\nevent: USED_REROLL_QUEST"), std::string::npos);
    // About a second after the click the row is fading again, and its button is disabled with the
    // locked sprite.
    EXPECT_NE(frame(r.out, 30).find("row0=uq2 alpha=0.100 reroll=quest_reroll_locked|off"),
              std::string::npos)
        << frame(r.out, 30);
    const auto image = platform::decodeImage(readFile(out / "quests-popup.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_NE(readFile(out / "quests-popup.txt").find("QuestLogin Popup(Clone)/Panel/Comeback/TimeNext"),
              std::string::npos);
}

TEST_F(QuestsCommand, TheProgressDialogPostsTheNextStepOnce) {
    // Fifty frames are 5 seconds, which leaves time for a second, unwanted post to show up.
    const auto r = run({"progress", "--dt", "0.1", "--frames", "50", "--out", (folder.path / "o").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::size_t count = 0;
    // Restarts the search one character after each hit, so every occurrence is counted.
    for (auto at = r.out.find("event: NEXT_BATTLE_RESULT_STEP"); at != std::string::npos;
         at = r.out.find("event: NEXT_BATTLE_RESULT_STEP", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST_F(QuestsCommand, BadArgumentsAreRefused) {
    EXPECT_EQ(run({"nowhere", "--dt", "0.1", "--frames", "1", "--out", "x"}).exitCode, 2);
    // "zero" has no @ and is refused as an argument, while a status path that cannot be opened
    // gives 1.
    EXPECT_EQ(run({"popup", "--dt", "0.1", "--frames", "1", "--out", "x", "--reroll", "zero"}).exitCode, 2);
    EXPECT_EQ(run({"popup", "--dt", "0.1", "--frames", "1", "--out", "x", "--status", "/no/such"}).exitCode, 1);
}

}  // namespace
}  // namespace qm::tools
