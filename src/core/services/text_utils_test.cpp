/*
 * Checks the text helpers with small tables of inputs and exact results, including what they log
 * when input is bad. LogCapture objects are scoped tightly so that each one sees only the lines of
 * its own case. The English-table test installs a source that is shared by the whole process and
 * has to remove it again before it ends.
 */
#include "core/services/text_utils.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"

namespace qm {
namespace {

TEST(TextUtils, Base64RoundTrips) {
    // The rows cover all three group remainders. The last one has 11 bytes, so it needs 16
    // characters with one =, and its four-byte character straddles the last two groups.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"K\xc3\xa9vin \xf0\x9f\x83\x8f", "S8OpdmluIPCfg48="},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(TextUtils::Base64Encode(text), encoded);
        EXPECT_EQ(TextUtils::Base64Decode(encoded), text);
    }
    EXPECT_EQ(TextUtils::Base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(TextUtils::Base64Decode("/w=="), "\xef\xbf\xbd");  // a lone 0xFF byte is not UTF-8
}

TEST(TextUtils, TextThatIsNotBase64StaysAsItArrived) {
    // "abc" and "Zm9v!" fail on their length. The others have four characters and fail on a = that
    // is not accepted as padding: before the final a, at the front, or as the third in a row.
    for (std::string bad : {"abc", "Zm9v!", "Zg=a", "=Zg=", "Z==="}) {
        engine::LogCapture log;
        EXPECT_EQ(TextUtils::Base64Decode(bad), bad);
        // One failure is expected to leave two entries: the message with the rejected text, then a
        // further one that is also an error.
        ASSERT_EQ(log.size(), 2u) << bad;
        EXPECT_NE(
            log.lines()[0].find("ERROR TextUtils - Failed to decode base64 text '" + bad + "'"),
            std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(log.entries()[1].severity, engine::LogSeverity::Error);
    }
}

TEST(TextUtils, Concat) {
    const std::vector<std::optional<std::string>> items = {"a", std::nullopt, "b"};
    // The absent middle item must leave neither empty quotes nor a doubled separator.
    EXPECT_EQ(TextUtils::concat(items, true), "\"a\", \"b\"");
    EXPECT_EQ(TextUtils::concat(items, false), "a, b");
    const std::vector<int> numbers = {1, 2, 3, 4};
    EXPECT_EQ(TextUtils::concat(numbers, false), "1, 2, 3, 4");
    // Returning none for even numbers shows that a callback can filter as well as format.
    const TextFormatCallback<int> odd = [](const int& n) {
        return n % 2 ? std::optional<std::string>("#" + std::to_string(n)) : std::nullopt;
    };
    EXPECT_EQ(TextUtils::concat(numbers, true, odd), "\"#1\", \"#3\"");
    // The cast is needed because T cannot be deduced from a plain nullptr.
    EXPECT_EQ(TextUtils::concat(static_cast<const std::vector<int>*>(nullptr), true), "");
}

TEST(TextUtils, NullAwareComparisons) {
    using O = std::optional<std::string_view>;
    struct Case {
        O a, b;
        bool equalsOrBothNull, bothNullOrEqual;
    };
    // Only the row that differs in case separates the two functions; a none never equals a present
    // text in either.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true}, {std::nullopt, "x", false, false},
        {"x", std::nullopt, false, false},        {"Drake", "dRAKE", true, false},
        {"Drake", "Drake", true, true},           {"Drake", "Drakes", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtils::EqualsOrBothNull(c.a, c.b), c.equalsOrBothNull);
        EXPECT_EQ(TextUtils::bothNullOrEqual(c.a, c.b), c.bothNullOrEqual);
    }
}

TEST(TextUtils, LogShorteningAndSlicing) {
    std::string message;
    // Cycling through the alphabet makes neighbouring characters differ, so a cut that is off by
    // one changes the result.
    for (int i = 0; i < 601; ++i)
        message += static_cast<char>('a' + i % 26);
    const std::string shortened = TextUtils::toLogMessage(message);
    EXPECT_EQ(shortened.size(), 603u);
    // With 601 characters the last 20 start at index 581, so just the character at index 580 is
    // lost; 580 + 3 + 20 gives the 603 above.
    EXPECT_EQ(shortened, message.substr(0, 580) + "..." + message.substr(581));
    // Exactly 600 characters is still within the limit and passes unchanged.
    EXPECT_EQ(TextUtils::toLogMessage(message.substr(0, 600)), message.substr(0, 600));

    EXPECT_EQ(TextUtils::GetTextAfter("user=42;x", "user="), "42;x");
    EXPECT_EQ(TextUtils::GetTextAfter("abc", "z"), "");
    EXPECT_EQ(TextUtils::GetTextBefore("name@host@x", "@"), "name");
    EXPECT_THROW(TextUtils::GetTextBefore("abc", "z"), std::invalid_argument);
}

TEST(TextUtils, Sha256) {
    EXPECT_EQ(TextUtils::computeSHA256Hash("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(TextUtils::computeSHA256Hash(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(TextUtils, EnglishTranslationFromTheArchiveTable) {
    // The number 7 and the entry without a key must be skipped, and the second button_ok must lose
    // to the first.
    std::optional<std::string> table =
        R"([{"key": "button_ok", "text": "OK"}, 7, {"key": "button_ok", "text": "second"}, {"text": "x"}])";
    // Captured by reference, so assigning to table below changes what the next look-up reads
    // without installing a new source.
    TextUtils::setEnglishTableSource([&] { return table; });
    {
        engine::LogCapture log;
        EXPECT_EQ(TextUtils::FindEnglishTranslation("button_ok"), "OK");
        // A key that differs only in case is simply not found, which returns the key and, unlike a
        // bad table, logs nothing.
        EXPECT_EQ(TextUtils::FindEnglishTranslation("button_OK"), "button_OK");
        EXPECT_EQ(log.size(), 0u);
    }
    // The three ways to have no usable table: valid JSON that is not an array, JSON that breaks
    // off, and no text at all.
    for (std::optional<std::string> broken :
         {std::optional<std::string>("{\"key\": 1}"), std::optional<std::string>("[1,"),
          std::optional<std::string>()}) {
        table = broken;
        engine::LogCapture log;
        EXPECT_EQ(TextUtils::FindEnglishTranslation("button_ok"), "button_ok");
        EXPECT_TRUE(log.contains("ERROR  - Error with language file:English"));
    }
    // The installed lambda refers to the local table, so it must be gone before this function
    // returns.
    TextUtils::setEnglishTableSource({});
}

TEST(TextUtils, UntranslatedTimeTexts) {
    EXPECT_EQ(TextUtils::toTimeRemainingString(TimeSpan::of(1, 2, 3, 4)), "1D, 2H, 3M, 4S");
    EXPECT_EQ(TextUtils::toTimeRemainingStringOnlyHMS(TimeSpan::of(1, 2, 3, 4)), "2H, 3M, 4S");
    EXPECT_EQ(TextUtils::toTimeRemainingStringDaysOrHours(TimeSpan::of(3, 5, 0, 0)), "3 Days");
    // One hour short of two days still counts as one, in the singular.
    EXPECT_EQ(TextUtils::toTimeRemainingStringDaysOrHours(TimeSpan::of(1, 23, 0, 0)), "1 Day");
    EXPECT_EQ(TextUtils::toTimeRemainingStringDaysOrHours(TimeSpan::of(0, 5, 6, 7)), "5H, 6M, 7S");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The Rare row would never finish if the search restarted inside the replacement, and neither
// would the empty word if it were searched for.
TEST(TextUtilsReplaceAll, ReplacesEveryOccurrenceWithoutSearchingTheReplacement) {
    struct Case {
        const char* name;
        std::string text, from, to, expected;
    } cases[] = {
        {"every occurrence", "a.jpg b.jpg", ".jpg", ".png", "a.png b.png"},
        {"a replacement holding the word is not searched again", "Rare", "Rare", "<c>Rare</c>",
         "<c>Rare</c>"},
        {"an empty word changes nothing", "abc", "", "x", "abc"},
        {"no occurrence", "abc", "z", "y", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextUtils::replaceAll(c.text, c.from, c.to), c.expected);
    }
}

}  // namespace
}  // namespace qm
