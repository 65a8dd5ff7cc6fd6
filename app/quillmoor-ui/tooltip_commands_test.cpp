/*
 * These tests run the tooltip, icontext and title commands through runWidgetCommand, as the
 * command line would, and check exit codes, printed lines and written files. Each run that writes
 * gets its own temporary folder. The printed text is the main evidence: `field` takes single
 * values out of a line, and pictures are merely checked to decode.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "widget_commands.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

// Gives the shared temporary folder type this suite's own name prefix.
struct TempDir : platform::TempFolder {
    TempDir() : TempFolder("qm-tooltips") {}
};

using testing::lines;

// An unknown command name gives no result. That is recorded as a failure, and a default result is
// returned so the caller does not dereference an empty optional.
UiToolResult run(std::vector<std::string> args) {
    auto r = runWidgetCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

// Empty bytes, as from a file that could not be opened, count as a failure before the decoder is
// asked.
bool decodes(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    return !bytes.empty() && platform::decodeImage(bytes).has_value();
}

// The number after `key=` in a line, or the text up to the next blank.
std::string field(const std::string& line, const std::string& key) {
    // The key is matched as plain text, so the first "key=" in the line wins, even at the end of a
    // longer key.
    const auto at = line.find(key + "=");
    if (at == std::string::npos)
        return {};
    const auto begin = at + key.size() + 1;
    // For "panel active=1 local=..." and "active", begin is 13 and the next blank is at 14, so one
    // character is taken. With no blank left, the huge length is cut at the line's end by substr.
    return line.substr(begin, line.find(' ', begin) - begin);
}

// The hover starts in frame 1, so by frame f the tooltip has waited (f - 1) * 0.125 s. On desktop
// frame 5 has waited exactly 0.5 s and still says toShow; frame 6, at 0.625 s, shows. On mobile
// 0.625 s is short of 0.65 s, so frame 7 is the first.
TEST(TooltipCommands, TheTooltipShowsAfterItsStrictDelayOnTheChosenSide) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int firstShowing;   // frame
        char worldAxis;     // the panel lies beyond the element on this axis
        int direction;      // +1 above or right, -1 below or left
    };
    const Case cases[] = {
        {"desktop, Bottom: 0.5 s exactly still waits", {"--side", "Bottom"}, 6, 'y', -1},
        {"desktop, Right", {"--side", "Right", "--element", "100x40"}, 6, 'x', 1},
        {"mobile waits 0.65 s and keeps its side", {"--side", "Left", "--mobile"}, 7, 'x', -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        std::vector<std::string> args{"tooltip", "--dt", "0.125", "--frames", "8", "--out",
                                      out.path.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto l = lines(r.out);
        // Eight frame lines and the closing panel line, which is l[8].
        ASSERT_EQ(l.size(), 9u);
        for (int f = 1; f <= 8; ++f)
            EXPECT_EQ(field(l[f - 1], "state"), f < c.firstShowing ? "toShow" : "showing")
                << l[f - 1];
        const std::string world = field(l[8], "world");
        ASSERT_FALSE(world.empty()) << l[8];
        float x = 0.f, y = 0.f, z = 0.f;
        ASSERT_EQ(std::sscanf(world.c_str(), "(%f,%f,%f)", &x, &y, &z), 3);
        // The element is at the screen's centre, (640, 360).
        const float along = c.worldAxis == 'x' ? x - 640.f : y - 360.f;
        // The direction turns left and below into positive distances: a panel at x = 490 lies -150
        // from the centre, and times -1 that is 150.
        EXPECT_GT(along * static_cast<float>(c.direction), 30.f);
        EXPECT_EQ(field(l[8], "active"), "1");
        EXPECT_TRUE(decodes(out.path / "tooltip.png"));
        EXPECT_TRUE(std::filesystem::exists(out.path / "tooltip.txt"));
    }
}

// The element's centre is 20 pixels from the left and lower edges, so a panel below it would leave
// the screen. Four frames of 0.25 s are enough to show it: by frame 4 the wait is 0.75 s.
TEST(TooltipCommands, APanelAtTheEdgeIsPushedInside) {
    TempDir out;
    const auto r = run({"tooltip", "--side", "Bottom", "--at", "20,20", "--dt", "0.25", "--frames",
                        "4", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(r.out);
    float x = 0.f, y = 0.f, z = 0.f;
    // With "panel none" the field is empty and sscanf does not return 3, so a missing panel fails
    // here.
    ASSERT_EQ(std::sscanf(field(l.back(), "world").c_str(), "(%f,%f,%f)", &x, &y, &z), 3) << r.out;
    // Its centre is at least half a panel (taller than 35 pixels) from the edges.
    EXPECT_GT(x, 100.f);
    EXPECT_GT(y, 35.f + 20.f);
}

// In the two icon cases the icon's side is 1.5 times the font size: 84 for the default 56, and 60
// for 40.
TEST(TooltipCommands, IconTextPrintsRowsAndIcons) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> expected;  // lines, icons' x left out
    };
    const Case cases[] = {
        {"a forced token", {"--text", "Deal 2 {at} damage"},
         {"row 0 \"Deal 2        damage\"", "  icon atk size=84.00x84.00"}},
        {"checked words", {"--text", "Gain Order", "--check-images", "--font", "40"},
         {"row 0 \"Gain           Order\"", "  icon Order size=60.00x60.00"}},
        {"an unknown token and an open brace", {"--text", "{zz} then {at"},
         {"row 0 \"       then {at\""}},
        {"rows at a narrow width", {"--text", "one two three", "--width", "120", "--font", "40"},
         {"row 0 \"one \"", "row 1 \"two \"", "row 2 \"three\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        std::vector<std::string> args{"icontext", "--out", out.path.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> got;
        // The blank before "x=" keeps the cut away from the x inside "84.00x84.00". Row lines hold
        // no " x=" and stay whole.
        for (const auto& line : lines(r.out))
            got.push_back(line.substr(0, line.find(" x=")));
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(decodes(out.path / "icontext.png"));
    }
}

TEST(TooltipCommands, TheDetailBoxOfAChampionAndOfASpell) {
    struct Case {
        const char* card;
        bool splitRow;
        int rows;
    };
    // The spell is given a level as well, which must not bring a split row.
    for (const Case c : {Case{"champion_oren", true, 10}, Case{"spell_thunderbolt", false, 2}}) {
        SCOPED_TRACE(c.card);
        TempDir out;
        const auto r = run({"title", "--card", c.card, "--level", "2", "--out", out.path.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto l = lines(r.out);
        EXPECT_EQ(static_cast<int>(l.size()), c.rows) << r.out;
        EXPECT_EQ(r.out.find("split row") != std::string::npos, c.splitRow);
        EXPECT_TRUE(decodes(out.path / ("title-" + std::string(c.card) + ".png")));
    }
    TempDir out;
    // An unknown card fails after the stage is built, hence 1. The next two are refused while
    // arguments are checked, hence 2, and nothing is written to "x".
    EXPECT_EQ(run({"title", "--card", "nope", "--out", out.path.string()}).exitCode, 1);
    EXPECT_EQ(run({"tooltip", "--side", "Middle", "--dt", "1", "--frames", "1", "--out", "x"}).exitCode, 2);
    EXPECT_EQ(run({"tooltip", "--element", "wide", "--dt", "1", "--frames", "1", "--out", "x"}).exitCode, 2);
}

}  // namespace
}  // namespace qm::tools
