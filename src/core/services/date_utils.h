#pragma once
// Dates of the server and the screens. The server writes its dates in UTC as
// "yyyyMMddHHmmssfff". The current time comes from a replaceable clock (milliseconds since
// 1970-01-01 UTC), so tests and the engine's clock can drive it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/services/format.h"
#include "core/services/time_span.h"

namespace qm {

class DateUtils {
  public:
    static constexpr std::string_view DATE_TIME_FORMAT = "yyyyMMddHHmmssfff";
    static constexpr std::int64_t MS_PER_DAY = 86400000;
    static constexpr double DATE_CORRECTION_THRESHOLD = 4;
    // The smallest date: what an unparsable server date becomes.
    static constexpr DateTime MinValue{1, 1, 1, 0, 0, 0, 0};

    static std::string dateTimeToString(const DateTime& date);
    // Exactly 17 digits of a valid date; MinValue otherwise.
    static DateTime stringToDateTime(std::string_view text);
    // For a positive duration (seconds): when the time from now (UTC) to `endDate` differs from the
    // duration by more than DATE_CORRECTION_THRESHOLD, now + duration; otherwise `endDate`.
    static DateTime correctEndDate(const DateTime& endDate, double duration);
    // The localised month name (text key "month_" + English month in lower case), then
    // " dd, yyyy".
    static std::string getDateTranslated(const DateTime& date);
    // Whole days from `date` to the current local time, rounded down.
    static std::int64_t getDaysDifference(const DateTime& date);

    static DateTime utcNow();
    static DateTime localNow();
    // Replaces the clock; an empty one restores the system clock.
    static void setClock(std::function<std::int64_t()> utcMilliseconds);

    // Calendar arithmetic on dates taken in one and the same time zone.
    static std::int64_t toUnixMilliseconds(const DateTime& date);
    static DateTime fromUnixMilliseconds(std::int64_t milliseconds);
    static DateTime add(const DateTime& date, const TimeSpan& span);
    static TimeSpan subtract(const DateTime& later, const DateTime& earlier);
    static bool isValid(const DateTime& date);
};

}  // namespace qm
