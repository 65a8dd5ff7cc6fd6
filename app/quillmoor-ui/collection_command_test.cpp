/*
 * Runs the collection, craft and select-deck subcommands in-process through runCollectionCommand
 * and judges them by exit code, captured output and the files they leave. Each test gets its own
 * temporary folder, which holds the step script going in and the shots coming out. The script has
 * to be on disk before the call, and the summaries are read after it. Expected text is matched as
 * substrings with the tabs and newlines included, so a string spanning several lines also fixes
 * their order and that nothing stands between them.
 */
#include "collection_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm::tools {
namespace {

// A file that cannot be opened gives an empty string instead of an error, so a shot that was not
// written shows up as a failed find. A check that some text is absent would pass on such an empty
// string, so pair it with one for text that must be there.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CollectionCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture running side by
        // side do not write into each other's folder.
        out =
            std::filesystem::temp_directory_path() /
            ("qm-collection-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(out);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
    }
    std::filesystem::path out;
};

TEST_F(CollectionCommandTest, AScriptTurnsPagesAndEachShotWritesAPictureAndASummary) {
    const auto script = out / "steps.txt";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the script before the command opens it.
    std::ofstream(script) << "# the first page, then the next one by its button\n"
                             "shot first\n"
                             "click Menus/Views/Collections View/Books/Cards/CardBook/Next\n"
                             "wait 0.3\n"
                             "shot second\n";
    const auto result =
        runCollectionCommand({"collection", "--script", script.string(), "--out", out.string()});
    // An assertion and not an expectation, because the optional is dereferenced right below.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 0) << result->err;
    EXPECT_NE(result->out.find("sound: music_collection"), std::string::npos) << result->out;
    for (const char* shot : {"first", "second"}) {
        SCOPED_TRACE(shot);
        // This form of file_size throws when the file does not exist, so a missing picture fails
        // the test as well as an empty one.
        EXPECT_GT(std::filesystem::file_size(out / (std::string(shot) + ".png")), 0u);
    }
    const std::string first = readAll(out / "first.txt");
    EXPECT_NE(first.find("Order selected"), std::string::npos);
    EXPECT_NE(first.find("Page 1"), std::string::npos);
    EXPECT_NE(first.find("Shadow Court"), std::string::npos) << "the guest's deck";
    // Header and entry are matched as one string, which makes DeckList the line directly under
    // [bars] and not just a name somewhere in the tree dump.
    EXPECT_NE(first.find("[bars]\nDeckList"), std::string::npos);
    EXPECT_NE(readAll(out / "second.txt").find("Page 2"), std::string::npos);
}

TEST_F(CollectionCommandTest, DeckStartsInTheEditorAndTheSummaryListsRowsAndBookLocks) {
    const auto script = out / "steps.txt";
    std::ofstream(script) << "shot deck\n";
    const auto result = runCollectionCommand(
        {"collection", "--deck", "deck_vessa", "--script", script.string(), "--out", out.string()});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 0) << result->err;
    const std::string dump = readAll(out / "deck.txt");
    EXPECT_NE(dump.find("[deck]\ncount\t"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\tcount=2\n"), std::string::npos) << "the guest's rows";
    EXPECT_NE(dump.find("[book edit]\n"), std::string::npos);
    EXPECT_NE(dump.find("\nDeckEditor\n"), std::string::npos) << "the editor is the current bar";
    EXPECT_NE(dump.find("\tlock=\"Limit 2\"\tpips=2\n"), std::string::npos)
        << "a card at its limit";

    // This run has no script: the deck id alone must make the command fail, with the id named in
    // the error text.
    const auto missing =
        runCollectionCommand({"collection", "--deck", "no_such_deck", "--out", out.string()});
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->exitCode, 0);
    EXPECT_NE(missing->err.find("no deck no_such_deck"), std::string::npos);
}

TEST_F(CollectionCommandTest, TheCosmeticBooksShowTheEditedDecksBarOfTheirTypeAndRealmsBringBackTheRows) {
    const std::string books = "Menus/Views/Collections View/Books/";
    const auto script = out / "steps.txt";
    // Each click is followed by a wait before its shot, so the summary is taken after frames have
    // run and not in the click's own state. The last step goes back to a realm bookmark to show
    // that the card rows return.
    std::ofstream(script) << "click " << books << "BookMarks/Cosmetics\nwait 0.3\nshot backs\n"
                          << "click " << books << "Cosmetics/CosmeticBooks/Types/Skin\nwait 0.3\nshot skins\n"
                          << "click " << books << "BookMarks/Shadow\nwait 0.3\nshot rows\n";
    const auto result = runCollectionCommand(
        {"collection", "--deck", "deck_vessa", "--script", script.string(), "--out", out.string()});
    ASSERT_TRUE(result);
    // Stops the test here on failure, since the dumps read in the loop may not all exist when a
    // step failed.
    ASSERT_EQ(result->exitCode, 0) << result->err;
    struct Shot {
        const char* name;
        const char* mode;
    } shots[] = {
        {"backs", "mode\tcosmetic\nbar\tCardBack\n"},
        {"skins", "mode\tcosmetic\nbar\tSkin\n"},
        {"rows", "mode\tcards\n"},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        const std::string dump = readAll(out / (std::string(shot.name) + ".txt"));
        EXPECT_NE(dump.find(shot.mode), std::string::npos) << dump.substr(dump.find("[deck]"));
    }
}

TEST_F(CollectionCommandTest, BadArgumentsAndStepsAreReported) {
    // A null script means the run gets no --script. Code 2 is expected where the command line
    // itself is rejected, code 1 where the arguments parse but a step of the script cannot be
    // carried out.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* script;
        int code;
        const char* err;
    } cases[] = {
        {"a bad screen size", {"--screen", "wide"}, nullptr, 2, "--screen takes WxH"},
        {"an unknown step", {}, "dance now\n", 1, "unknown step: dance now"},
        {"a path to nothing", {}, "click Menus/Nowhere\n", 1, "no object Menus/Nowhere"},
        {"an unknown key", {}, "key Sideways\n", 1, "no key Sideways"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"collection", "--out", out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.script) {
            // The cases share one script file. Opening it truncates it, so no step of the previous
            // case is left over.
            std::ofstream(out / "s.txt") << c.script;
            args.insert(args.end(), {"--script", (out / "s.txt").string()});
        }
        const auto result = runCollectionCommand(args);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->exitCode, c.code);
        EXPECT_NE(result->err.find(c.err), std::string::npos) << result->err;
    }
    // A foreign subcommand gives an empty optional, which differs from a result with a failing
    // exit code: it lets the caller try another command.
    EXPECT_FALSE(runCollectionCommand({"cards"})) << "another subcommand is not ours";
}

TEST_F(CollectionCommandTest, CraftBreaksACopyAfterTheDeckWarningAndReportsTheSteps) {
    // The guest owns two Archer Adepts and "Shield Wall" uses both: breaking one asks first.
    const auto script = out / "steps.txt";
    // The break click only raises the question, so the script shoots both popups, waits, and then
    // confirms with Button 0. The longer wait before the last shot gives the break time to finish,
    // which the FINISH_CRAFT_BREAK check below relies on.
    std::ofstream(script)
        << "shot open\n"
           "click Menus/Modal Views/CardCraftZoom Popup/Panels/Content/Break/Button\n"
           "shot asked\n"
           "wait 0.5\n"
           "click Menus/Modal Views/DynamicYesOrNo Popup/Panel/Buttons/Button 0\n"
           "wait 3.2\n"
           "shot broken\n";
    const auto result = runCollectionCommand(
        {"craft", "--card", "ally_archer_adept", "--script", script.string(), "--out", out.string()});
    ASSERT_TRUE(result);
    const std::string open = readAll(out / "open.txt");
    EXPECT_NE(open.find("copies\t2\nsecond card\tshown"), std::string::npos) << open;
    EXPECT_NE(open.find("panel break\tcost=+5\tbutton=on"), std::string::npos) << open;
    EXPECT_NE(readAll(out / "asked.txt").find("[popups]\nCardCraftZoom Popup\nDynamicYesOrNo Popup"),
              std::string::npos);
    EXPECT_EQ(result->exitCode, 0) << result->err;
    const std::string broken = readAll(out / "broken.txt");
    // The copies fall from the 2 in open.txt to 1. The essence is compared as a total, so changing
    // the guest's starting essence or the value of a break means changing this string too.
    EXPECT_NE(broken.find("essence\t125\tshown\ncopies\t1"), std::string::npos) << broken;
    // One string for both events: the header event must be printed directly before the deck event,
    // with no other output line between them.
    EXPECT_NE(result->out.find("event: DISALBE_UPDATE_HEADER_VALUES\nevent: REMOVED_CARDS_FROM_DECK"),
              std::string::npos)
        << result->out;
    EXPECT_NE(result->out.find("event: FINISH_CRAFT_BREAK"), std::string::npos) << result->out;
    EXPECT_NE(result->out.find("\"message\":\"BreakCard\""), std::string::npos) << result->out;
}

TEST_F(CollectionCommandTest, SelectDeckFollowsTheBattleKind) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> expected;
        int exitCode;
    };
    // Practice lists both decks, with the complete one selected. Fixing the champion to
    // champion_corvin leaves only Shield Wall, so play is shown but off and the tip appears. The
    // last case expects no text and is judged by its exit code alone.
    const Case cases[] = {
        {.name = "practice: the title asks for the player's deck",
         .args = {"--battle", "practice"},
         .expected = {"title\tSELECT YOUR DECK\nShadow Court\tselected\nShield Wall\tincomplete\n",
                      "play\tshown\ton"},
         .exitCode = 0},
        {.name = "solo fixes the champion: its only deck is incomplete",
         .args = {"--battle", "solo", "--champion", "champion_corvin"},
         .expected = {"Shield Wall\tselected\tincomplete\nplay\tshown\toff",
                      "incomplete tip\tshown", "champion\tchampion_corvin"},
         .exitCode = 0},
        {.name = "a challenge hides the edit button",
         .args = {"--battle", "challenge"},
         .expected = {"edit\thidden"},
         .exitCode = 0},
        {.name = "a champion the player does not own",
         .args = {"--battle", "versus", "--champion", "nobody"},
         .expected = {},
         .exitCode = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"select-deck", "--out", out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = runCollectionCommand(args);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->exitCode, c.exitCode) << result->err;
        // No script is passed, so the summary to read is the default shot, named "screen" for this
        // subcommand.
        const std::string summary = readAll(out / "screen.txt");
        for (const auto& text : c.expected)
            EXPECT_NE(summary.find(text), std::string::npos) << text << "\n" << summary;
        // The cases share the folder, so the summary is removed to keep a later run that writes
        // none from being compared with this one. Removing a file that is not there returns false
        // and does not throw.
        std::filesystem::remove(out / "screen.txt");
    }
}

TEST_F(CollectionCommandTest, DragStepsTakeARowOutOfTheDeckAndNewStartsANamedDeck) {
    const auto script = out / "steps.txt";
    // The pointer stays down from press to release, so the first shot catches the drag in
    // progress. The two moves add up to 700 pixels to the right, and release without a path drops
    // at that point.
    std::ofstream(script)
        << "# a copy of a row dragged out over the book\n"
           "press Menus/Views/Collections View/Bars/DeckEditor/Container/Cards/Viewport/Content/"
           "Whispering Imp\n"
           "move 400 0\n"
           "shot dragging\n"
           "move 300 0\n"
           "release\n"
           "shot dropped\n";
    const auto result = runCollectionCommand(
        {"collection", "--deck", "deck_vessa", "--script", script.string(), "--out", out.string()});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 0) << result->err;
    const std::string dragging = readAll(out / "dragging.txt");
    // The deck holds 24 cards, and one copy in the air makes it 23/24, with the number in red
    // because the deck is no longer full.
    EXPECT_NE(dragging.find("count\t<color=#ff0000ff>23</color>/24"), std::string::npos)
        << "the copy leaves as the drag starts";
    EXPECT_NE(dragging.find("DragLayer/DragCard"), std::string::npos) << "the card look over the book";
    const std::string dropped = readAll(out / "dropped.txt");
    // The row is still there with count=1, so the drag took a single copy and not the whole row.
    // Finding it also proves the dump was written, which the absence check on the next line needs.
    EXPECT_NE(dropped.find("Whispering Imp\tmana=2\tcount=1"), std::string::npos) << dropped;
    EXPECT_EQ(dropped.find("DragLayer/DragCard"), std::string::npos);
    EXPECT_NE(result->out.find("sound: ui_collection_remove_rune"), std::string::npos);

    // Without a script the command takes one shot named "collection", hence the file read below. A
    // new deck starts at 0/24 with its title already being edited.
    const auto fresh = runCollectionCommand(
        {"collection", "--new", "champion_vessa", "--out", out.string()});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->exitCode, 0) << fresh->err;
    const std::string made = readAll(out / "collection.txt");
    EXPECT_NE(made.find("count\t<color=#ff0000ff>0</color>/24\ntitle\tediting"), std::string::npos)
        << made;
    const auto unknown = runCollectionCommand({"collection", "--new", "nobody", "--out", out.string()});
    ASSERT_TRUE(unknown);
    EXPECT_NE(unknown->exitCode, 0);
    EXPECT_NE(unknown->err.find("no owned champion nobody"), std::string::npos);
}

}  // namespace
}  // namespace qm::tools
