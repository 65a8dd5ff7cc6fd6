// The glory path screens traced and drawn through the tool.
#include <gtest/gtest.h>

#include <filesystem>

#include "glory_command.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

class GloryCommand : public ::testing::Test {
  protected:
    UiToolResult run(std::vector<std::string> args) {
        args.insert(args.begin(), "glory");
        auto r = runGloryCommand(args);
        EXPECT_TRUE(r.has_value());
        return r ? *r : UiToolResult{};
    }
    static std::string frame(const std::string& out, int n) { return testing::frameLine(out, n); }
    // gtest makes a new fixture for each test, so each gets a folder of its own.
    platform::TempFolder folder{"qm-glory"};
};

TEST_F(GloryCommand, TheViewTracksATapAndAClaimAndDrawsEachFrame) {
    const auto out = folder.path / "out";
    // At 0.05 a frame the run lasts 2 seconds: the tap falls at about frame 20 and the claim at
    // about frame 24. Frame 10 is read before both, 30 and 40 after.
    const auto r = run({"view", "--dt", "0.05", "--frames", "40", "--tap", "3@1.0", "--claim",
                        "1@1.2", "--out", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Four of the first season's steps reached: level 4, the first free track claimable.
    EXPECT_NE(frame(r.out, 30).find("marker=4"), std::string::npos) << frame(r.out, 30);
    EXPECT_NE(frame(r.out, 10).find("3f:ForClaim"), std::string::npos);
    EXPECT_NE(frame(r.out, 40).find("1f:Claimed"), std::string::npos);
    // The claim went to step 1 while the panel was open on step 3, so the panel has to keep its
    // node.
    EXPECT_NE(frame(r.out, 40).find("panel=3f:ForClaim"), std::string::npos) << frame(r.out, 40);
    EXPECT_NE(r.out.find("pass: title=\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out / "glory-view-040.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "glory-view.txt"));
}

TEST_F(GloryCommand, BadStepsAndModesAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    // The first two fail in parseNodeStep: "3" has no '@' and "p@1" no digits once the p is taken
    // off. All three are refused before the output folder is made, so "x" is never created.
    const Case cases[] = {
        {.name = "no time", .args = {"view", "--tap", "3", "--dt", "0.1", "--frames", "1", "--out", "x"}},
        {.name = "no order", .args = {"view", "--claim", "p@1", "--dt", "0.1", "--frames", "1", "--out", "x"}},
        {.name = "unknown mode", .args = {"map", "--dt", "0.1", "--frames", "1", "--out", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args).exitCode, 2);
    }
}

TEST_F(GloryCommand, TheSeasonEndListsWhatIsLeft) {
    const auto out = folder.path / "end";
    // With no --status the user comes from defaultProgress, so the count below rests on its four
    // reached steps.
    const auto r = run({"season-end", "--dt", "0.05", "--frames", "10", "--out", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Four steps, both tracks each.
    EXPECT_NE(frame(r.out, 10).find("listed=8"), std::string::npos) << frame(r.out, 10);
}

}  // namespace
}  // namespace qm::tools
