/*
 * Runs format strings and boxed arguments through compositeFormat and compares the text that comes
 * out. The first test covers alignment, number patterns, hexadecimal, significant digits and dates
 * under the default number locale. The second switches that locale, which outlives a single call,
 * and puts it back to en-US at the end. The last passes malformed placeholders and expects
 * FormatError.
 */
#include "core/services/format.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(CompositeFormat, Cases) {
    struct Case {
        std::string format;
        FormatArgs args;
        std::string expected;
    };
    // Some rows pin edge rules. -1 is boxed as a 64-bit integer and yet must print as eight hex
    // digits. 0.25 is an exact tie at one decimal and must give 0.3, not the even 0.2. G15 hides
    // the binary error of 0.1 + 0.2, which shows only at the 17th significant digit.
    const std::vector<Case> cases = {
        {"{0} cards", {3}, "3 cards"},
        {"{0:00}:{1:000}", {7, 5}, "07:005"},
        {"[{0,-6}]", {"ab"}, "[ab    ]"},
        {"[{0,4}]", {12}, "[  12]"},
        {"{0:n0}", {1234567}, "1,234,567"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:x}_{1:X}", {10003, 255}, "2713_FF"},
        {"{0:x}", {-1}, "ffffffff"},
        {"{0:0.}", {59.6}, "60"},
        {"{0:0.##}", {2.5}, "2.5"},
        {"{0:0.00}", {2.0}, "2.00"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:G15}|{1:G15}|{2:G15}|{3:G3}",
         {0.1 + 0.2, 1234.5, 1e20, 1234.5},
         "0.3|1234.5|1E+20|1.23E+03"},
        {"{0:F1}", {0.25}, "0.3"},
        {"{{{0}}}", {1}, "{1}"},
        {"{0} {1}", {true, nullptr}, "True "},
        {"{0}", {1.5f}, "1.5"},
        {"{0} {1:dd, yyyy}", {"March", DateTime{2024, 3, 5}}, "March 05, 2024"},
        {"{0:MMM d HH:mm:ss.fff tt}",
         {DateTime{2024, 12, 1, 15, 4, 9, 42}},
         "Dec 1 15:04:09.042 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compositeFormat(c.format, c.args), c.expected) << c.format;
}

TEST(CompositeFormat, TheNFormatGroupsByTheNumberLocale) {
    struct Case {
        const char* name;
        const char* locale;
        std::string format;
        FormatArgs args;
        std::string expected;
    };
    const Case cases[] = {
        {.name = "English groups by commas", .locale = "en-US", .format = "{0:n0}", .args = {1234567}, .expected = "1,234,567"},
        {.name = "German by dots", .locale = "de-DE", .format = "{0:n0}", .args = {1234567}, .expected = "1.234.567"},
        {.name = "French by narrow no-break spaces, with a decimal comma", .locale = "fr-FR", .format = "{0:N2}", .args = {-1234.5}, .expected = "-1\u202F234,50"},
        {.name = "Russian by no-break spaces", .locale = "ru-RU", .format = "{0:n0}", .args = {1234567}, .expected = "1\u00A0234\u00A0567"},
        {.name = "Spanish leaves four digits whole", .locale = "es-ES", .format = "{0:n0}|{1:n0}", .args = {1234, 12345}, .expected = "1234|12.345"},
        {.name = "beyond 32 bits", .locale = "pt-BR", .format = "{0:n0}", .args = {std::int64_t{5000000000}}, .expected = "5.000.000.000"},
        {.name = "rounding stays half away from zero", .locale = "de-DE", .format = "{0:n0}|{1:N1}", .args = {2.5, 0.25}, .expected = "3|0,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNumberLocale(c.locale);
        EXPECT_EQ(compositeFormat(c.format, c.args), c.expected);
    }
    // The last row leaves de-DE set, and the cases above expect commas from n0, so the locale must
    // go back.
    setNumberLocale("en-US");
    EXPECT_EQ(compositeFormat("{0:0.00}|{1:F1}", FormatArgs{1234.5, 1234.5}), "1234.50|1234.5")
        << "only N follows the locale";
}

TEST(CompositeFormat, MalformedThrows) {
    // "{1}" is well formed but names a second argument where one is passed; "{0,}" has the comma
    // of an alignment but no number.
    for (std::string bad : {"{", "}", "{1}", "{x}", "{0", "{0,}"})
        EXPECT_THROW(compositeFormat(bad, FormatArgs{1}), FormatError) << bad;
}

}  // namespace
}  // namespace qm
