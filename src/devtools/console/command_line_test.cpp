// The console's line handling and its settings words: what each answers in the log, what it
// changes, and whether the device console's window stays open.
#include <gtest/gtest.h>

#include <optional>

#include "battle/flow/battle_info.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "core/content/mode_records.h"
#include "devtools/console/console_test_fixture.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "net/friends_service.h"

namespace qm {
namespace {

using consoletest::ConsoleTest;

// Drives the console through whole typed lines and checks what comes back: the log answer, the
// changed settings or stores, and the returned flag that says whether the window stays open. A
// table covers words whose effect is visible in one answer; separate tests follow state across
// several lines, such as a configuration surviving a reload. The fixture supplies the log, the
// preferences, the menu manager switch and the list of outside calls that the tests read after
// each run. Settings are static and outlive a test body, so the table puts them back before each
// case.
struct Case {
    // Shown by SCOPED_TRACE when a check fails, since all cases share the same two expectations.
    const char* name;
    // Run in order on the same state, so a toggle can be typed twice: "reversedecks" followed by
    // "ReverseDecks" ends with the decks back to normal.
    std::vector<std::string> lines;
    // The answer of the last line, in order (the echo excluded).
    std::vector<std::string> answer;
    // The flag of the last line only; the loop overwrites the result of earlier lines.
    bool open;
};

// Each case starts from the same state, types its lines and compares the last answer and flag. To
// cover another word, add a row; the order of rows must not matter.
TEST_F(ConsoleTest, EachWordAnswersAndLeavesTheWindowAsItSays) {
    const Case cases[] = {
        {.name = "an unknown word", .lines = {"Frobnicate now"},
         .answer = {"Command not found : frobnicate"}, .open = true},
        {.name = "the empty line is an unknown empty word", .lines = {""},
         .answer = {"Command not found : "}, .open = true},
        {.name = "a leading blank is trimmed", .lines = {"  aistats"},
         .answer = {"'aistats' not compiled in. Define STATS"}, .open = false},
        {.name = "two blanks make an empty second word", .lines = {"clear  prefs"},
         .answer = {"To clear player preferences please type 'clear prefs' or 'clear preferences'"},
         .open = true},
        {.name = "config alone asks for a name", .lines = {"config"},
         .answer = {"Please specify the name of the configuration or type 'config clear' to "
                    "disable the special configuration"},
         .open = true},
        {.name = "config finds a name as typed", .lines = {"config Standard"},
         .answer = {"Enabling BattleConfig with name 'Standard' id 'battle_standard'"},
         .open = false},
        {.name = "config names are matched with their case", .lines = {"config standard"},
         .answer = {"BattleConfig with name 'standard' not found. Configuration cleared. Valid "
                    "configurations are: [\"Standard\", \"Void duel\"]"},
         .open = false},
        {.name = "a name of two words", .lines = {"CONFIG Void duel"},
         .answer = {"Enabling BattleConfig with name 'Void duel' id 'battle_void_duel'"},
         .open = false},
        {.name = "config clear", .lines = {"config clear"},
         .answer = {"Configuration cleared. Battles will use the default battle configuration"},
         .open = false},
        {.name = "config list is a debug answer", .lines = {"config list"},
         .answer = {}, .open = false},
        {.name = "reversedecks once", .lines = {"reversedecks"},
         .answer = {"Campaign decks will be reversed!"}, .open = false},
        {.name = "reversedecks twice, in any case", .lines = {"reversedecks", "ReverseDecks"},
         .answer = {"Campaign decks are back to normal!"}, .open = false},
        {.name = "spellinfo", .lines = {"spellinfo"}, .answer = {"Spell info on"}, .open = false},
        {.name = "autocomplete twice", .lines = {"autocomplete", "autocomplete"},
         .answer = {"Autocomplete off"}, .open = false},
        {.name = "clear alone", .lines = {"clear"},
         .answer = {"To clear player preferences please type 'clear prefs' or 'clear preferences'"},
         .open = true},
        {.name = "clear with two arguments", .lines = {"clear prefs now"},
         .answer = {"To clear player preferences please type 'clear prefs' or 'clear preferences'"},
         .open = true},
        {.name = "clear with another word does nothing", .lines = {"clear x"}, .answer = {},
         .open = false},
        {.name = "clear preferences", .lines = {"clear preferences"},
         .answer = {"Player preferences deleted. Please restart the game."}, .open = true},
        {.name = "autosignup without a number does nothing", .lines = {"autosignup"},
         .answer = {}, .open = false},
        {.name = "autosignup with a word is an error", .lines = {"autosignup x"},
         .answer = {"autosignup command error: 'x' is not a whole number"}, .open = true},
        {.name = "train alone", .lines = {"train"},
         .answer = {"train command error:  need at least 1 argument, for more help, enter "
                    "'help'"},
         .open = true},
        {.name = "train of no record", .lines = {"train 99"},
         .answer = {"train command error:  train id doesn't exist."}, .open = false},
        {.name = "train with a word is an error", .lines = {"train five"},
         .answer = {"train command error:  'five' is not a whole number"}, .open = true},
        {.name = "a training battle has no play request", .lines = {"train 5"},
         .answer = {"no play request for a training battle"}, .open = false},
        {.name = "showdialog alone", .lines = {"showdialog"}, .answer = {"Needs name of view"},
         .open = false},
        {.name = "play alone", .lines = {"play"},
         .answer = {"play command error:  need at least 1 argument, for more help, enter 'help'"},
         .open = true},
        {.name = "exportcard alone", .lines = {"exportcard"}, .answer = {"Needs name of card"},
         .open = false},
        {.name = "addcardbattle outside a battle", .lines = {"addcardbattle player"},
         .answer = {"Battle command failed because not in battle"}, .open = false},
        {.name = "addcardbattle alone", .lines = {"addcardbattle"},
         .answer = {"Needs name of card"}, .open = false},
        {.name = "info battle outside a battle", .lines = {"info battle"},
         .answer = {"'info battle' command failed because not in battle"}, .open = false},
        {.name = "the battle cheats only close the window", .lines = {"mana 10"}, .answer = {},
         .open = false},
        {.name = "ai logging", .lines = {"ailog color"},
         .answer = {"AI logging support not compiled in."}, .open = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches are static, so without this "reversedecks once" would depend on how many
        // earlier rows had flipped it.
        CommandLine::resetForTests();
        // "train 5" leaves a battle record in the session; clearing it keeps that record out of
        // the rows that follow.
        DataStore::session().clear();
        log.clear();
        bool open = true;
        for (const auto& line : c.lines)
            open = run(line);
        // Debug lines are dropped before comparing, which is why "config list" expects an empty
        // answer here although it does log. Its debug lines have a test of their own.
        std::vector<std::string> plain;
        // The test world has no content: a word that looks a card up may warn about that.
        for (const auto& line : answer())
            if (line.find(" DEBUG ") == std::string::npos &&
                line.find("WARN JsonUtils") == std::string::npos)
                plain.push_back(line);
        // Compares the whole list, so an extra line or a changed order fails as well as a wrong
        // text.
        EXPECT_EQ(plain, c.answer);
        EXPECT_EQ(open, c.open);
    }
}

// The word flips the side log's button between the test colour and its own, when one is shown.
TEST_F(ConsoleTest, GamelogbuttonFlipsTheSideLogButtonsColour) {
    // Typed before any button exists: the word must cope with finding nothing and still close the
    // window.
    EXPECT_FALSE(run("gamelogbutton")) << "no side log: nothing to paint";
    engine::GameObject* button = world.engine.createObject("SideLogButton");
    auto* image = button->addComponent<engine::Image>();
    image->setColor({0.2f, 0.3f, 0.4f, 1.f});
    // Read back from the image rather than repeated as numbers, so the later comparison is with
    // exactly what the image held.
    const engine::Color own = image->color();
    auto* painter = button->addComponent<SideLogButtonPainter>();
    run("gamelogbutton");
    EXPECT_EQ(image->color(), painter->testColor);
    // Mixed case on the second press shows that the flip back works through the same lower-cased
    // word.
    run("GameLogButton");
    EXPECT_EQ(image->color(), own);
}

// A JSON text after "ws" is no known sub-word, so it takes the path for direct messages. The echo
// must hide the value of the token but leave harmless fields readable.
TEST_F(ConsoleTest, TheLineIsEchoedLowerCasedWithSecretsMasked) {
    menuManager = false;
    run(R"(WS {"Token":"SeCrEt-Value","name":"Bob"})");
    // Stops the test here if nothing was logged, because front() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    const std::string echo = log.lines().front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(echo.rfind("execute command: ws {", 0), 0u) << echo;
    // "Bob" has become "bob": lower-casing reaches the values inside the message, not just the
    // command word.
    EXPECT_NE(echo.find("\"name\":\"bob\""), std::string::npos) << echo;
    // The search uses the lower-cased form, as that is how an unmasked value would appear in the
    // echo.
    EXPECT_EQ(echo.find("secret-value"), std::string::npos) << echo;
    // Looks through the whole log, so the value must not slip out in a later line either.
    EXPECT_FALSE(log.contains("secret-value"));
}

TEST_F(ConsoleTest, HelpListsTheUsageTextAndKeepsTheWindowOpen) {
    EXPECT_TRUE(run("HELP"));
    const auto lines = answer();
    // Must hold before the indexing below; a shorter list would be read past its end.
    ASSERT_EQ(lines.size(), 68u);
    EXPECT_EQ(lines.front(), "CONSOLE COMMANDS");
    EXPECT_EQ(lines.back(),
              "Remove recruit friend reward: <color=green>removeFriendRecruitReward</color>");
    // These places count from one, as a reader of the log would, hence the minus one: place 20 is
    // lines[19].
    for (const int empty : {20, 25, 31, 39, 45, 50, 59})
        EXPECT_EQ(lines[empty - 1], "") << "line " << empty;
    // 17 characters are the five of "list]" and twelve blanks, so trimming the trailing blanks
    // fails here.
    EXPECT_EQ(lines[18].substr(lines[18].size() - 17), "list]            ");
    EXPECT_EQ(lines[20], "<color=orange>TUTORIAL</color>");
}

TEST_F(ConsoleTest, TheBattleConfigurationIsKeptUntilCleared) {
    EXPECT_EQ(CommandLine::configId, std::nullopt);
    run("config Void duel");
    EXPECT_EQ(CommandLine::configId, "battle_void_duel");
    // The reload resets the session, and the id must come through because it is held in a static
    // and not in the session store.
    run("reload");  // a session reset keeps it
    EXPECT_EQ(CommandLine::configId, "battle_void_duel");
    // Names are matched with their case, so "standard" is unknown although "Standard" exists.
    run("config standard");
    EXPECT_EQ(CommandLine::configId, std::nullopt) << "an unknown name clears it";
    // Sets an id again first; otherwise "config clear" would be tested on an already empty
    // setting.
    run("config Standard");
    run("config clear");
    EXPECT_EQ(CommandLine::configId, std::nullopt);
}

// With debug logging on, the list gives one line for each of the two known configurations. Once
// the environment variable is removed the same word gives none, so the level has to follow the
// variable while the program runs.
TEST_F(ConsoleTest, ConfigListAnswersAtDebugLevelOnlyWhenAsked) {
    run("config list");
    ASSERT_EQ(answer().size(), 2u);
    EXPECT_NE(answer()[0].find("DEBUG CommandLine - Config 'Standard': '"), std::string::npos)
        << answer()[0];
    ::unsetenv("QM_LOG_DEBUG");
    run("config list");
    EXPECT_TRUE(answer().empty());
}

TEST_F(ConsoleTest, PreferenceWordsWriteTheStore) {
    // Two unrelated entries, one text and one number, so that the later clearing has something to
    // remove besides the console's own key.
    UserPrefs::SetString("CampaignSelected", "c1");
    UserPrefs::SetInt("KEY_SAVE_EMAIL", 1);
    run("autosignup 3");
    EXPECT_EQ(UserPrefs::GetInt(CommandLine::kAutoSignupKey, -1), 3);
    // The default of -1 tells a missing key from a stored one; still reading 3 means that the bad
    // argument neither overwrote nor removed it.
    run("autosignup -x");
    EXPECT_EQ(UserPrefs::GetInt(CommandLine::kAutoSignupKey, -1), 3) << "nothing changes";
    // Taken before "clear x", so the final saves + 1 proves two things: "clear x" saved nothing
    // and "clear prefs" saved exactly once.
    const int saves = prefs->saveCount();
    run("clear x");
    EXPECT_FALSE(prefs->values().empty());
    run("clear prefs");
    EXPECT_TRUE(prefs->values().empty());
    EXPECT_EQ(prefs->saveCount(), saves + 1);
}

TEST_F(ConsoleTest, SwitchesOfOtherPartsAreFlipped) {
    engine::Time::setTimeScale(1.0);
    run("slow");
    // One frame is stepped before the reading, so the scale is checked as it stands after the
    // engine has run.
    world.engine.step(0.1);
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0.1);
    // The time scale is shared by the whole process; left at 0.1 it would slow the tests that run
    // after this one.
    engine::Time::setTimeScale(1.0);
    // The start value is remembered instead of assumed, and the second flip puts it back for other
    // tests.
    const bool friends = FriendsService::debugEnable;
    run("debugfriends");
    EXPECT_NE(FriendsService::debugEnable, friends);
    run("debugfriends");
    EXPECT_EQ(FriendsService::debugEnable, friends);
}

// The record goes into the session before the battle is attempted, so it is there even though both
// attempts are refused: the first for want of a play request, the second for want of a menu
// manager.
TEST_F(ConsoleTest, ATrainingRecordIsStoredButNothingIsSent) {
    run("train 5");
    const auto info = DataStore::session().GetData<BattleInfo>();
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->train);
    EXPECT_EQ(info->train->trainId, 5);
    // The missing menu manager is checked before the kind of battle, so the same line now gets the
    // other refusal.
    menuManager = false;
    run("train 5");
    EXPECT_EQ(answer().back(),
              "Can't go to battle because MenuManager.Instance is null. Are you on the right "
              "scene (MainMenu)?");
}

TEST_F(ConsoleTest, TestViewWordsOpenTheirViews) {
    const std::pair<const char*, const char*> cases[] = {
        {"showtext", "open TEST_TEXT"},
        {"testbks", "open TEST_BACKGROUNDS"},
        {"gametips", "open GAME_TIPS_TESTER"},
        {"gametip", "open GAME_TIPS_TESTER"},
        {"ascensioninfo", "open ASCENSION_INFO"},
        {"questcomplete", "open QUEST_COMPLETE"},
        {"testarea", "open TEST_SAFE_AREA"},
    };
    // The first outside call must open the view and the last must close the console, so the view
    // is asked for while the window is still up.
    for (const auto& [word, call] : cases) {
        SCOPED_TRACE(word);
        run(word);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), call);
        EXPECT_EQ(calls.back(), "close");
    }
    run("testarea");
    // Only the start of the text is compared, as the coordinates depend on the screen.
    EXPECT_EQ(answer().back().rfind("Safe area pos:(", 0), 0u) << answer().back();
}

TEST_F(ConsoleTest, ReloadRemembersTheViewAndResetsTheSession) {
    run("reload");
    // The order matters to this check: the session is reset first and the window closes
    // afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "close"}));
}

// These helpers need no engine or services, so the test runs without the fixture.
TEST(CommandLineText, HelpersOfTheConsole) {
    EXPECT_EQ(CommandLine::split("a  b"), (CommandLine::Words{"a", "", "b"}));
    EXPECT_EQ(CommandLine::split(" ws ping "), (CommandLine::Words{"ws", "ping"}));
    // An empty line still gives one word, so code that reads the first word never meets an empty
    // list.
    EXPECT_EQ(CommandLine::split(""), (CommandLine::Words{""}));
    EXPECT_EQ(CommandLine::ToUpperFirstLetter(""), "");
    EXPECT_EQ(CommandLine::ToUpperFirstLetter("play"), "Play");
    // The first word is dropped, the others are capitalised and joined with one blank.
    EXPECT_EQ(CommandLine::getRestOfCommand({"open", "big", "pack"}), "Big Pack");
    // A long string gives a wrong character, such as the left-out "l", many chances to show up.
    const std::string random = CommandLine::createString(200);
    EXPECT_EQ(random.size(), 200u);
    EXPECT_EQ(random.find_first_not_of("abcdefghijkmnopqrstuvwxyz0123456789_-"),
              std::string::npos);
    EXPECT_EQ(CommandLine::parseWholeNumber("3"), 3);
    EXPECT_EQ(CommandLine::parseWholeNumber("-4"), -4);
    EXPECT_EQ(CommandLine::parseWholeNumber("+7"), 7);
    // Trailing characters reject the whole text; the leading 3 is not used on its own.
    EXPECT_EQ(CommandLine::parseWholeNumber("3x"), std::nullopt);
    EXPECT_EQ(CommandLine::parseWholeNumber(""), std::nullopt);
    // Larger than a 32-bit int can hold (2147483647), so it gives none instead of a wrapped value.
    EXPECT_EQ(CommandLine::parseWholeNumber("99999999999"), std::nullopt);
}

}  // namespace
}  // namespace qm
