/*
 * Pins down the exact texts and colours that GeneralUtility returns for costs, durations, stats
 * and strings. The functions are called with plain values and need no engine objects, so the tests
 * can run in any order. The one shared thing touched is the TextLookup provider, which the
 * duration test replaces and then clears.
 */
#include "core/services/general_utility.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/services/text_lookup.h"

namespace qm {
namespace {

TEST(GeneralUtility, Costs) {
    EXPECT_EQ(GeneralUtility::formatCost(1234567), "1,234,567");
    EXPECT_EQ(GeneralUtility::formatCost(999), "999");
    EXPECT_EQ(GeneralUtility::formatCost(1000), "1,000");
    EXPECT_EQ(GeneralUtility::formatCost(0), "0");
    // The value does not fit in 32 bits, so this fails if the amount is narrowed on the way.
    EXPECT_EQ(GeneralUtility::formatCost(std::int64_t{12345678901}), "12,345,678,901");
    EXPECT_EQ(GeneralUtility::formatCost(1234.5), "1,234.5");
    EXPECT_EQ(GeneralUtility::formatCost(0.25), "0.25");
    // Groups are counted leftwards from the decimal point, not from the end of the text, and the
    // fraction keeps its digits.
    EXPECT_EQ(GeneralUtility::formatCost(1234567.125), "1,234,567.125");
    EXPECT_EQ(GeneralUtility::formatCost(0.1 + 0.2), "0.3");  // 15 significant digits
    // A double with no fraction prints like an integer, without a decimal point.
    EXPECT_EQ(GeneralUtility::formatCost(2000.0), "2,000");
    EXPECT_EQ(GeneralUtility::addCommas("123"), "123");
    EXPECT_EQ(GeneralUtility::addCommas(""), "");
}

TEST(GeneralUtility, TimeRemainingTexts) {
    struct Case {
        TimeSpan span;
        std::string full, hms, daysOrHours, daysOrHoursOrSeconds;
    };
    // The arguments are days, hours, minutes and seconds, and overflow carries: 26 hours become
    // 1d, 2h, of which the HMS form shows only the 2h. The shorter forms start at the largest unit
    // that is not zero, so 3h 5m drops its seconds. For -90 seconds each part carries its own
    // sign: -1m, -30s.
    const Case cases[] = {
        {TimeSpan::of(1, 2, 3, 4), "1d, 2h, 3m, 4s", "2h, 3m, 4s", "1d, 2h", "1d, 2h"},
        {TimeSpan::of(0, 26, 0, 5), "1d, 2h, 0m, 5s", "2h, 0m, 5s", "1d, 2h", "1d, 2h"},
        {TimeSpan::of(0, 3, 5, 0), "0d, 3h, 5m, 0s", "3h, 5m, 0s", "3h, 5m", "3h, 5m"},
        {TimeSpan::of(0, 0, 0, 45), "0d, 0h, 0m, 45s", "0h, 0m, 45s", "0m, 45s", "45s"},
        {TimeSpan::of(0, 0, 0, -90), "0d, 0h, -1m, -30s", "0h, -1m, -30s", "-1m, -30s", "-30s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralUtility::toTimeRemainingString(c.span), c.full);
        EXPECT_EQ(GeneralUtility::toTimeRemainingStringOnlyHMS(c.span), c.hms);
        EXPECT_EQ(GeneralUtility::toTimeRemainingStringDaysOrHours(c.span), c.daysOrHours);
        EXPECT_EQ(GeneralUtility::toTimeRemainingStringDaysOrHoursOrSeconds(c.span),
                  c.daysOrHoursOrSeconds);
    }
    EXPECT_EQ(GeneralUtility::toTimeRemainingStringOnlySeconds(TimeSpan()), "1");
    EXPECT_EQ(GeneralUtility::toTimeRemainingStringOnlySeconds(TimeSpan::fromSeconds(4.2)), "5");
    // The result is the whole seconds plus one, not a rounding up: 4.0 gives 5 just as 4.2 does,
    // and an empty span gives 1.
    EXPECT_EQ(GeneralUtility::toTimeRemainingStringOnlySeconds(TimeSpan::fromSeconds(4.0)), "5");

    // The provider returns the key in angle brackets, so the expected text shows which key each
    // unit looks up.
    TextLookup::setProvider([](std::string_view key) { return "<" + std::string(key) + ">"; });
    EXPECT_EQ(GeneralUtility::toTimeRemainingStringDaysOrHours(TimeSpan::of(2, 1, 0, 0)),
              "2<time_day_short>, 1<time_hour_short>");
    // The provider is shared by the whole process; left in place, it would put bracketed keys into
    // the durations of later tests.
    TextLookup::setProvider({});
}

TEST(GeneralUtility, StatColors) {
    const Color white = Color::white();
    const Color green = GeneralUtility::greenTextColor, red = GeneralUtility::redTextColor;
    const Color over = GeneralUtility::overValueHealth, below = GeneralUtility::belowValueRedColor;
    EXPECT_EQ(GeneralUtility::GetColor(3, 3, true), white);
    EXPECT_EQ(GeneralUtility::GetColor(4, 3, true), green);
    EXPECT_EQ(GeneralUtility::GetColor(2, 3, true), red);
    // The flag turns the meaning round: with false, being under the base is the good case, so 2
    // against 3 is green.
    EXPECT_EQ(GeneralUtility::GetColor(2, 3, false), green);
    EXPECT_EQ(GeneralUtility::GetColor(4, 3, false), red);
    // For the same arguments GetColor gives red, so the two functions cannot be swapped.
    EXPECT_EQ(GeneralUtility::GetColorStrenght(4, 3, false), green);
    EXPECT_EQ(GeneralUtility::GetColorStrenght(2, 3, true), below);
    // For equipment lower is better: 2 against 3 gets the colour for a raised value.
    EXPECT_EQ(GeneralUtility::GetEquipmentColor(2, 3), over);
    EXPECT_EQ(GeneralUtility::GetEquipmentColor(4, 3), below);
    EXPECT_EQ(GeneralUtility::GetEquipmentColor(3, 3), white);
    struct Health {
        int current, base, max;
        Color expected;
    };
    // Being under the maximum wins over being above the base, so (4, 3, 5) has the lowered colour.
    // At the maximum the base decides: (5, 6, 5) is lowered and (6, 5, 6) is raised.
    for (const auto& h : {Health{5, 5, 5, white}, Health{6, 5, 6, over}, Health{6, 6, 5, white},
                          Health{5, 6, 5, below}, Health{4, 3, 5, below}})
        EXPECT_EQ(GeneralUtility::GetHealthColor(h.current, h.base, h.max), h.expected)
            << h.current << " " << h.base << " " << h.max;
}

TEST(GeneralUtility, CaseInsensitiveComparisons) {
    // Case folding has to reach beyond ASCII: the text starts with a capital E acute and the
    // prefix with the small one, each two bytes in UTF-8.
    EXPECT_TRUE(GeneralUtility::StartsWithTextPlatformDependent("\xc3\x89lan vital", "\xc3\xa9L"));
    EXPECT_FALSE(GeneralUtility::StartsWithTextPlatformDependent("vital", "vitals"));
    EXPECT_TRUE(GeneralUtility::ContainsTextPlatformDependent("Fire Drake", "DRAKE"));
    EXPECT_TRUE(GeneralUtility::EqualsTextPlatformDependent("Fire Drake", "fire drake"));
    EXPECT_FALSE(GeneralUtility::EqualsTextPlatformDependent("Fire", "Fire "));
    // The literals are split because a hex escape takes every hex digit that follows, and both b
    // and B are hex digits.
    EXPECT_EQ(GeneralUtility::IndexOfTextPlatformDependent("a\xc3\x89"
                                                           "b",
                                                           "\xc3\xa9"
                                                           "B"),
              1);
    EXPECT_EQ(GeneralUtility::IndexOfTextPlatformDependent("abc", "x"), -1);
    EXPECT_EQ(GeneralUtility::IndexOfTextPlatformDependent("abc", ""), 0);
    // A missing text matches nothing, not even the empty string, which is found at index 0 in a
    // text that is present.
    for (const auto& f : {GeneralUtility::StartsWithTextPlatformDependent,
                          GeneralUtility::ContainsTextPlatformDependent,
                          GeneralUtility::EqualsTextPlatformDependent})
        EXPECT_FALSE(f(std::nullopt, ""));
    EXPECT_EQ(GeneralUtility::IndexOfTextPlatformDependent(std::nullopt, ""), -1);
}

TEST(GeneralUtility, TextHelpers) {
    EXPECT_EQ(GeneralUtility::capitalizeFirstLetter("\xc3\xa9lan"), "\xc3\x89lan");
    EXPECT_EQ(GeneralUtility::capitalizeFirstLetter("drake"), "Drake");
    EXPECT_EQ(GeneralUtility::capitalizeFirstLetter(""), "");
    EXPECT_EQ(GeneralUtility::removeHtmlTags("<b>Bold</b> <color=#ff0000>red</color>"), "Bold red");
    EXPECT_EQ(GeneralUtility::removeHtmlTags("a <b\nc> d"), "a <b\nc> d");
    // Whatever stands between < and > on one line is taken for a tag, so "< 2 >" goes and leaves
    // two spaces, while the unclosed < at the end stays.
    EXPECT_EQ(GeneralUtility::removeHtmlTags("1 < 2 > 0 <"), "1  0 <");
    // Braces in the text pass through untouched and are not read as placeholders.
    EXPECT_EQ(GeneralUtility::colorText("#00ff00", "{won}"), "<color=#00ff00>{won}</color>");

    struct Cut {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    // Texts as long as the limit are cut too: 18 characters with limit 18 become 15 plus three
    // dots, while 17 stay whole. Characters are counted, not bytes: five two-byte letters with
    // limit 5 become two and the dots.
    const Cut cuts[] = {
        {"seventeen_chars__", 18, "seventeen_chars__"},
        {"eighteen_characters", 18, "eighteen_charac..."},
        {"exactly_eighteen__", 18, "exactly_eightee..."},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 5, "\xc3\xa9\xc3\xa9..."},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(GeneralUtility::turncateText(c.text, c.limit), c.expected) << c.text;
    // A limit of 2 has no room for the three dots, so the call throws.
    EXPECT_THROW(GeneralUtility::turncateText("ab", 2), std::invalid_argument);
}

}  // namespace
}  // namespace qm
