// The ui subcommand plays a battle through the battle screen with the script's pointer steps.
#include "sim_ui.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/test_data_folder.h"
#include "sim_tool.h"

namespace qm::sim {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct UiRun {
    SimToolResult result;
    std::vector<std::string> lines;
};

UiRun runScript(const platform::TempFolder& folder, const std::string& script,
              std::vector<std::string> extra = {}) {
    const auto file = folder.path / "script.json";
    std::ofstream(file, std::ios::binary) << script;
    std::vector<std::string> args = {"ui", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    UiRun run{runSimTool(args, QM_SIM_CONTENT), {}};
    run.lines = linesOf(run.result.out);
    return run;
}

std::string textOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One of the examples, its shots in `folder`.
UiRun runExample(const platform::TempFolder& folder, const char* name) {
    return runScript(folder, textOf(std::filesystem::path(QM_SIM_EXAMPLES) / name),
                     {"--png", folder.path.string()});
}

// The move results among the lines.
std::vector<nlohmann::json> resultsOf(const UiRun& run) {
    std::vector<nlohmann::json> results;
    for (const std::string& line : run.lines)
        if (line.starts_with("{"))
            results.push_back(nlohmann::json::parse(line));
    return results;
}

TEST(SimUi, ADraggedAllyIsSummonedAndTheTurnEndsAsTheButtonSays) {
    platform::TempFolder folder("qm-sim-ui");
    const UiRun run = runExample(folder, "ui_drag.json");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().rfind("state: ", 0), 0u) << run.lines.back();
    const std::vector<nlohmann::json> results = resultsOf(run);
    ASSERT_EQ(results.size(), 2u) << run.result.out;
    // The drag's summon of the first hand card on slot 4, then the attack button's end of turn.
    EXPECT_EQ(results[0]["gameMessage"]["type"], 2);
    EXPECT_EQ(results[0]["gameMessage"]["slot"], "aF4");
    EXPECT_EQ(results[0]["code"], 0);
    EXPECT_EQ(results[1]["gameMessage"]["type"], 4);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "after.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "after.txt"));
    // The screen's sounds are heard by the engine's audio, the button's among them.
    EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "sound: attack_button"),
              run.lines.end())
        << run.result.out;
}

TEST(SimUi, AnAllyWithASecondTargetWaitsForItThenCarriesItInItsSummon) {
    platform::TempFolder folder("qm-sim-ui");
    const UiRun run = runExample(folder, "ui_second_target.json");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::vector<nlohmann::json> results = resultsOf(run);
    ASSERT_EQ(results.size(), 1u) << run.result.out;
    EXPECT_EQ(results[0]["gameMessage"]["type"], 2);
    EXPECT_EQ(results[0]["gameMessage"]["slot"], "aF2");
    EXPECT_EQ(results[0]["gameMessage"]["secondarySlot"], "bF0") << "the enemy champion, tapped";
    EXPECT_EQ(results[0]["code"], 0);
    // The shot taken while the choice was open shows the target selector and its one target.
    EXPECT_NE(textOf(folder.path / "target.txt").find("targetSelector=PRESENTED targets=bF0"),
              std::string::npos);
    EXPECT_EQ(textOf(folder.path / "after.txt").find("targetSelector="), std::string::npos)
        << "closed after the choice";
}

TEST(SimUi, NothingWaitsOnTheDragPanelWhenTheFirstTurnBegins) {
    // Seed 1 starts with side b, seed 2 with side a: each side is once the second, which gains
    // the mana orb with a full hand.
    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(seed);
        platform::TempFolder folder("qm-sim-ui");
        const UiRun run = runScript(
            folder, std::string(R"({"opponent": "ai", "seed": )") + seed +
                        R"(, "steps": [{"shot": "start"}]})",
            {"--png", folder.path.string()});
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        const std::string tree = textOf(folder.path / "start.txt");
        ASSERT_NE(tree.find("/DragPanel rect="), std::string::npos);
        EXPECT_EQ(tree.find("/DragPanel/"), std::string::npos) << "a card view left behind";
        EXPECT_EQ(tree.find("Mana Orb"), std::string::npos);
    }
}

TEST(SimUi, ScriptsThatCannotRunGiveOneErrorLineAndTwo) {
    struct Case {
        const char* name;
        std::string script;
        const char* error;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"not JSON", "{", "the script is not a JSON object"},
        // Refused by the reader before the steps are written back for the step parser.
        {"100,000 levels in a step", R"({"steps": [{"op": "A.b", "x": )" + deep + "}]}",
         "the script is not a JSON object"},
        {"an unknown step", R"({"steps": [{"jump": 1}]})", "step 0: unknown step \"jump\""},
        {"an unknown opponent", R"({"opponent": "bob", "steps": []})", "\"opponent\" is ai, random or none"},
        {"a shot without a folder", R"({"steps": [{"shot": "x"}]})", "a \"shot\" needs --png DIR"},
        {"an unknown place", R"({"opponent": "none", "steps": [{"tap": "hand 9"}]})",
         "place: nothing at hand 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TempFolder folder("qm-sim-ui");
        const UiRun run = runScript(folder, c.script);
        EXPECT_EQ(run.result.exitCode, 2);
        EXPECT_NE(run.result.err.find(c.error), std::string::npos) << run.result.err;
    }
}

}  // namespace
}  // namespace qm::sim
