/*
 * Checks the weight table behind AIConfig: the names and numbers of its keys, the score arithmetic
 * that uses the weights, the ai.config text that stores them, and the colour and log helpers.
 * Weights, colour switch and colour stack are static members, so the tests share them and the
 * fixture has to put them back. The table-driven tests name the current row with SCOPED_TRACE, so
 * a failure tells which case broke.
 */
#include "battle/opponent/ai_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/log_capture.h"
#include "platform/data_folder.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

// Every test starts from the defaults and leaves them behind.
class AIConfigTest : public ::testing::Test {
  protected:
    // Only the weights are reset on entry. Colour and stack rely on the TearDown of the test
    // before, so a test that changes other AIConfig state must add its reset there.
    void SetUp() override { AIConfig::summonBonus = BonusTable(); }
    void TearDown() override {
        AIConfig::summonBonus = BonusTable();
        AIConfig::color = false;
        AIConfig::stack = {};
    }
    // GoogleTest builds a new fixture object for each test, so no test finds an ai.config written
    // by an earlier one.
    platform::TestDataFolder folder_;
};

// std::getline gives no extra entry after a final line feed, so "A:1\nB:2\n" yields two lines and
// the count can be compared with the number of weights. A carriage return would stay at the end of
// its line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(AIConfigTest, NamesAndNumbersMatchTheTable) {
    struct Case {
        BonusEnum key;
        std::string_view name;
        int number;
        std::int32_t weight;
    };
    const Case cases[] = {
        {BonusEnum::ENTER_SENTRY_AGAINST_STEALTH, "ENTER_SENTRY_AGAINST_STEALTH", 0, 10},
        {BonusEnum::ENTER_HIBERNATING_BEHEMOTH_UNOPPOSED, "ENTER_HIBERNATING_BEHEMOTH_UNOPPOSED",
         13, -15},
        {BonusEnum::STUN_WASTED, "STUN_WASTED", 15, -20},
        {BonusEnum::WICKER_KNIGHT_WASTED, "WICKER_KNIGHT_WASTED", 29, -60},
        {BonusEnum::ROYAL_ALCHEMIST_WASTED, "ROYAL_ALCHEMIST_WASTED", 50, -20},
        {BonusEnum::CONSUME_WASTED, "CONSUME_WASTED", 80, -30},
        {BonusEnum::KILL_ENEMY_CHAMPION, "KILL_ENEMY_CHAMPION", 81, 99},
        {BonusEnum::DAILY_DEVOTION_ONLY_MOVE, "DAILY_DEVOTION_ONLY_MOVE", 84, 10},
        {BonusEnum::X_BONUS_SCORE_WEIGHT_PERCENTAGE, "X_BONUS_SCORE_WEIGHT_PERCENTAGE", 103, 43},
        {BonusEnum::X_STEALTH_FIGHT_RESULT_CHANGE_BONUS, "X_STEALTH_FIGHT_RESULT_CHANGE_BONUS", 114,
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.key), c.number);
        EXPECT_EQ(AIConfig::name(c.key), c.name);
        EXPECT_EQ(AIConfig::fromName(c.name), c.key);
        EXPECT_EQ(AIConfig::summonBonus[c.key], c.weight);
    }
    EXPECT_EQ(AIConfig::fromName("stun_wasted"), std::nullopt);
    EXPECT_EQ(AIConfig::fromName("15"), std::nullopt);
}

TEST_F(AIConfigTest, ScoreUpdatesAddWeightsAndWrapAt32Bits) {
    enum class Op { Plain, Weight, Times, Percentage };
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        Op op;
        std::int32_t start;
        std::int64_t x;
        BonusEnum key;
        std::optional<std::int32_t> weight;  // overrides the default
        std::int32_t expected;
    };
    // STUN_WASTED weighs -20 by default, so three times it adds -60. Twice the largest weight is
    // 4294967294, which is 2 below 2^32 and so wraps to -2. Percentages divide by 100 and drop the
    // fraction toward zero: 7 x 43 is 301 and gives 3, while -301 gives -3 and not -4. The big
    // product is 10000000000, too large for 32 bits, yet its hundredth fits.
    const Case cases[] = {
        {"plain", Op::Plain, 5, -12, BonusEnum::STUN_WASTED, {}, -7},
        {"plain wraps up", Op::Plain, max, 1, BonusEnum::STUN_WASTED, {}, min},
        {"plain wraps down", Op::Plain, min, -1, BonusEnum::STUN_WASTED, {}, max},
        {"weight", Op::Weight, 1, 0, BonusEnum::STUN_WASTED, {}, -19},
        {"weight 0", Op::Weight, 8, 0, BonusEnum::STUN_WASTED, 0, 8},
        {"times", Op::Times, 0, 3, BonusEnum::STUN_WASTED, {}, -60},
        {"times 0", Op::Times, 4, 0, BonusEnum::STUN_WASTED, {}, 4},
        {"times wraps", Op::Times, 0, 2, BonusEnum::STUN_WASTED, max, -2},
        {"percent 7 x 43", Op::Percentage, 0, 7, BonusEnum::X_BONUS_SCORE_WEIGHT_PERCENTAGE, {}, 3},
        {"percent -7 x 43",
         Op::Percentage,
         0,
         -7,
         BonusEnum::X_BONUS_SCORE_WEIGHT_PERCENTAGE,
         {},
         -3},
        {"percent 150 x 80",
         Op::Percentage,
         10,
         150,
         BonusEnum::X_SORCERY_SCALING_PERCENTAGE,
         {},
         130},
        {"percent 0", Op::Percentage, 6, 0, BonusEnum::X_SORCERY_SCALING_PERCENTAGE, {}, 6},
        // The product is formed in 64 bits before the division.
        {"percent big product", Op::Percentage, 0, 100000, BonusEnum::X_SORCERY_SCALING_PERCENTAGE,
         100000, 100000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIConfig::summonBonus = BonusTable();
        // Tests whether a weight is given, not its value, so an override of 0 counts. It lasts for
        // one row because the table is reset above; otherwise the 0 of "weight 0" would make the
        // next row, "times", yield 0 instead of -60.
        if (c.weight)
            AIConfig::summonBonus[c.key] = *c.weight;
        std::int32_t score = c.start;
        switch (c.op) {
            case Op::Plain:
                AIConfig::addScore(score, c.x);
                break;
            case Op::Weight:
                AIConfig::addScore(score, c.key);
                break;
            case Op::Times:
                AIConfig::addScore(score, c.x, c.key);
                break;
            case Op::Percentage:
                AIConfig::addScorePercentage(score, c.x, c.key);
                break;
        }
        EXPECT_EQ(score, c.expected);
    }
}

TEST_F(AIConfigTest, SaveWritesEveryWeightInTableOrderToTheDataFolder) {
    AIConfig::summonBonus[BonusEnum::X_OVERKILL] = -1234;
    std::string error;
    ASSERT_TRUE(AIConfig::save(&error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder_.root() / "ai.config"));
    const auto text = platform::DataFolder::readFile("ai.config");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    // Checked on the raw text because splitLines returns the same lines with or without the last
    // line feed.
    ASSERT_EQ(text->back(), '\n');
    const auto lines = splitLines(*text);
    ASSERT_EQ(lines.size(), BONUS_COUNT);
    // The position of a line is not the number of its key: ROYAL_ALCHEMIST_WASTED is number 50 but
    // stands at index 14, and KILL_ENEMY_CHAMPION, number 81, stands at 82. The saved order
    // therefore cannot be rebuilt by counting through the enum.
    EXPECT_EQ(lines[0], "ENTER_SENTRY_AGAINST_STEALTH:10");
    EXPECT_EQ(lines[13], "ENTER_HIBERNATING_BEHEMOTH_UNOPPOSED:-15");
    EXPECT_EQ(lines[14], "ROYAL_ALCHEMIST_WASTED:-20");
    EXPECT_EQ(lines[15], "CRAZED_ALCHEMIST_WASTED:-20");
    EXPECT_EQ(lines[16], "STUN_WASTED_BECAUSE_I_KILL_MINION:-10");
    EXPECT_EQ(lines[81], "DAILY_DEVOTION_ONLY_MOVE:10");
    EXPECT_EQ(lines[82], "KILL_ENEMY_CHAMPION:99");
    EXPECT_EQ(lines[114], "X_STEALTH_FIGHT_RESULT_CHANGE_BONUS:20");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "X_OVERKILL:-1234"), lines.end());
}

TEST_F(AIConfigTest, LoadReadsBackWhatSaveWrote) {
    // Each key gets a value of its own: key 0 gets -300, key 15 gets -195 and key 103 gets 421.
    // Two swapped lines would therefore show, and both signs are covered.
    for (const auto key : BonusTable::order())
        AIConfig::summonBonus[key] = static_cast<std::int32_t>(key) * 7 - 300;
    const BonusTable written = AIConfig::summonBonus;
    ASSERT_TRUE(AIConfig::save());
    AIConfig::summonBonus = BonusTable();
    ASSERT_TRUE(AIConfig::load());
    for (const auto key : BonusTable::order())
        EXPECT_EQ(AIConfig::summonBonus[key], written[key]) << AIConfig::name(key);
}

TEST_F(AIConfigTest, LoadAppliesReadableLinesAndSkipsTheRest) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::pair<BonusEnum, std::int32_t>> changed;
        int warnings;
    };
    // A line that cannot be read costs one warning and leaves its key alone, while the rest of the
    // file is still applied and load still succeeds. Blank lines are skipped silently, and blanks
    // around key and value are ignored. 2147483648 is one above the 32-bit maximum and is refused,
    // not wrapped or clamped; both limits themselves are accepted.
    const Case cases[] = {
        {"two lines",
         "STUN_WASTED:-25\nKILL_ENEMY_CHAMPION:150\n",
         {{BonusEnum::STUN_WASTED, -25}, {BonusEnum::KILL_ENEMY_CHAMPION, 150}},
         0},
        {"empty file", "", {}, 0},
        {"blank lines", "\n  \r\n\t\n", {}, 0},
        {"lower-case key", "stun_wasted:-25\n", {}, 1},
        {"letter value", "STUN_WASTED:abc\n", {}, 1},
        {"no colon", "STUN_WASTED\n", {}, 1},
        {"empty value", "STUN_WASTED:\n", {}, 1},
        {"number then letters", "STUN_WASTED:12x\n", {}, 1},
        {"above 32 bits", "STUN_WASTED:2147483648\n", {}, 1},
        {"number as key", "15:-25\n", {}, 1},
        {"blanks around key and value",
         "  STUN_WASTED \t:  -25  \n",
         {{BonusEnum::STUN_WASTED, -25}},
         0},
        {"text after a second colon", "STUN_WASTED:-25:99\n", {{BonusEnum::STUN_WASTED, -25}}, 0},
        {"signs and limits",
         "STUN_WASTED:+7\nBLITZ_WASTED:-2147483648\nX_OVERKILL:2147483647\n",
         {{BonusEnum::STUN_WASTED, 7},
          {BonusEnum::BLITZ_WASTED, std::numeric_limits<std::int32_t>::min()},
          {BonusEnum::X_OVERKILL, std::numeric_limits<std::int32_t>::max()}},
         0},
        {"later duplicate wins",
         "STUN_WASTED:1\nSTUN_WASTED:2\n",
         {{BonusEnum::STUN_WASTED, 2}},
         0},
        {"CR LF and no final line feed",
         "STUN_WASTED:-25\r\nBLITZ_WASTED:3",
         {{BonusEnum::STUN_WASTED, -25}, {BonusEnum::BLITZ_WASTED, 3}},
         0},
        {"a bad line between good ones",
         "STUN_WASTED:-25\nBLITZ_WASTED:x\nX_OVERKILL:4\n",
         {{BonusEnum::STUN_WASTED, -25}, {BonusEnum::X_OVERKILL, 4}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIConfig::summonBonus = BonusTable();
        ASSERT_TRUE(platform::DataFolder::writeFile("ai.config", c.file));
        engine::LogCapture log;
        ASSERT_TRUE(AIConfig::load());
        // Starts from the defaults with only the listed changes, so the loop over the full order
        // also catches a line that altered a key it did not name.
        BonusTable expected;
        for (const auto& [key, value] : c.changed)
            expected[key] = value;
        for (const auto key : BonusTable::order())
            EXPECT_EQ(AIConfig::summonBonus[key], expected[key]) << AIConfig::name(key);
        EXPECT_EQ(static_cast<int>(log.size()), c.warnings);
    }
}

TEST_F(AIConfigTest, SkippedLinesAreLoggedWithTheLine) {
    engine::LogCapture log;
    AIConfig::apply("stun_wasted:1\nSTUN_WASTED:one\n");
    EXPECT_TRUE(log.contains("Can't parse AI summon bonus key for stun_wasted:1"));
    EXPECT_TRUE(log.contains("Can't parse AI summon bonus value for STUN_WASTED:one"));
}

TEST_F(AIConfigTest, MissingFileChangesNothingAndReportsTheError) {
    // 5 differs from the default of -20, so finding it afterwards shows that a failed load does
    // not reset the table either.
    AIConfig::summonBonus[BonusEnum::STUN_WASTED] = 5;
    std::string error;
    EXPECT_FALSE(AIConfig::load(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AIConfig::summonBonus[BonusEnum::STUN_WASTED], 5);
    EXPECT_EQ(AIConfig::summonBonus[BonusEnum::BLITZ_WASTED], -10);
}

TEST_F(AIConfigTest, SaveReportsAFolderThatCannotBeWritten) {
    // A plain file where the data folder should be.
    ASSERT_TRUE(platform::DataFolder::writeFile("blocker", "x"));
    platform::DataFolder::setPath(folder_.root() / "blocker");
    std::string error;
    EXPECT_FALSE(AIConfig::save(&error));
    EXPECT_FALSE(error.empty());
    // Points the data folder back at the fixture's root. The checks on save are EXPECT, which
    // carry on after a failure, so this line is still reached.
    platform::DataFolder::setPath(folder_.root());
}

TEST_F(AIConfigTest, LoggingIsCompiledOut) {
    EXPECT_EQ(AIConfig::toggleLogging(true), "AI logging support not compiled in.");
    EXPECT_EQ(AIConfig::toggleLogging(false), "AI logging support not compiled in.");
    EXPECT_FALSE(AIConfig::logging);
    EXPECT_EQ(AIConfig::colorize(AIConfig::red(), "text"), "text");
    EXPECT_EQ(AIConfig::push(AIConfig::green()), "");
    EXPECT_EQ(AIConfig::pop(), "");
    EXPECT_EQ(AIConfig::highlight("text", ""), "text");
}

TEST_F(AIConfigTest, DoLoggingWritesErrorsAndWarningsOnly) {
    struct Case {
        char kind;
        std::size_t lines;
    };
    for (const Case c : {Case{'e', 1}, Case{'w', 1}, Case{' ', 0}, Case{'i', 0}}) {
        SCOPED_TRACE(c.kind);
        engine::LogCapture log;
        // The hex escape ends at the bracket, so the text is a, a red colour code, then b. The
        // code is stripped and the rest gets the [AI] prefix inside a red tag, for a warning just
        // as for an error.
        AIConfig::doLogging("a\x1b[31mb", "", c.kind);
        ASSERT_EQ(log.size(), c.lines);
        if (c.lines > 0) {
            EXPECT_TRUE(log.contains("<color=red>[AI]ab</color>"));
        }
        EXPECT_FALSE(AIConfig::currentlyLoggingToConsole);
    }
}

TEST_F(AIConfigTest, StripRemovesEscapesAndTags) {
    struct Case {
        std::string_view text, withoutColor, withoutHtml;
    };
    // Each routine removes its own kind of markup and leaves the other's. An escape runs up to its
    // m and a tag up to its closing bracket; when that end is missing, everything from the opening
    // on is dropped, so "open <b" becomes "open ".
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"\x1b[31;1mred\x1b[0m!", "red!", "\x1b[31;1mred\x1b[0m!"},
        {"<b>bold</b> <color=red>x", "<b>bold</b> <color=red>x", "bold x"},
        {"open \x1b[31", "open ", "open \x1b[31"},
        {"open <b", "open <b", "open "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AIConfig::stripColorTags(c.text), c.withoutColor);
        EXPECT_EQ(AIConfig::stripHtmlTags(c.text), c.withoutHtml);
    }
}

TEST_F(AIConfigTest, ColourRoutinesWhenColourIsOn) {
    AIConfig::color = true;
    EXPECT_EQ(AIConfig::reset(), "\x1b[0m");
    EXPECT_EQ(AIConfig::reverseVideo(), "\x1b[7m");
    EXPECT_EQ(AIConfig::white(), "\x1b[37m");
    EXPECT_EQ(AIConfig::bblack(), "\x1b[30;1m");
    EXPECT_EQ(AIConfig::darkgreen(), "\x1b[38;5;2m");
    // Highlighting ends in a full reset, which also clears the surrounding colour, so the colour
    // passed in is sent again after it.
    EXPECT_EQ(AIConfig::highlight("x", AIConfig::red()), "\x1b[1mx\x1b[0m\x1b[31m");
    EXPECT_EQ(AIConfig::colorize(AIConfig::red(), "x"), "\x1b[31mx\x1b[0m");
    EXPECT_EQ(AIConfig::push(AIConfig::green()), "\x1b[32m");
    EXPECT_EQ(AIConfig::push(AIConfig::blue()), "\x1b[34m");
    // colorize returns to the colour on top of the stack, blue here, where with an empty stack it
    // ended in a reset. Each pop answers with the code that is current afterwards: green, then a
    // reset, and a reset again on the empty stack. The order of these lines therefore matters.
    EXPECT_EQ(AIConfig::colorize(AIConfig::red(), "x"), "\x1b[31mx\x1b[34m");
    EXPECT_EQ(AIConfig::pop(), "\x1b[32m");
    EXPECT_EQ(AIConfig::pop(), "\x1b[0m");
    EXPECT_EQ(AIConfig::pop(), "\x1b[0m");
}

}  // namespace
}  // namespace qm
