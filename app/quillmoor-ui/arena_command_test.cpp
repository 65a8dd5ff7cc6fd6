// The arena screens drawn through the tool: each opens with its state, its pictures shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "arena_command.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::readFile;

TEST(ArenaCommand, EachScreenOpensWithItsStateAndShowsItsParts) {
    struct Case {
        const char* screen;
        const char* state;  // in the printed [arena] block
        const char* part;   // a line of the tree dump
    };
    const Case cases[] = {
        // The mode pictures load opaque, not left transparent.
        {"selector", "mode=Versus text=Fight other players",
         "Arena Popup/Panel/Frame/Image/versus rect=(790,460,700,340) sprite=versus color=#FFFFFFFF"},
        {"activate", "free=yes", "Panel/Picture rect=(830,470,260,140) sprite=solo color=#FFFFFFFF"},
        // The run champion's experience bar goes into the card's slot under the art.
        {"solo", "Boss mark=LOCKED", "User/Champion/AscensionSlot/Ascension Level Bar(Clone)"},
        // A guest status has no quests: the lobby shows the content's, fitted to its side.
        {"versus", "champion=champion_vessa play=on",
         "QuestsArena Panel(Clone)/Panel/Content/QuestObjective(Clone)/Panel/Title"},
    };
    platform::TempFolder folder{"qm-arena"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const auto r = runArenaCommand({"arena", c.screen, "--out", folder.path.string()});
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(r->exitCode, 0) << r->err;
        EXPECT_NE(r->out.find(c.state), std::string::npos) << r->out;
        const auto base = folder.path / (std::string("arena-") + c.screen);
        EXPECT_NE(readFile(base.string() + ".txt").find(c.part), std::string::npos);
        const auto picture = platform::decodeImage(readFile(base.string() + ".png"));
        ASSERT_TRUE(picture.has_value());
        EXPECT_TRUE(testing::drawn(*picture));
    }
    EXPECT_FALSE(runArenaCommand({"arenas"}).has_value());
}

// A versus battle's pending change of points: the lobby counts it, bonus last, in its colour.
TEST(ArenaCommand, TheLobbyPlaysAPendingChangeOfRankPoints) {
    platform::TempFolder folder{"qm-arena-points"};
    const auto r = runArenaCommand({"arena", "versus", "--points-before", "120", "--points-after",
                                    "135", "--bonus", "10", "--out", folder.path.string()});
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->exitCode, 0) << r->err;
    EXPECT_NE(r->out.find("points=\"125 RP\""), std::string::npos) << "up to 135 - 10 first: " << r->out;
    const std::string dump = readFile((folder.path / "arena-versus.txt").string());
    EXPECT_NE(dump.find("Rank/BonusStreak/Text rect="), std::string::npos);
    EXPECT_NE(dump.find("text=\"+10 win streak\""), std::string::npos);
}

}  // namespace
}  // namespace qm::tools
