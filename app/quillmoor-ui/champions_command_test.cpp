#include "champions_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm::tools {
namespace {

class ChampionsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        out = std::filesystem::temp_directory_path() /
              ("qm-champions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(out);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
    }
    std::vector<std::string> cellLines(const std::string& text) const {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("cell ", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    std::filesystem::path out;
};

TEST_F(ChampionsCommandTest, TheGridListsCellsAndTheShotShowsGridAndPanel) {
    const auto result =
        runChampionsCommand({"champions", "--grid", "store", "--click", "0", "--out", out.string()});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->exitCode, 0) << result->err;
    const auto cells = cellLines(result->out);
    ASSERT_GE(cells.size(), 2u) << result->out;
    bool sawOwned = false, sawUnowned = false;
    for (const auto& line : cells) {
        SCOPED_TRACE(line);
        const bool owned = line.find(" owned=yes ") != std::string::npos;
        (owned ? sawOwned : sawUnowned) = true;
        EXPECT_NE(line.find(owned ? "frame=0.000,0.784,0.000" : "frame=1.000,1.000,1.000"),
                  std::string::npos)
            << "store frames: green when owned, else white";
        EXPECT_NE(line.find("material=-"), std::string::npos) << "store portraits in colour";
    }
    EXPECT_TRUE(sawOwned && sawUnowned) << "the guest owns some champions, not all";
    EXPECT_NE(cells.front().find(" owned=no "), std::string::npos) << "unowned first in a store";
    EXPECT_NE(cells.front().find(" selected"), std::string::npos) << "the clicked cell";
    EXPECT_NE(result->out.find("scroll="), std::string::npos);
    EXPECT_NE(result->out.find("selected: "), std::string::npos);
    EXPECT_NE(result->out.find("sound: ui_gen_select"), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(out / "champions.png"), 0u);
    std::ifstream dump(out / "champions.txt");
    std::ostringstream text;
    text << dump.rdbuf();
    EXPECT_NE(text.str().find("Panel"), std::string::npos) << text.str().substr(0, 400);
    EXPECT_NE(text.str().find("Grid"), std::string::npos);
}

TEST_F(ChampionsCommandTest, SelectorGreysUnownedAndHidingLeavesOwnedOnly) {
    const auto all = runChampionsCommand({"champions", "--grid", "selector", "--out", out.string()});
    const auto owned = runChampionsCommand(
        {"champions", "--grid", "selector", "--hide-unowned", "--out", out.string()});
    ASSERT_TRUE(all && owned);
    ASSERT_EQ(all->exitCode, 0) << all->err;
    ASSERT_EQ(owned->exitCode, 0) << owned->err;
    for (const auto& line : cellLines(all->out)) {
        SCOPED_TRACE(line);
        const bool isOwned = line.find(" owned=yes ") != std::string::npos;
        EXPECT_EQ(line.find("material=-") == std::string::npos, !isOwned);
    }
    const auto shown = cellLines(owned->out);
    EXPECT_LT(shown.size(), cellLines(all->out).size());
    for (const auto& line : shown)
        EXPECT_NE(line.find(" owned=yes "), std::string::npos) << line;
}

TEST_F(ChampionsCommandTest, BadArgumentsAndClicksAreReported) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {.name = "an unknown grid", .args = {"--grid", "arena"}, .code = 2, .err = "--grid"},
        {.name = "an unknown sort", .args = {"--sort", "Power"}, .code = 2, .err = "--sort"},
        {.name = "a click past the grid", .args = {"--click", "999"}, .code = 1, .err = "no cell 999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"champions", "--out", out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = runChampionsCommand(args);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->exitCode, c.code);
        EXPECT_NE(result->err.find(c.err), std::string::npos) << result->err;
    }
    EXPECT_FALSE(runChampionsCommand({"collection"})) << "another subcommand is not ours";
}

}  // namespace
}  // namespace qm::tools
