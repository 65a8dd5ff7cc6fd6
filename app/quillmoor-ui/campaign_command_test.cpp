// The campaign screens drawn through the tool, over the returning player's status.
#include <gtest/gtest.h>

#include "campaign_command.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::readFile;

const std::string kReturning = std::string(QM_SOURCE_FIXTURES) + "/returning.json";
constexpr const char* kFens = "5c87dcc4b6c9d86e993f17a1";

// Puts the command word in front, so tests list only what follows it. An empty result is recorded
// as a failure and replaced by a default one, so the caller can go on reading fields without
// dereferencing nothing.
UiToolResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "campaign");
    auto r = runCampaignCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CampaignCommand, TheMapShowsEveryMissionsStateAndTheSignOnTheCurrentOne) {
    platform::TempFolder folder("qm-campaign");
    const auto r = run({"map", "--status", kReturning, "--campaign", kFens, "--out",
                        folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The returning player has opened the first mission only.
    EXPECT_TRUE(has(r.out, "mission1 id=1 state=UnLocked selected")) << r.out;
    // The id after the name matters: "mission2" alone would also be found in "mission20".
    EXPECT_TRUE(has(r.out, "mission2 id=2 state=Locked"));
    EXPECT_TRUE(has(r.out, "mission20 id=20 state=Locked"));
    // Together with the line above, this fixes the map's length at twenty missions.
    EXPECT_FALSE(has(r.out, "mission21"));
    EXPECT_TRUE(has(r.out, "sign: 1. The Drowned Path"));
    const auto image = platform::decodeImage(readFile(folder.path / "campaign-map.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_TRUE(has(readFile(folder.path / "campaign-map.txt"), "[campaign]"));
}

TEST(CampaignCommand, TheBriefAndTheSelectionOpen) {
    platform::TempFolder folder("qm-campaign");
    // Mission 7 is still locked for this player, yet its brief opens, because the tool selects the
    // mission without regard to its state.
    const auto brief = run({"brief", "--status", kReturning, "--campaign", kFens, "--mission",
                            "7", "--out", folder.path.string()});
    ASSERT_EQ(brief.exitCode, 0) << brief.err;
    EXPECT_TRUE(has(brief.out, "brief: Mission 7: The Fen Lord")) << brief.out;
    EXPECT_TRUE(has(brief.out, "fight=hidden boss=shown")) << "the end of the first chapter is a boss";
    // No --campaign here, so the run uses the campaign selected under this status. The folder can
    // be shared because the screen's name is part of the file name.
    const auto select = run({"select", "--status", kReturning, "--out", folder.path.string()});
    ASSERT_EQ(select.exitCode, 0) << select.err;
    EXPECT_TRUE(platform::decodeImage(readFile(folder.path / "campaign-select.png")));
}

TEST(CampaignCommand, TheCompletionPopupsOpenWithTheLastMissionsWording) {
    platform::TempFolder folder("qm-campaign");
    struct Case {
        const char* screen;
        const char* mission;
        const char* line;
    };
    // Mission 20 is the last one, so the same popup changes both its title and its button compared
    // with mission 2. The boss and help screens do not read the mission; their "1" only fills the
    // argument.
    for (const Case& c : {Case{"mission-complete", "2", "mission-complete: Mission complete / Continue"},
                          Case{"mission-complete", "20",
                               "mission-complete: Campaign complete / Claim rewards"},
                          Case{"complete", "20", "campaign-complete: open"},
                          Case{"boss", "1", "boss: Campaign Unlock Boss Left"},
                          // Twenty missions' Normal and Fearless card rewards.
                          Case{"help", "1", "help: cards=40"}}) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.mission);
        // Every case passes the same flags, including the ones its screen ignores, so the table
        // holds only what differs.
        const auto r = run({c.screen, "--status", kReturning, "--campaign", kFens, "--mission",
                            c.mission, "--out", folder.path.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(has(r.out, c.line)) << r.out;
        EXPECT_TRUE(platform::decodeImage(
            readFile(folder.path / (std::string("campaign-") + c.screen + ".png"))));
    }
}

TEST(CampaignCommand, BadInputIsAnErrorNotACrash) {
    platform::TempFolder folder("qm-campaign");
    // The two codes differ on purpose: a mission missing from a known campaign is a bad argument,
    // 2, while a campaign that cannot be found is 1. Neither run passes --status, so both use the
    // default one.
    EXPECT_EQ(run({"map", "--campaign", kFens, "--mission", "99", "--out", folder.path.string()})
                  .exitCode,
              2);
    EXPECT_EQ(run({"map", "--campaign", "nope", "--out", folder.path.string()}).exitCode, 1);
    // The parser refuses this name and chooses the code itself, so the test asks only that it is
    // not 0.
    EXPECT_NE(run({"wander", "--out", folder.path.string()}).exitCode, 0);
}

}  // namespace
}  // namespace qm::tools
