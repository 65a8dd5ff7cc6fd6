// The battle screen's picture over a seed's battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

// Binary mode keeps the PNG's bytes as they are for the decoder. A file that cannot be opened
// gives an empty string and no error here, so a picture or dump that was never written shows up as
// a failed decode or a failed find in the test that asked for it.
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
    // The result is dereferenced from here on, so an empty one has to end the test; the same pair
    // of ASSERTs follows the other successful runs.
    ASSERT_TRUE(r);
    ASSERT_EQ(r->exitCode, 0) << r->err;
    const auto image = platform::decodeImage(readFile(out.path / "battle.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    const std::string dump = readFile(out.path / "battle.txt");
    // In the paths below, a trailing space ends a node's name, so "Hud/Mana " does not match a
    // longer name that starts with Mana. A trailing slash asks for a child instead: "HandSlot0/"
    // is found only when something lies in that slot.
    const std::string root = "Canvas/Battlefield View(Clone)/";
    // Both champions stand in their rows' first slot; the player's hand holds cards; the HUD, the
    // piles' card backs and the attack button are there, the end-turn button hidden behind it
    // until the player attacks.
    for (const std::string& expected :
         {root + "Opponent/Slots/Slot0/Vessa ", root + "Player/Slots/Slot0/Solenne ",
          root + "Player/Hand/HandSlot0/", root + "Player/Hud/Mana ",
          root + "Player/Hud/Pile/PileSize ", root + "Player/Hud/Pile/CardBacks/",
          root + "Opponent/Hud/Pile/CardBacks/", root + "Controls/AttackButton "})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    // A search for something absent would also succeed on an empty dump; the finds above rule that
    // out.
    EXPECT_EQ(dump.find(root + "Controls/EndTurnButton "), std::string::npos);
}

TEST(BattleCommand, TheComputersTurnsAssertNothing) {
    // The champions' blood abilities are looked up by level through the card services: without
    // the content's levels every lookup logged a failed assertion.
    platform::TempFolder out("qm-battle-asserts");
    // Made before the run, so that what the run logs is there to read afterwards.
    engine::LogCapture log;
    const auto r = runWidgetCommand({"battle", "--out", out.path.string(), "--seed", "3",
                                     "--screen", "640x360", "--frames", "300"});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->exitCode, 0) << r->err;
    std::vector<std::string> asserted;
    for (const auto& line : log.lines())
        if (line.find("Assertion failed") != std::string::npos)
            asserted.push_back(line);
    // Comparing with an empty vector, not just testing for emptiness, makes a failure print the
    // assertion lines themselves.
    EXPECT_EQ(asserted, std::vector<std::string>{});
}

TEST(BattleCommand, TheResultPopupsAreShotOverTheBoard) {
    struct Case {
        const char* result;
        const char* title;
        const char* file;
    };
    // Each result writes files named after itself, "battle_" plus the value of --result, and each
    // case gets a folder of its own, so a file found there comes from that case's run.
    for (const Case& c : {Case{"victory", "Victory Popup(Clone)/", "battle_victory"},
                          Case{"defeat", "Defeat Popup(Clone)/", "battle_defeat"}}) {
        SCOPED_TRACE(c.result);
        platform::TempFolder out("qm-battle-shot");
        const auto r = runWidgetCommand({"battle", "--out", out.path.string(), "--screen",
                                         "1280x720", "--frames", "3", "--result", c.result});
        ASSERT_TRUE(r);
        ASSERT_EQ(r->exitCode, 0) << r->err;
        EXPECT_TRUE(platform::decodeImage(readFile(out.path / (std::string(c.file) + ".png"))));
        const std::string dump = readFile(out.path / (std::string(c.file) + ".txt"));
        // The pieces join into one path, for example "Canvas/Victory Popup(Clone)/Panel/Continue
        // ". Both popups must carry all three buttons.
        for (const char* button : {"Continue ", "Market ", "Upgrade "})
            EXPECT_NE(dump.find(std::string("Canvas/") + c.title + "Panel/" + button),
                      std::string::npos)
                << button;
    }
    platform::TempFolder shot("qm-battle-shot");
    // "settings" goes through the same --result flag but opens a popup with toggles and a
    // surrender button, so it is checked apart from the two outcomes above.
    const auto settings = runWidgetCommand({"battle", "--out", shot.path.string(), "--screen",
                                            "1280x720", "--frames", "3", "--result", "settings"});
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->exitCode, 0) << settings->err;
    const std::string dump = readFile(shot.path / "battle_settings.txt");
    for (const char* toggle : {"Panel/Vfx/VfxOn ", "Panel/Vfx/VfxOff ", "Panel/Emotes/EmotesOn ",
                               "Panel/Emotes/EmotesOff ", "Panel/Surrender "})
        EXPECT_NE(dump.find(std::string("Canvas/Settings Battle Popup(Clone)/") + toggle),
                  std::string::npos)
            << toggle;
    platform::TempFolder out("qm-battle-shot");
    // A value that --result does not know is a usage error, exit code 2, not a run without a
    // popup.
    const auto bad = runWidgetCommand({"battle", "--out", out.path.string(), "--result", "draw"});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->exitCode, 2);
}

TEST(BattleCommand, TheEquipmentPanelIsShotMidUseAndUnderTheHover) {
    const std::string root = "Canvas/Battlefield View(Clone)/";
    // The flags are a list because --equipment-use takes a value and --equipment-hover takes none.
    struct Case {
        std::vector<std::string> flags;
        const char* file;
        std::string panel;  // where the panel hangs in the dump
        const char* title;
    };
    // Both --equipment-use moments, 0.2 and 1.6, expect the same file name, parent and title.
    // Under the hover the panel hangs below the ability itself and not below AboveDragPanel.
    const Case cases[] = {
        {{"--equipment-use", "0.2"}, "battle_equipment", root + "AboveDragPanel/EquipmentTooltip ",
         "Poison Fangs"},
        {{"--equipment-use", "1.6"}, "battle_equipment", root + "AboveDragPanel/EquipmentTooltip ",
         "Poison Fangs"},
        {{"--equipment-hover"}, "battle_equipment_hover",
         root + "Player/Abilities/Ability0/EquipmentTooltip ", "Divine Trumpet"},
    };
    for (const Case& c : cases) {
        // With a single flag, front and back are the same element, so the hover's trace names its
        // flag twice.
        SCOPED_TRACE(c.flags.front() + " " + c.flags.back());
        platform::TempFolder out("qm-battle-shot");
        std::vector<std::string> args{"battle", "--out", out.path.string(), "--screen", "1280x720"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const auto r = runWidgetCommand(args);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->exitCode, 0) << r->err;
        EXPECT_TRUE(platform::decodeImage(readFile(out.path / (std::string(c.file) + ".png"))));
        const std::string dump = readFile(out.path / (std::string(c.file) + ".txt"));
        EXPECT_NE(dump.find(c.panel), std::string::npos) << dump;
        // This path starts at the tooltip, so it fits under either parent; the full place was
        // checked just above.
        EXPECT_NE(dump.find("EquipmentTooltip/Title rect="), std::string::npos);
        EXPECT_NE(dump.find(std::string("text=\"") + c.title + "\""), std::string::npos);
    }
    platform::TempFolder out("qm-battle-shot");
    // Equipment flags cannot be combined with a result popup, and a negative use time is refused;
    // each must end with exit code 2. Only the code is looked at, so one folder serves all three.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--equipment-use", "0.5", "--result", "victory"},
             {"--equipment-hover", "--result", "defeat"},
             {"--equipment-use", "-1"}}) {
        std::vector<std::string> args{"battle", "--out", out.path.string()};
        args.insert(args.end(), bad.begin(), bad.end());
        const auto r = runWidgetCommand(args);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->exitCode, 2) << bad.front();
    }
}

TEST(BattleCommand, ABadScreenSizeIsAUsageError) {
    platform::TempFolder out("qm-battle-shot");
    // "wide" lacks the WIDTHxHEIGHT form that the other tests pass, such as 1280x720.
    const auto r = runWidgetCommand({"battle", "--out", out.path.string(), "--screen", "wide"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->exitCode, 2);
}

}  // namespace
}  // namespace qm::tools
