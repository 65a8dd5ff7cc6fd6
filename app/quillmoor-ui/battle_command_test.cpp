// The battle screen's picture over a seed's battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(BattleCommand, ThePictureShowsTheBoardWithItsCards) {
    platform::TempFolder out("qm-battle-shot");
    const auto r = runWidgetCommand(
        {"battle", "--out", out.path.string(), "--seed", "3", "--screen", "1280x720"});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->exitCode, 0) << r->err;
    const auto image = platform::decodeImage(readFile(out.path / "battle.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    const std::string dump = readFile(out.path / "battle.txt");
    const std::string root = "Canvas/Battlefield View(Clone)/";
    // Both champions stand in their rows' first slot; the player's hand holds cards; the HUD and
    // the buttons are there.
    for (const std::string& expected :
         {root + "Opponent/Slots/Slot0/Vessa ", root + "Player/Slots/Slot0/Solenne ",
          root + "Player/Hand/HandSlot0/", root + "Player/Hud/Mana ",
          root + "Player/Hud/Pile/PileSize ", root + "Controls/AttackButton ",
          root + "Controls/EndTurnButton "})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
}

TEST(BattleCommand, ATurnShotCatchesTheTurnsEffectsPlaying) {
    platform::TempFolder out("qm-battle-shot");
    const auto r = runWidgetCommand({"battle", "--out", out.path.string(), "--seed", "3",
                                     "--shots", "turn:4", "--frames", "1", "--dt", "0.05",
                                     "--screen", "640x360"});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->exitCode, 0) << r->err;
    const std::string dump = readFile(out.path / "battle.txt");
    const auto block = dump.find("[effects]\n");
    ASSERT_NE(block, std::string::npos) << dump;
    // One line per effect playing: its name and its sorting order.
    const std::string effects = dump.substr(block + 10);
    EXPECT_NE(effects.find(" order="), std::string::npos) << effects;
}

TEST(BattleCommand, BadSizesAndShotsAreUsageErrors) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {.name = "screen", .args = {"--screen", "wide"}},
        {.name = "shots without a turn", .args = {"--shots", "turn:x"}},
        {.name = "shots of turn 0", .args = {"--shots", "turn:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TempFolder out("qm-battle-shot");
        std::vector<std::string> args{"battle", "--out", out.path.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runWidgetCommand(args);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->exitCode, 2);
    }
}

}  // namespace
}  // namespace qm::tools
