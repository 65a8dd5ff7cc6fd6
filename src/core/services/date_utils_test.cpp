/*
 * Pins the clock to one instant so that parsing, arithmetic and end-date correction can be checked
 * against exact values. The clock and the text provider are global, so whatever a test replaces
 * has to be put back for the next one.
 */
#include "core/services/date_utils.h"

#include <gtest/gtest.h>

#include "core/services/text_lookup.h"

namespace qm {
namespace {

class Dates : public ::testing::Test {
  protected:
    // 2024-03-05 14:30:00.123 UTC
    static constexpr std::int64_t kNow = 1709649000123;
    void SetUp() override {
        DateUtils::setClock([] { return kNow; });
    }
    // An empty function brings back the system clock.
    void TearDown() override { DateUtils::setClock({}); }
};

TEST_F(Dates, ServerDateFormat) {
    const DateTime moment{2024, 3, 5, 14, 30, 0, 123};
    EXPECT_EQ(DateUtils::stringToDateTime("20240305143000123"), moment);
    EXPECT_EQ(DateUtils::dateTimeToString(moment), "20240305143000123");
    EXPECT_EQ(DateUtils::dateTimeToString(DateUtils::MinValue), "00010101000000000");
    // In order: too short, a letter, month 13, 30 February, hour 24, a sign within 17 characters,
    // and empty text.
    for (const char* bad : {"20240305143000", "2024030514300012x", "20241305143000123",
                            "20240230143000123", "20240305243000123", "-2024030514300012", ""})
        EXPECT_EQ(DateUtils::stringToDateTime(bad), DateUtils::MinValue) << bad;
}

TEST_F(Dates, CalendarArithmetic) {
    EXPECT_EQ(DateUtils::utcNow(), (DateTime{2024, 3, 5, 14, 30, 0, 123}));
    EXPECT_EQ(DateUtils::toUnixMilliseconds({1970, 1, 1}), 0);
    // Round trips at both ends of the supported years and on a leap day.
    for (const DateTime d :
         {DateUtils::MinValue, DateTime{2024, 2, 29, 23, 59, 59, 999}, DateTime{9999, 12, 31}})
        EXPECT_EQ(DateUtils::fromUnixMilliseconds(DateUtils::toUnixMilliseconds(d)), d);
    EXPECT_EQ(DateUtils::add({2024, 2, 28, 23}, TimeSpan::of(0, 2, 0, 0)),
              (DateTime{2024, 2, 29, 1}));
    EXPECT_EQ(DateUtils::subtract({2024, 3, 1}, {2024, 2, 28, 12}).totalDays(), 1.5);
}

TEST_F(Dates, EndDateCorrection) {
    const DateTime now = DateUtils::utcNow();
    const auto ahead = [&](double s) { return DateUtils::add(now, TimeSpan::fromSeconds(s)); };
    // Off by 3 seconds, within the threshold of 4, so the date stays.
    EXPECT_EQ(DateUtils::correctEndDate(ahead(57), 60), ahead(57));
    // Off by exactly 4 seconds: the comparison is strict, so this stays too.
    EXPECT_EQ(DateUtils::correctEndDate(ahead(64), 60), ahead(64));
    // Off by 10 seconds, so the end is rebuilt as now + 60.
    EXPECT_EQ(DateUtils::correctEndDate(ahead(50), 60), ahead(60));
    EXPECT_EQ(DateUtils::correctEndDate(ahead(-10), 30), ahead(30));
    // Durations that are not positive switch the correction off.
    EXPECT_EQ(DateUtils::correctEndDate(ahead(50), 0), ahead(50));
    EXPECT_EQ(DateUtils::correctEndDate(ahead(50), -5), ahead(50));
}

TEST_F(Dates, TranslatedDateAndDayDifference) {
    EXPECT_EQ(DateUtils::getDateTranslated({2024, 3, 5}), "March 05, 2024");
    TextLookup::setProvider(
        [](std::string_view key) { return key == "month_march" ? "mars" : "?"; });
    EXPECT_EQ(DateUtils::getDateTranslated({2024, 3, 5}), "mars 05, 2024");
    TextLookup::setProvider({});

    // Starting from localNow() keeps the results independent of the machine's time zone.
    const DateTime local = DateUtils::localNow();
    // 2.5 days ago floors to 2; below, half a day ahead floors to -1.
    EXPECT_EQ(DateUtils::getDaysDifference(DateUtils::add(local, -TimeSpan::of(2, 12, 0, 0))), 2);
    EXPECT_EQ(DateUtils::getDaysDifference(local), 0);
    EXPECT_EQ(DateUtils::getDaysDifference(DateUtils::add(local, TimeSpan::of(0, 12, 0, 0))), -1);
}

}  // namespace
}  // namespace qm
