/*
 * Runs a table of texts through TimeSpan::parse and compares each result, in seconds, with the
 * expected value or with a refusal.
 */
#include "core/services/time_span.h"

#include <gtest/gtest.h>

#include <optional>

namespace qm {
namespace {

TEST(TimeSpanParse, ReadsTheStandardForms) {
    struct Case {
        const char* text;
        // An empty optional means that parse must reject the text.
        std::optional<double> seconds;
    };
    // Two fields are hours and minutes, so "01:02" is 3600 + 120 seconds, while a lone "2" is two
    // days.
    const Case cases[] = {
        {.text = "00:00:01.500", .seconds = 1.5},
        {.text = "00:00:02", .seconds = 2.0},
        {.text = "01:02", .seconds = 3720.0},
        {.text = "1.02:03:04", .seconds = 86400.0 + 7384.0},
        {.text = "2", .seconds = 2 * 86400.0},
        {.text = "-00:00:30", .seconds = -30.0},
        {.text = "00:00:00.0000001", .seconds = 1e-7},
        {.text = "", .seconds = std::nullopt},
        {.text = "abc", .seconds = std::nullopt},
        {.text = "24:00:00", .seconds = std::nullopt},
        {.text = "00:60:00", .seconds = std::nullopt},
        {.text = "00:00:60", .seconds = std::nullopt},
        {.text = "00:00:01.12345678", .seconds = std::nullopt},
        {.text = "00:00:01 ", .seconds = std::nullopt},
        {.text = "00:00:", .seconds = std::nullopt},
        {.text = "1:2:3:4", .seconds = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = TimeSpan::parse(c.text);
        // An assertion, not an expectation: it ends the test on a mismatch, so parsed is not
        // dereferenced below while empty.
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value());
        if (c.seconds) {
            EXPECT_DOUBLE_EQ(parsed->totalSeconds(), *c.seconds);
        }
    }
}

}  // namespace
}  // namespace qm
