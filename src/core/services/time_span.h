/*
 * Stores a length of time as one 64-bit tick count and derives everything else from it. Chrono
 * durations, seconds, separate parts and text are all turned into ticks on the way in, the last
 * three through fromTicks, so two spans built in different ways compare equal when their ticks do.
 * The readers divide the count again on each call, and the operators return a new span and leave
 * their operands alone.
 */
#pragma once
// A signed length of time in 100-nanosecond ticks. The component readers (days, hours, minutes,
// seconds, milliseconds) split the span, truncating towards zero, so a negative span has
// negative components: -90 s is -1 minute and -30 seconds.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/services/numeric.h"

namespace qm {

class TimeSpan {
  public:
    // Each constant builds on the one before, which makes a second 10,000,000 ticks and a day
    // 864,000,000,000.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Not explicit, so a chrono duration can be passed wherever a TimeSpan is expected.
    // duration_cast drops what is finer than a tick: 250 ns becomes 2 ticks.
    template <class Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> d)
        : ticks_(std::chrono::duration_cast<
                     std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(d)
                     .count()) {}

    // No constructor takes a bare integer, so a raw count has to come through here, where the name
    // states its unit.
    static constexpr TimeSpan fromTicks(std::int64_t ticks) {
        TimeSpan t;
        t.ticks_ = ticks;
        return t;
    }
    static constexpr TimeSpan fromSeconds(double seconds) {
        return fromTicks(clampToInt<std::int64_t>(seconds * static_cast<double>(TicksPerSecond)));
    }
    // The parts are summed without range limits, so they may exceed their usual bounds: 90 minutes
    // reads back as hours() 1 and minutes() 30.
    static constexpr TimeSpan of(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                 std::int64_t seconds, std::int64_t milliseconds = 0) {
        return fromTicks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                         seconds * TicksPerSecond + milliseconds * TicksPerMillisecond);
    }

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr std::int64_t days() const { return ticks_ / TicksPerDay; }
    // Whole hours since zero, less those that days() already reports: 1.02:03:04 holds 26 hours,
    // and 26 % 24 leaves 2.
    constexpr std::int64_t hours() const { return ticks_ / TicksPerHour % 24; }
    constexpr std::int64_t minutes() const { return ticks_ / TicksPerMinute % 60; }
    constexpr std::int64_t seconds() const { return ticks_ / TicksPerSecond % 60; }
    constexpr std::int64_t milliseconds() const { return ticks_ / TicksPerMillisecond % 1000; }
    // The total readers give the whole span in one unit and keep the fraction: 36 hours is 1.5
    // here but 1 from days().
    constexpr double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double totalMilliseconds() const {
        return static_cast<double>(ticks_) / TicksPerMillisecond;
    }

    // The standard text form [-][d.]hh:mm[:ss[.fffffff]], or a whole number of days: "00:00:01.500",
    // "1.02:03:04", "-00:30". None for anything else (hours above 23, minutes or seconds above 59,
    // more than seven fraction digits, spaces, a trailing text).
    static constexpr std::optional<TimeSpan> parse(std::string_view text) {
        std::size_t at = 0;
        // The sign is remembered and applied to the finished span, because a leading field of
        // zero, as in "-00:30", could not carry it.
        const bool negative = at < text.size() && text[at] == '-';
        if (negative)
            ++at;
        // Reads a run of digits at the cursor into out and advances past it. It fails on no
        // digits, and also when another digit follows the permitted count, so an eighth fraction
        // digit is refused instead of being cut off.
        const auto number = [&](std::int64_t& out, std::size_t maxDigits) {
            std::size_t digits = 0;
            out = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < maxDigits) {
                out = out * 10 + (text[at] - '0');
                ++at;
                ++digits;
            }
            return digits > 0 && !(at < text.size() && text[at] >= '0' && text[at] <= '9');
        };
        std::int64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, ticks = 0;
        // The meaning of the first number depends on what follows it: the end of the text or '.'
        // makes it days, ':' makes it hours. Hence the wider limit of 8 digits.
        if (!number(first, 8))
            return std::nullopt;
        if (at == text.size())
            days = first;
        else {
            if (text[at] == '.') {
                days = first;
                ++at;
                if (!number(hours, 2))
                    return std::nullopt;
            } else {
                hours = first;
            }
            if (at >= text.size() || text[at] != ':')
                return std::nullopt;
            ++at;
            if (!number(minutes, 2))
                return std::nullopt;
            if (at < text.size() && text[at] == ':') {
                ++at;
                if (!number(seconds, 2))
                    return std::nullopt;
                if (at < text.size() && text[at] == '.') {
                    ++at;
                    const std::size_t start = at;
                    std::int64_t fraction = 0;
                    if (!number(fraction, 7))
                        return std::nullopt;
                    // Scales the fraction to seven places, which is exactly ticks: ".500" reads as
                    // 500 from three digits, and four more factors of ten give 5,000,000 ticks,
                    // half a second.
                    for (std::size_t d = at - start; d < 7; ++d)
                        fraction *= 10;
                    ticks = fraction;
                }
            }
            // Leftover text is caught here, such as the second ':' onwards in "1:2:3:4" once the
            // seconds are due to end. The hour check also matters without a day part, since that
            // field accepted up to 8 digits.
            if (at != text.size() || hours > 23 || minutes > 59 || seconds > 59)
                return std::nullopt;
        }
        const TimeSpan span = fromTicks(days * TicksPerDay + hours * TicksPerHour +
                                        minutes * TicksPerMinute + seconds * TicksPerSecond + ticks);
        return negative ? -span : span;
    }

    constexpr TimeSpan operator-() const { return fromTicks(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return fromTicks(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return fromTicks(ticks_ - o.ticks_); }
    // Compares ticks_ alone and also brings in ==, so 60 seconds equals one minute.
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

}  // namespace qm
