/*
 * Runs the champions and champion-book commands in process and checks their printed text, exit
 * codes and picture files. Each test gets a temporary folder from SetUp, which is passed as --out
 * and removed again in TearDown. Small helpers cut the printed text into cell or state lines, and
 * the tests then search those lines for fragments such as " owned=yes ". The spelling and spacing
 * of the commands' output is therefore part of what is tested, and a change there has to be made
 * here too.
 */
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
        // The running test's name is part of the folder's, so tests with different names write to
        // different folders. current_test_info() has a value here because SetUp runs as part of a
        // test.
        out = std::filesystem::temp_directory_path() /
              ("qm-champions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(out);
    }
    void TearDown() override {
        // With an error_code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
    }
    // Keeps the lines that begin with "cell ", in printed order. rfind with position 0 can match
    // at the start alone, so the word later in a line does not count.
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
    // Two cells are the least that can show both an owned and an unowned champion, and
    // cells.front() below needs a list that is not empty.
    ASSERT_GE(cells.size(), 2u) << result->out;
    bool sawOwned = false, sawUnowned = false;
    for (const auto& line : cells) {
        SCOPED_TRACE(line);
        // The spaces on both sides are part of the match, so the field has to stand alone in the
        // line.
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
    // Reads the whole dump at once; a failure below prints its first 400 characters.
    text << dump.rdbuf();
    EXPECT_NE(text.str().find("Panel"), std::string::npos) << text.str().substr(0, 400);
    EXPECT_NE(text.str().find("Grid"), std::string::npos);
}

TEST_F(ChampionsCommandTest, SelectorGreysUnownedAndHidingLeavesOwnedOnly) {
    // Both runs write into the same folder, which does no harm here because the test compares
    // their printed text and never opens the files.
    const auto all = runChampionsCommand({"champions", "--grid", "selector", "--out", out.string()});
    const auto owned = runChampionsCommand(
        {"champions", "--grid", "selector", "--hide-unowned", "--out", out.string()});
    ASSERT_TRUE(all && owned);
    ASSERT_EQ(all->exitCode, 0) << all->err;
    ASSERT_EQ(owned->exitCode, 0) << owned->err;
    for (const auto& line : cellLines(all->out)) {
        SCOPED_TRACE(line);
        const bool isOwned = line.find(" owned=yes ") != std::string::npos;
        // A cell with no material prints "material=-". The comparison works both ways: an owned
        // cell must print it and an unowned one must not.
        EXPECT_EQ(line.find("material=-") == std::string::npos, !isOwned);
    }
    const auto shown = cellLines(owned->out);
    // The strict comparison also proves that the full list held at least one champion for the flag
    // to hide.
    EXPECT_LT(shown.size(), cellLines(all->out).size());
    for (const auto& line : shown)
        EXPECT_NE(line.find(" owned=yes "), std::string::npos) << line;
}

TEST_F(ChampionsCommandTest, BadArgumentsAndClicksAreReported) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Code 2 goes with arguments that are refused, code 1 with a well-formed click that finds
        // no cell.
        int code;
        const char* err;
    } cases[] = {
        {.name = "an unknown grid", .args = {"--grid", "arena"}, .code = 2, .err = "--grid"},
        {.name = "an unknown sort", .args = {"--sort", "Power"}, .code = 2, .err = "--sort"},
        {.name = "a click past the grid", .args = {"--click", "999"}, .code = 1, .err = "no cell 999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, with the subcommand first, so no arguments carry over from
        // the case before.
        std::vector<std::string> args{"champions", "--out", out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = runChampionsCommand(args);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->exitCode, c.code);
        EXPECT_NE(result->err.find(c.err), std::string::npos) << result->err;
    }
    // An empty result means the command did not take the arguments at all, whereas a failed run
    // still holds a result with its exit code.
    EXPECT_FALSE(runChampionsCommand({"collection"})) << "another subcommand is not ours";
}

TEST_F(ChampionsCommandTest, RealmTogglesLeaveTheCellsOfThoseRealmsInListOrder) {
    const auto all = runChampionsCommand({"champions", "--grid", "selector", "--out", out.string()});
    const auto some = runChampionsCommand(
        {"champions", "--grid", "selector", "--realms", "Order,Nature", "--out", out.string()});
    ASSERT_TRUE(all && some);
    ASSERT_EQ(some->exitCode, 0) << some->err;
    const auto shown = cellLines(some->out);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), cellLines(all->out).size()) << "some champions are of other realms";
    // The shown cells keep the unfiltered grid's order.
    std::vector<std::string> allNames, shownNames;
    // Cuts the name out of a cell line. In "cell 12 Ann Bee owned=yes" the search from 5, the
    // first digit, finds the space at 7, so the name starts at 8 and runs up to " owned=". Names
    // may therefore hold spaces.
    const auto name = [](const std::string& line) {
        const auto from = line.find(' ', 5) + 1;  // past "cell I "
        return line.substr(from, line.find(" owned=") - from);
    };
    for (const auto& line : cellLines(all->out))
        allNames.push_back(name(line));
    for (const auto& line : shown)
        shownNames.push_back(name(line));
    // Walks both lists with one index that never goes back. With A, B, C, D in full, the shown B,
    // D stop at 1 and 3; a shown D, B would stop at 3, then run to 4, the end, and fail.
    std::size_t at = 0;
    for (const auto& n : shownNames) {
        while (at < allNames.size() && allNames[at] != n)
            ++at;
        EXPECT_LT(at, allNames.size()) << n << " out of order";
    }
}

// Takes its folder, with setup and removal, from the base fixture and adds readers for the book's
// state lines.
class ChampionBookCommandTest : public ChampionsCommandTest {
  protected:
    // Takes the arguments by value, since it adds the subcommand in front and the folder at the
    // end. A missing result is recorded as a failure and replaced by a default one, so the caller
    // can go on without a check.
    UiToolResult run(std::vector<std::string> args) {
        args.insert(args.begin(), "champion-book");
        args.insert(args.end(), {"--out", out.string()});
        auto r = runChampionBookCommand(args);
        EXPECT_TRUE(r);
        return r ? *r : UiToolResult{};
    }
    // Picks the state lines out of the printed text: one for the book as opened, then one for the
    // zoom and one for each click. The local list hides the fixture's folder of the same name.
    static std::vector<std::string> states(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find("mode=") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // The 1-based place in the book of the first entry owned (or not).
    static int firstEntry(const std::string& state, bool owned) {
        // The 8 is the length of "entries=", and the list ends at the next space.
        const auto from = state.find("entries=") + 8;
        std::istringstream in(state.substr(from, state.find(' ', from) - from));
        int i = 0;
        for (std::string entry; std::getline(in, entry, ',');) {
            ++i;
            // Unowned entries carry "(buy)". For "a(buy),b,c" the first owned place is 2 and the
            // first unowned is 1.
            if ((entry.find("(buy)") == std::string::npos) == owned)
                return i;
        }
        // Places start at 1, so 0 is free to mean that no entry matched.
        return 0;
    }
};

TEST_F(ChampionBookCommandTest, ColumnsFollowTheBooksWidth) {
    struct Case {
        const char* width;
        const char* expected;
    } cases[] = {
        // Cells are 210 wide: (1260 + 100) / 210 = 6.48 -> 6, five columns of two rows.
        {.width = "1260", .expected = "columns=5 per-page=10"},
        // (820 + 100) / 210 = 4.4 -> 4, three columns.
        {.width = "820", .expected = "columns=3 per-page=6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const auto r = run({"--width", c.width});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto lines = states(r.out);
        // Without a zoom or clicks there is just the state of the book as opened.
        ASSERT_EQ(lines.size(), 1u) << r.out;
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("mode=Normal page=1/"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("back=0"), std::string::npos);
    }
    EXPECT_GT(std::filesystem::file_size(out / "champion-book.png"), 0u);
}

TEST_F(ChampionBookCommandTest, AnOwnedChampionsElixirsExplainOnceThenToggle) {
    const auto first = states(run({"--width", "1260"}).out);
    ASSERT_EQ(first.size(), 1u);
    // The place is read from a first run instead of being written down, so the test does not
    // depend on which champions the guest owns.
    const int owned = firstEntry(first[0], true);
    ASSERT_GT(owned, 0) << "the guest owns a champion on page 1: " << first[0];
    const auto r = run({"--width", "1260", "--screen", "1024x768", "--zoom", std::to_string(owned),
                        "--elixir-unlock", "--click", "elixir", "--click", "ok", "--click", "elixir",
                        "--click", "escape"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = states(r.out);
    // One line for the opening, one for the zoom and four for the clicks: 1 + 1 + 4 = 6.
    ASSERT_EQ(lines.size(), 6u) << r.out;
    // The zoom holds one champion a page, so the page number equals the champion's place in the
    // book.
    EXPECT_NE(lines[1].find("mode=Zoom page=" + std::to_string(owned) + "/"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("per-page=1"), std::string::npos);
    EXPECT_NE(lines[1].find("zoom=ZoomNormal:"), std::string::npos) << "1024 x 768 is no wide screen";
    EXPECT_NE(lines[2].find("elixirs=hidden"), std::string::npos) << "the explanation comes first";
    EXPECT_NE(lines[3].find("elixirs=shown"), std::string::npos) << "its button opens the panel";
    EXPECT_NE(lines[4].find("elixirs=hidden"), std::string::npos) << "the next click closes it";
    EXPECT_NE(lines[5].find("mode=Normal page=1/"), std::string::npos) << "escape leaves the zoom";
    EXPECT_NE(r.out.find("sound: ui_collection_champ_select.wav"), std::string::npos);
    EXPECT_NE(r.out.find("popup: "), std::string::npos) << r.out;
    // An owned champion is explained in a popup; the toast belongs to the unowned case tested
    // next.
    EXPECT_EQ(r.out.find("toast: "), std::string::npos);
}

TEST_F(ChampionBookCommandTest, AnUnownedChampionsElixirButtonOnlyToastsOnTheWidePage) {
    const auto first = states(run({"--width", "1260"}).out);
    ASSERT_EQ(first.size(), 1u);
    const int unowned = firstEntry(first[0], false);
    ASSERT_GT(unowned, 0) << first[0];
    // No --screen is given, so this run takes the default size, which the wide zoom below relies
    // on.
    const auto r = run({"--zoom", std::to_string(unowned), "--click", "elixir"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = states(r.out);
    // The opening, the zoom and one click.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_NE(lines[1].find("zoom=ZoomWide:"), std::string::npos) << "1920 x 1080 is wide";
    EXPECT_NE(lines[2].find("elixirs=hidden"), std::string::npos);
    EXPECT_NE(r.out.find("toast: toast_elixir_champion_locked"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("popup: "), std::string::npos);
}

TEST_F(ChampionBookCommandTest, BadArgumentsAndClicksAreReported) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {.name = "a champion past the book", .args = {"--zoom", "999"}, .code = 1},
        {.name = "the elixir button outside the zoom", .args = {"--click", "elixir"}, .code = 1},
        {.name = "an unknown button", .args = {"--click", "fly"}, .code = 2},
        {.name = "a bad screen", .args = {"--screen", "wide"}, .code = 2},
    };
    // Just the codes are compared: 1 where the book cannot do what was asked, 2 where the argument
    // itself is not understood.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args).exitCode, c.code);
    }
    EXPECT_FALSE(runChampionBookCommand({"champions"})) << "another subcommand is not ours";
}

}  // namespace
}  // namespace qm::tools
