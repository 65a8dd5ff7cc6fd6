// The longest card texts: the later of equally long texts wins within a language, the earlier
// language between languages, and the walk over languages leaves Spanish selected. Without a
// text table a text is its key, so the keys set the lengths here.
#include "devtools/tools/test_cards_ui.h"

#include "core/content/json_cards_manager.h"
#include "devtools/console/console_test_fixture.h"

namespace qm {
namespace {

using consoletest::ConsoleTest;

// Sets up three allies whose name keys are 4, 4 and 2 units long, and no spells, so the expected
// winner depends only on these keys.
class LongestTextsTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        content->texts["Ally"] = R"([
            {"idString": "a", "name": "First", "nameKey": "abcd", "cardType": "ALLY", "itemType": "Card"},
            {"idString": "b", "name": "Second", "nameKey": "wxyz", "cardType": "ALLY", "itemType": "Card"},
            {"idString": "c", "name": "Third", "nameKey": "ab", "cardType": "ALLY", "itemType": "Card"}])";
        content->texts["Spell"] = "[]";
        // Drops cards cached by an earlier test, so that the texts set above are the ones read.
        JsonCardsManager::clearCachedJsons();
    }
    void TearDown() override {
        // The language is global and one test here leaves Spanish selected, so it is put back for
        // the tests that follow.
        TextManager::setLanguage(Languages::English);
        JsonCardsManager::clearCachedJsons();
        ConsoleTest::TearDown();
    }
};

TEST_F(LongestTextsTest, TheLaterOfEquallyLongNamesWins) {
    EXPECT_EQ(TestCardsUI::getLongestCardName(), (TestCardsUI::Found{"Second", "wxyz"}));
}

TEST_F(LongestTextsTest, LengthsCountSixteenBitUnits) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    // In bytes the last three texts are 5, 3 and 4 long, so a plain size() would fail on them. The
    // t also ends the hex escape before it, as it is no hex digit.
    const Case cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9t\xC3\xA9", 3}, {"\xE2\x82\xAC", 1},
                          {"\xF0\x9F\x83\x8F", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TestCardsUI::utf16Length(c.text), c.units);
    }
}

TEST_F(LongestTextsTest, EveryLanguageInTurnTiesGoToTheFirstAndSpanishStays) {
    EXPECT_FALSE(run("cardlongesttext"));
    const auto said = answer();
    std::vector<std::string> languages;
    // Only lines starting with a capital "Language " are headings; the two summary lines begin in
    // lower case and stay out. The prefix is nine characters long, hence substr(9).
    for (const auto& line : said)
        if (line.rfind("Language ", 0) == 0)
            languages.push_back(line.substr(9));
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "French", "German", "Korean",
                                                   "Portuguese", "Russian", "Spanish"}));
    // The keys are the same in each language, so the lengths tie and the first language must be
    // named.
    EXPECT_NE(std::find(said.begin(), said.end(), "language longest description:English"),
              said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "language longest name:English"), said.end());
    EXPECT_EQ(TextManager::getSelectedLanguage(), Languages::Spanish);
    EXPECT_TRUE(UserPrefs::HasKey(TextManager::PREF_LANGUAGE));
}

}  // namespace
}  // namespace qm
