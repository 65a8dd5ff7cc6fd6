/*
 * Checks text loading, language choice, fallback to English, escapes, formatting and the debug
 * modes through TextManager's public methods. Most tests put rows into the local files or the
 * archive map of the fixture, load them, and compare the returned texts and captured log lines.
 * The language preference has to be set before the load, because loading is what reads it. The
 * last two tests need no tables and cover the plain string helpers.
 */
#include "core/text/text_manager.h"

#include <gmock/gmock.h>

#include "core/services/notification_manager.h"
#include "core/text/text_test_fixture.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::TextFixture;
using testing::TextRows;

class TextManagerTest : public TextFixture {};

// Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the text twice
// still counts once.
std::size_t countLines(const engine::LogCapture& log, std::string_view text) {
    std::size_t n = 0;
    for (const auto& line : log.lines())
        n += line.find(text) != std::string::npos;
    return n;
}

TEST_F(TextManagerTest, FallsBackToEnglishWithOneWarningPerRequest) {
    setLanguagePreference("French");
    writeLocal("French", TextRows{{"button_ok", "D'accord"}});
    loadEnglish({{"button_ok", "OK"}, {"button_cancel", "Cancel"}});
    ASSERT_EQ(TextManager::getSelectedLanguage(), Languages::French);

    // Opened after the load, so that only lines written by the lookups are counted.
    engine::LogCapture log;
    EXPECT_EQ(TextManager::getText("button_ok"), "D'accord");
    EXPECT_EQ(TextManager::getText("button_cancel"), "Cancel");
    EXPECT_EQ(TextManager::getText("button_cancel"), "Cancel");
    // "button_cancel" was asked for twice and each request warns, hence two lines.
    EXPECT_EQ(countLines(log, "Missing text:button_cancel for French using english fallback"), 2u);
    EXPECT_FALSE(TextManager::hasText("button_cancel"));  // the English table is not consulted

    log.clear();
    // A key in neither table gives the empty text without a log line; the warning belongs to the
    // English fallback alone.
    EXPECT_EQ(TextManager::getText("nowhere_at_all"), "");
    EXPECT_EQ(log.size(), 0u);
}

TEST_F(TextManagerTest, LabelSettersWriteTheTextOfTheKey) {
    loadEnglish({{"card_title", "Bone {0}"}, {"button_ok", "OK"}});
    engine::testing::TestWorld world;
    engine::Text* label = engine::UiFactory::text("Label", nullptr, "before");
    TextManager::setText(label, "card_title", {FormatArg(std::string("Giant"))});
    EXPECT_EQ(label->text(), "Bone Giant");
    TextManager::setTextTranslation("button_ok", label);
    EXPECT_EQ(label->text(), "OK");
    // An unknown key does not leave the label alone: the empty text replaces the "OK" written just
    // before.
    TextManager::setText(label, "no_such_key");
    EXPECT_EQ(label->text(), "");
    // These two calls have no expectation of their own. They check that a null label is simply
    // skipped.
    TextManager::setText(nullptr, "button_ok");
    TextManager::setTextTranslation("button_ok", nullptr);
}

// With English selected there is one shared table, so a miss has no fallback to warn about. The
// empty id returns before any lookup.
TEST_F(TextManagerTest, EnglishSelectedMissingKeyIsSilentlyEmpty) {
    loadEnglish();
    engine::LogCapture log;
    EXPECT_EQ(TextManager::getText("button_missing"), "");
    EXPECT_EQ(TextManager::getText(""), "");
    EXPECT_EQ(log.size(), 0u);
}

TEST_F(TextManagerTest, RecordsEachMissingKeyOnceWhileAsked) {
    setLanguagePreference("French");
    writeLocal("French", TextRows{{"button_ok", "D'accord"}});
    // "service_error_unexpected" has to be in the table: getErrorText(9) asks for it below, and
    // without it that key itself would be recorded as missing.
    loadEnglish({{"button_cancel", "Cancel"}, {"service_error_unexpected", "Error {0}"}});
    EXPECT_EQ(TextManager::getText("before_recording"), "");
    TextManager::recordMissingKeys(true);
    EXPECT_EQ(TextManager::getText("button_ok"), "D'accord");
    EXPECT_EQ(TextManager::getText("button_cancel"), "Cancel") << "English holds it";
    EXPECT_EQ(TextManager::getText("button_quit"), "");
    EXPECT_EQ(TextManager::getText(""), "") << "no key asked";
    EXPECT_EQ(TextManager::getText("title_gone", StyleText::Replace), "");
    // The same missing key through another overload, this time with an argument, must not add a
    // second entry.
    EXPECT_EQ(TextManager::getText("button_quit", {FormatArg(std::string("x"))}), "");
    EXPECT_EQ(TextManager::getErrorText(9), "Error 9") << "a code without its own text is no miss";
    EXPECT_THAT(TextManager::takeMissingKeys(), ElementsAre("button_quit", "title_gone"));
    // Taking the keys empties the list, so a second take finds nothing although recording is still
    // on.
    EXPECT_TRUE(TextManager::takeMissingKeys().empty());
    TextManager::recordMissingKeys(false);
    EXPECT_EQ(TextManager::getText("after_recording"), "");
    EXPECT_TRUE(TextManager::takeMissingKeys().empty());
}

TEST_F(TextManagerTest, SelectsLanguageFromPreferenceOrDevice) {
    struct Case {
        std::optional<std::string> stored;
        std::string device;
        Languages expected;
    };
    // The cases separate two kinds of fallback. No preference or an empty one follows the device,
    // while a stored name that does not match exactly, such as "french", gives English even on a
    // German device.
    const Case cases[] = {
        {std::nullopt, "Korean", Languages::Korean},
        {"", "Russian", Languages::Russian},
        {std::nullopt, "Romanian", Languages::English},
        {"french", "German", Languages::English},
        {"French", "German", Languages::French},
        {"Klingon", "Spanish", Languages::English},
        {"Portuguese", "English", Languages::Portuguese},
    };
    // Rows are written for English alone. The other languages may load as empty tables, because
    // the test looks only at which language was selected.
    writeLocal("English", testing::englishRows());
    for (const auto& c : cases) {
        // Removes the preference of the previous case; otherwise a case without a stored value
        // would inherit it and never reach the device language.
        UserPrefs::DeleteKey("Language");
        if (c.stored)
            setLanguagePreference(*c.stored);
        systemLanguage = c.device;
        TextManager::loadTranslation(LoadFrom::Local);
        EXPECT_EQ(TextManager::getSelectedLanguage(), c.expected)
            << c.stored.value_or("<none>") << " " << c.device;
    }
}

// Loads local, archive and local again with Russian selected. The Russian table follows each load,
// while the English one stays with the archive once it has come from there.
TEST_F(TextManagerTest, ArchiveEnglishIsNeverReplacedByLocal) {
    setLanguagePreference("Russian");
    writeLocal("English", TextRows{{"title", "local english"}, {"only_local", "L"}});
    writeLocal("Russian", TextRows{{"greeting", "Привет"}});
    archive["English"] = testing::tableJson({{"title", "remote english"}});
    archive["Russian"] = testing::tableJson({{"greeting", "Здравствуйте"}});

    TextManager::loadTranslation(LoadFrom::Local);
    EXPECT_EQ(TextManager::getText("title"), "local english");
    TextManager::loadTranslation(LoadFrom::Remote);
    EXPECT_EQ(TextManager::getText("title"), "remote english");
    EXPECT_EQ(TextManager::getText("greeting"), "Здравствуйте");
    // The archive's English table replaces the local one as a whole. Rows are not merged, so a key
    // found only in the local file is gone.
    EXPECT_EQ(TextManager::getText("only_local"), "");

    TextManager::loadTranslation(LoadFrom::Local);
    // The two sources are tracked apart: after the last load the fallback is still Remote while
    // the load itself counts as Local.
    EXPECT_EQ(TextManager::getLoadedFallBackFrom(), LoadFrom::Remote);
    EXPECT_EQ(TextManager::getText("title"), "remote english");
    EXPECT_EQ(TextManager::getText("greeting"), "Привет");
    EXPECT_EQ(TextManager::getLoadedFrom(), LoadFrom::Local);
}

TEST_F(TextManagerTest, PostsUpdateAfterLoadAndEveryDebugSwitch) {
    int posts = 0;
    const NotificationCallback counter([&](const std::any& a) {
        // The update carries no value, so observers have to ask for their texts again.
        EXPECT_FALSE(a.has_value());
        ++posts;
    });
    NotificationManager::Instance()->addObserver(NotificationManager::UPDATED_TEXT_MANAGER,
                                                 counter);
    loadEnglish({{"button_ok", "OK"}});
    EXPECT_EQ(posts, 1);
    TextManager::switchDebugIdTexts();
    EXPECT_TRUE(TextManager::isOnDebug());
    // In id mode a known key shows its own name in place of its text.
    EXPECT_EQ(TextManager::getText("button_ok"), "button_ok");
    TextManager::switchDebugTexts();
    TextManager::stopDebug();
    EXPECT_FALSE(TextManager::isOnDebug());
    TextManager::updateText(0);
    // One post each for the load, the two switches, stopDebug and updateText.
    EXPECT_EQ(posts, 5);
    EXPECT_EQ(TextManager::getText("button_ok"), "OK");
    // The callback refers to the local counter, so it must be removed before that variable goes
    // out of scope.
    NotificationManager::Instance()->removeObserver(NotificationManager::UPDATED_TEXT_MANAGER,
                                                    counter);
}

TEST_F(TextManagerTest, BrokenOrMissingTableGivesEmptyTableAndErrorLine) {
    setLanguagePreference("German");
    archive["English"] = testing::tableJson({{"button_ok", "OK"}});
    // Valid JSON, but an object where an array is required, so the whole German table is refused
    // and the text comes from English.
    archive["German"] = R"({"key":"button_ok","text":"Gut"})";
    engine::LogCapture log;
    TextManager::loadTranslation(LoadFrom::Remote);
    EXPECT_TRUE(log.contains("Error with language file:German from Remote"));
    EXPECT_EQ(TextManager::getText("button_ok"), "OK");

    log.clear();
    archive.erase("German");
    archive["English"] = "[{\"key\":";
    // Needed for the cut-off English entry to be read at all. English already came from the
    // archive, and a second Remote load would keep that table.
    TextManager::reset();
    TextManager::loadTranslation(LoadFrom::Remote);
    EXPECT_TRUE(log.contains("Error with language file:English from Remote"));
    EXPECT_TRUE(log.contains("Error with language file:German from Remote"));
    EXPECT_EQ(TextManager::getText("button_ok"), "");
}

TEST_F(TextManagerTest, BadElementsLoseOnlyTheirOwnKey) {
    // In the raw string "\\q" is a JSON escape for a backslash and a 'q', so the parser delivers
    // "\q" and unescape rejects it. The entry without a key and the bare 7 are skipped and do not
    // appear in the warning, as neither has an id. "good" comes twice, and the second text wins.
    archive["English"] = R"([
        {"key": "good", "text": "first"},
        {"key": "bad_escape", "text": "oops \\q"},
        {"key": "no_text"},
        {"key": "number", "text": 5},
        {"text": "no key"},
        7,
        {"key": "good", "text": "second", "comment": "ignored"},
        {"key": "after", "text": "still here"}
    ])";
    engine::LogCapture log;
    TextManager::loadTranslation(LoadFrom::Remote);
    EXPECT_TRUE(
        log.contains("Missing Translation for English texts ids bad_escape, no_text, number"));
    EXPECT_EQ(TextManager::getText("good"), "second");
    EXPECT_EQ(TextManager::getText("after"), "still here");
    EXPECT_FALSE(TextManager::hasText("bad_escape"));

    // Local tables keep the failures to the plain log.
    log.clear();
    // Clears the Remote mark on the English table; with it in place the local load below would not
    // read the new file.
    TextManager::reset();
    writeLocal("English", archive["English"]);
    TextManager::loadTranslation(LoadFrom::Local);
    EXPECT_FALSE(log.contains("Missing Translation"));
    EXPECT_EQ(TextManager::getText("after"), "still here");
}

TEST_F(TextManagerTest, UnescapesLikeARegularExpressionUnescape) {
    struct Case {
        std::string raw;
        std::optional<std::string> expected;
    };
    // Raw strings keep the backslashes as a table text would hold them. The octal case gives its
    // length of 3 because the expected text contains a zero byte, which would otherwise end it.
    // The rejected cases cover unknown letters, digits above 7, an underscore, a trailing
    // backslash, short or bad hex runs and a control escape without a letter.
    const Case cases[] = {
        {R"(a\nb\tc\r)", "a\nb\tc\r"},
        {R"(\a\b\e\f\v)", "\a\b\x1B\f\v"},
        {R"(\x41\u00e9\u0416)", "A\xC3\xA9\xD0\x96"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
        {R"(\101\0x)", std::string("A\0x", 3)},
        {R"(\cA\cz)", "\x01\x1A"},
        {R"(\\ \{0\} \. \")", "\\ {0} . \""},
        {R"(plain text)", "plain text"},
        {R"(\q)", std::nullopt},
        {R"(\8)", std::nullopt},
        {R"(\_)", std::nullopt},
        {R"(trailing\)", std::nullopt},
        {R"(\x4)", std::nullopt},
        {R"(\u12G4)", std::nullopt},
        {R"(\c1)", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextManager::unescape(c.raw), c.expected) << c.raw;
}

TEST_F(TextManagerTest, NumberedArgumentsFillOrLeaveTheRendering) {
    loadEnglish(
        {{"two", "{0} and {1}"}, {"padded", "Won {0:00} of {1,3} games"}, {"odd", "{0} }{"}});
    // Without arguments the formatter is not run, so the numbered placeholders stay in the text.
    EXPECT_EQ(TextManager::getText("two"), "{0} and {1}");
    EXPECT_EQ(TextManager::getText("two", FormatArgs{}), "{0} and {1}");
    // One argument for two placeholders fails the whole format. The rendering comes back
    // untouched, not half filled as "a and {1}".
    EXPECT_EQ(TextManager::getText("two", {"a"}), "{0} and {1}");
    EXPECT_EQ(TextManager::getText("two", {"a", 2}), "a and 2");
    const std::vector<std::string> strings = {"x", "y"};
    EXPECT_EQ(TextManager::getText("two", strings), "x and y");
    // Format suffixes survive the named-placeholder rendering.
    EXPECT_EQ(TextManager::getText("padded", {5, 7}), "Won 05 of   7 games");
    // The braces after {0} are unbalanced, so formatting fails and even the valid {0} stays
    // unfilled.
    EXPECT_EQ(TextManager::getText("odd", {"a"}), "{0} }{");
}

TEST_F(TextManagerTest, PlaceholderModeShowsTextsOfSimilarLength) {
    loadEnglish({{"ten", "0123456789"}, {"short", "abc"}});
    TextManager::switchDebugTexts();
    // Ten characters times 1.2 give 12 W's. The space falls after the twelfth character, which is
    // the X and eleven W's.
    EXPECT_EQ(TextManager::getText("ten"), "X" + std::string(11, 'W') + " WX");
    EXPECT_EQ(TextManager::getText("missing"), "XWWWWWWX");
    EXPECT_EQ(TextManager::getText(""), "XWWWWWWX");
    // 3 * 1.2 = 3.6 is cut to 3, so short texts do not grow.
    EXPECT_EQ(TextManager::getText("short"), "XWWWX");
}

TEST_F(TextManagerTest, ErrorTextsByCode) {
    loadEnglish({{"service_error_code_7", "Deck is full"}});
    EXPECT_EQ(TextManager::getErrorText(7), "Deck is full");
    // No text exists for code 5, so the number fills the placeholder of the general message. The
    // next line shows that the sign of a negative code is kept.
    EXPECT_EQ(TextManager::getErrorText(5), "Error 5");
    EXPECT_EQ(TextManager::getErrorText(-3), "Error -3");
}

TEST_F(TextManagerTest, KeywordsOfATextAreKnownOnceRendered) {
    writeLocal("English",
               TextRows{{"local", "Gain {Power} and {Shield}"}, {"keyword_shield", "Shield"}});
    TextManager::loadTranslation(LoadFrom::Local);
    // A local record has no keyword list until its first rendering, so the getText call on the
    // next line is what makes the later check succeed.
    EXPECT_EQ(TextManager::getKeywords("local"), std::nullopt);
    EXPECT_EQ(TextManager::getText("local"), "Gain Power and Shield");
    EXPECT_THAT(*TextManager::getKeywords("local"), ElementsAre("Power", "Shield"));
    EXPECT_EQ(TextManager::getKeywords("missing"), std::nullopt);

    // Archive tables come rendered.
    archive["English"] = testing::tableJson({{"remote", "Lose {Mana}"}, {"plain", "nothing"}});
    TextManager::loadTranslation(LoadFrom::Remote);
    // No getText call comes first here: parseTable already rendered the archive rows. "plain"
    // names no keyword and gives none even after rendering.
    EXPECT_THAT(*TextManager::getKeywords("remote"), ElementsAre("Mana"));
    EXPECT_EQ(TextManager::getKeywords("plain"), std::nullopt);
}

TEST_F(TextManagerTest, SetLanguageStoresItsNameOnly) {
    loadEnglish({{"button_ok", "OK"}});
    TextManager::setLanguage(Languages::Korean);
    EXPECT_EQ(UserPrefs::GetString("Language"), "Korean");
    EXPECT_EQ(prefs->saveCount(), 1);
    EXPECT_EQ(TextManager::getSelectedLanguage(), Languages::Korean);
    // The language is now Korean, but no load has run, so the English table still answers.
    EXPECT_EQ(TextManager::getText("button_ok"), "OK");
}

TEST_F(TextManagerTest, NumbersGroupByTheSelectedLanguage) {
    struct Case {
        Languages language;
        std::string expected;
    };
    const Case cases[] = {
        {.language = Languages::English, .expected = "12,345 essence"},
        {.language = Languages::French, .expected = "12\u202F345 essence"},
        {.language = Languages::German, .expected = "12.345 essence"},
        {.language = Languages::Korean, .expected = "12,345 essence"},
        {.language = Languages::Portuguese, .expected = "12.345 essence"},
        {.language = Languages::Russian, .expected = "12\u00A0345 essence"},
        {.language = Languages::Spanish, .expected = "12.345 essence"},
    };
    // One English row serves all cases. setLanguage changes the number locale and leaves the
    // tables alone, so only the grouping differs.
    loadEnglish({{"essence", "{0:n0} essence"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(languageName(c.language));
        TextManager::setLanguage(c.language);
        EXPECT_EQ(TextManager::getText("essence", {12345}), c.expected);
    }
    // A stored choice counts from the load on, as a chosen one does.
    UserPrefs::SetString("Language", "German");
    TextManager::loadTranslation(LoadFrom::Local);
    // Uses formatText directly to show that the locale applies outside the text tables too:
    // loading sets it from the stored name, and the reset below puts English grouping back.
    EXPECT_EQ(formatText("{0:n0}", 1234), "1.234");
    TextManager::reset();
    EXPECT_EQ(formatText("{0:n0}", 1234), "1,234");
}

TEST_F(TextManagerTest, LiveEditReplacesTheCommonRendering) {
    loadEnglish({{"title", "Old {Gold}"}});
    EXPECT_EQ(TextManager::getText("title"), "Old Gold");
    // The edit replaces a rendering that was already made and used, so the next request must not
    // return the old "Old Gold".
    TextManager::updateTextId("title", "New");
    EXPECT_EQ(TextManager::getText("title"), "New");
    TextManager::updateTextId("absent", "x");
    // A live edit changes existing records and adds none.
    EXPECT_FALSE(TextManager::hasText("absent"));
}

TEST(TextUtilities, RomanNumerals) {
    // 444 and 49 need a subtractive pair at each decimal place: CD, XL and IV, then XL and IX.
    // Zero takes no numeral and gives the empty string, and 3999 is the highest value accepted.
    const std::pair<int, const char*> cases[] = {
        {1994, "MCMXCIV"}, {0, ""}, {1, "I"}, {3999, "MMMCMXCIX"}, {444, "CDXLIV"}, {49, "XLIX"}};
    for (const auto& [n, roman] : cases)
        EXPECT_EQ(TextManager::toRoman(n), roman) << n;
    EXPECT_THROW(TextManager::toRoman(4000), std::out_of_range);
    EXPECT_THROW(TextManager::toRoman(-1), std::out_of_range);
}

TEST(TextUtilities, FirstLetterToUpperAndColours) {
    // Covers the one-character path, first letters of two bytes, the empty string and a Hangul
    // syllable, which has no upper case and stays the same.
    const std::pair<const char*, const char*> cases[] = {{"a", "A"},  {"ab", "Ab"},
                                                         {"", ""},    {"щит", "Щит"},
                                                         {"é", "É"},  {"élan vital", "Élan vital"},
                                                         {"힘", "힘"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TextManager::firstLetterToUpper(std::string_view(in)), out);
    EXPECT_EQ(TextManager::firstLetterToUpper(std::optional<std::string>()), std::nullopt);
    // The alpha byte comes last: 255, 0, 16 and 128 give FF, 00, 10 and 80, each with its leading
    // zero kept.
    EXPECT_EQ(TextManager::setColor("hi", Rgba32{255, 0, 16, 128}), "<color=#FF001080>hi</color>");
}

}  // namespace
}  // namespace qm
