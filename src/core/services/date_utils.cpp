/*
 * Converts between calendar dates, Unix milliseconds and the server's digit strings, and answers
 * questions about the current time. Date arithmetic goes through a millisecond count and back, so
 * month lengths and leap days are left to std::chrono. Both "now" readings come from one clock
 * that can be replaced, and they differ in time zone: a UTC date should be compared with the UTC
 * reading, a local date with the local one.
 */
#include "core/services/date_utils.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "core/services/text_lookup.h"

namespace qm {
namespace {
namespace chr = std::chrono;

// Holds the replacement clock; it has no lock, so set it before other threads ask for the time.
std::function<std::int64_t()>& clock() {
    static std::function<std::int64_t()> c;
    return c;
}

std::int64_t nowMs() {
    if (const auto& c = clock())
        return c();
    return chr::duration_cast<chr::milliseconds>(chr::system_clock::now().time_since_epoch())
        .count();
}

// Indexed by month - 1.
constexpr std::array<std::string_view, 12> kMonthKeys = {
    "month_january",   "month_february", "month_march",    "month_april",
    "month_may",       "month_june",     "month_july",     "month_august",
    "month_september", "month_october",  "month_november", "month_december"};

}  // namespace

bool DateUtils::isValid(const DateTime& d) {
    // Ranges are tested before the chrono types are built, since those hold small fields that
    // cannot keep an arbitrary int.
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return false;
    const chr::year_month_day ymd{chr::year(d.year), chr::month(static_cast<unsigned>(d.month)),
                                  chr::day(static_cast<unsigned>(d.day))};
    // ok() knows month lengths and leap years, so 30 February fails here.
    return ymd.ok() && d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 &&
           d.second >= 0 && d.second < 60 && d.millisecond >= 0 && d.millisecond < 1000;
}

// Expects a valid date. For example 1970-01-02 00:00:01.005 gives 86400000 + 1000 + 5 = 86401005.
std::int64_t DateUtils::toUnixMilliseconds(const DateTime& d) {
    const chr::sys_days day{chr::year(d.year) / chr::month(static_cast<unsigned>(d.month)) /
                            chr::day(static_cast<unsigned>(d.day))};
    return chr::duration_cast<chr::milliseconds>(day.time_since_epoch()).count() +
           ((d.hour * 60LL + d.minute) * 60 + d.second) * 1000 + d.millisecond;
}

DateTime DateUtils::fromUnixMilliseconds(std::int64_t ms) {
    const chr::sys_time<chr::milliseconds> t{chr::milliseconds(ms)};
    // Flooring keeps the time of day non-negative before 1970: -1 ms becomes 1969-12-31
    // 23:59:59.999.
    const auto day = chr::floor<chr::days>(t);
    const chr::year_month_day ymd{day};
    const chr::hh_mm_ss hms{t - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count()),
            static_cast<int>(hms.subseconds().count())};
}

// Ticks short of a whole millisecond are dropped.
DateTime DateUtils::add(const DateTime& date, const TimeSpan& span) {
    return fromUnixMilliseconds(toUnixMilliseconds(date) +
                                span.ticks() / TimeSpan::TicksPerMillisecond);
}

TimeSpan DateUtils::subtract(const DateTime& later, const DateTime& earlier) {
    return TimeSpan(chr::milliseconds(toUnixMilliseconds(later) - toUnixMilliseconds(earlier)));
}

DateTime DateUtils::utcNow() {
    return fromUnixMilliseconds(nowMs());
}

DateTime DateUtils::localNow() {
    const std::int64_t ms = nowMs();
    // Division truncates toward zero, so a negative remainder takes one second more: -1 ms gives
    // second -1, and the last field below gives 999 ms.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<int>((ms % 1000 + 1000) % 1000)};
}

void DateUtils::setClock(std::function<std::int64_t()> utcMilliseconds) {
    clock() = std::move(utcMilliseconds);
}

std::string DateUtils::dateTimeToString(const DateTime& date) {
    return formatValue(FormatArg(date), DATE_TIME_FORMAT);
}

DateTime DateUtils::stringToDateTime(std::string_view text) {
    // The fixed length and the digit check keep num() within the text and reject signs and spaces.
    if (text.size() != 17)
        return MinValue;
    for (char c : text)
        if (c < '0' || c > '9')
            return MinValue;
    const auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const DateTime d{num(0, 4),  num(4, 2),  num(6, 2), num(8, 2),
                     num(10, 2), num(12, 2), num(14, 3)};
    return isValid(d) ? d : MinValue;
}

DateTime DateUtils::correctEndDate(const DateTime& endDate, double duration) {
    // Written as a negation so that NaN also returns the end date unchanged.
    if (!(duration > 0))
        return endDate;
    const DateTime now = utcNow();
    // Negative when the end date has already passed.
    const double actual = subtract(endDate, now).totalSeconds();
    if (std::fabs(actual - duration) > DATE_CORRECTION_THRESHOLD)
        return add(now, TimeSpan::fromSeconds(duration));
    return endDate;
}

std::string DateUtils::getDateTranslated(const DateTime& date) {
    const std::string month = date.month >= 1 && date.month <= 12
                                  ? TextLookup::get(kMonthKeys[date.month - 1])
                                  : std::string();
    // The comma after the colon belongs to the date format, not to an alignment.
    return formatText("{0} {1:dd, yyyy}", month, date);
}

std::int64_t DateUtils::getDaysDifference(const DateTime& date) {
    // Expects a local date. Flooring makes a date half a day ahead give -1, not 0.
    const double days = subtract(localNow(), date).totalDays();
    return clampToInt<std::int64_t>(std::floor(days));
}

}  // namespace qm
