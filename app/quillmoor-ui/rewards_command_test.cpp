// The reward screens drawn and traced through the tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "rewards_command.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::readFile;

// Each test gets its own fixture, so a reward file that one test writes is not seen by the next.
// The command runs inside the test process, and its output is read from the returned result.
class RewardsCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stream is a temporary: it closes at the end of this statement, so the JSON is on
        // disk before a test reads it.
        std::ofstream(folder.path / "reward.json")
            << R"({"resources": {"Gold": 1500, "Emeralds": 0},
                   "cardPack": {"id": "4fe333af17ff31fea7cf6b88"},
                   "cardRewards": [{"card": {"id": "ally_spirit_falcon"}}]})";
    }
    UiToolResult run(std::vector<std::string> args) {
        args.insert(args.begin(), "rewards");
        auto r = runRewardsCommand(args);
        EXPECT_TRUE(r.has_value());
        // The failed check above does not stop the test, so an empty optional must not be
        // dereferenced here.
        return r ? *r : UiToolResult{};
    }
    std::string reward() const { return (folder.path / "reward.json").string(); }
    platform::TempFolder folder{"qm-rewards"};
};

TEST_F(RewardsCommand, DrawsEachScreenWithItsTreeDump) {
    const auto out = folder.path / "out";
    const auto r = run({"--reward", reward(), "--out", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"list", "reward-item", "reward-item-login", "fly", "strip"}) {
        SCOPED_TRACE(name);
        // Decoding the picture catches a truncated or empty PNG, which a check that the file
        // exists would let through.
        const auto image = platform::decodeImage(readFile(out / (std::string(name) + ".png")));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 1920);
    }
    const struct Case {
        const char* file;
        // Pieces of text looked for in the dump: Gold 1500 from the fixture must show as 1,500,
        // for example.
        std::vector<std::string> has;
    } cases[] = {
        {.file = "list.txt",
         .has = {"Canvas/Rewards/RewardItem(Clone)/Content/Text", "text=\"1,500\"",
                 "Canvas/Rewards/RewardCardsBox(Clone)/ContainerCard"}},
        {.file = "reward-item.txt",
         .has = {"RewardItem Popup(Clone)/Panel/Title", "text=\"New reward\"",
                 "You received a new card pack."}},
        {.file = "reward-item-login.txt",
         .has = {"text=\"Welcome!\"", "A gift for joining Quillmoor."}},
        {.file = "fly.txt", .has = {"RewardsFlyAnim Popup(Clone)/Slots/Bottom", "DismissButton"}},
        {.file = "strip.txt", .has = {"RewardBox(Clone)/RewardBoxEntry(Clone)/Text",
                                      "text=\"Core Pack\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string dump = readFile(out / c.file);
        for (const auto& expected : c.has)
            EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    }
    EXPECT_NE(r.out.find("event: NEXT_BATTLE_RESULT_STEP"), std::string::npos) << r.out;
}

TEST_F(RewardsCommand, TheClaimCountsTheHeaderUpWhenTheIconsLand) {
    // Eight frames of 0.1 s run to 0.8 s, past the landing at 0.5 s. The header must go from 100
    // to 100 + 1500 = 1600.
    const auto r = run({"claim", "--reward", reward(), "--dt", "0.1", "--frames", "8"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = testing::lines(r.out);
    // The card opens the general dialog at once; gold flies and lands after 0.5 s.
    EXPECT_EQ(lines.at(0), "open: REWARD_ITEM");
    std::string first, last;
    // Searching backwards from position 0 can match only at the start of a line, so sound, open
    // and event lines are passed over.
    for (const auto& line : lines)
        if (line.rfind("frame=", 0) == 0) {
            if (first.empty())
                first = line;
            last = line;
        }
    EXPECT_NE(first.find("Gold=100"), std::string::npos) << first;
    EXPECT_NE(first.find("flying"), std::string::npos) << first;
    EXPECT_NE(last.find("Gold=1600"), std::string::npos) << last;
    EXPECT_EQ(last.find("flying"), std::string::npos) << last;
}

TEST_F(RewardsCommand, TheFlyDialogClosesTwoSecondsAfterItsDismiss) {
    // Fourteen frames of 0.25 s cover 3.5 s. A dismiss at 1 s closes at 3 s, which leaves time for
    // the closed state to be printed.
    const auto r = run({"fly", "--reward", reward(), "--dt", "0.25", "--frames", "14",
                        "--dismiss-at", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = testing::lines(r.out);
    // Compares whole lines, so "dismiss" does not match "dismissed"; gives -1 when there is none.
    auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text)
                return static_cast<int>(i);
        return -1;
    };
    const int dismiss = at("dismiss");
    const int dismissed = at("dismissed");
    // Must come first: with dismiss at -1 the later order checks could pass for nothing.
    ASSERT_GE(dismiss, 0) << r.out;
    ASSERT_GT(dismissed, dismiss) << r.out;
    EXPECT_GT(at("event: ENABLE_UPDATE_HEADER_VALUES"), dismiss) << r.out;
    EXPECT_NE(lines.back().find("closed"), std::string::npos) << r.out;
}

TEST_F(RewardsCommand, AFileThatIsNoRewardEndsWithOne) {
    std::ofstream(folder.path / "bad.json") << "[1, 2";
    const auto r = run({"--reward", (folder.path / "bad.json").string(), "--out",
                        (folder.path / "o").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("not a reward"), std::string::npos) << r.err;
    // An option without its value is a usage error, code 2, unlike the unreadable reward above.
    EXPECT_EQ(run({"--reward"}).exitCode, 2);
}

}  // namespace
}  // namespace qm::tools
