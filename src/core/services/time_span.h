#pragma once
// A signed length of time in 100-nanosecond ticks. The component readers (days, hours, minutes,
// seconds, milliseconds) split the span, truncating towards zero, so a negative span has
// negative components: -90 s is -1 minute and -30 seconds.
#include <chrono>
#include <compare>
#include <cstdint>

#include "core/services/numeric.h"

namespace qm {

class TimeSpan {
  public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    template <class Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> d)
        : ticks_(std::chrono::duration_cast<
                     std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(d)
                     .count()) {}

    static constexpr TimeSpan fromTicks(std::int64_t ticks) {
        TimeSpan t;
        t.ticks_ = ticks;
        return t;
    }
    static constexpr TimeSpan fromSeconds(double seconds) {
        return fromTicks(clampToInt<std::int64_t>(seconds * static_cast<double>(TicksPerSecond)));
    }
    static constexpr TimeSpan of(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                 std::int64_t seconds, std::int64_t milliseconds = 0) {
        return fromTicks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                         seconds * TicksPerSecond + milliseconds * TicksPerMillisecond);
    }

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr std::int64_t days() const { return ticks_ / TicksPerDay; }
    constexpr std::int64_t hours() const { return ticks_ / TicksPerHour % 24; }
    constexpr std::int64_t minutes() const { return ticks_ / TicksPerMinute % 60; }
    constexpr std::int64_t seconds() const { return ticks_ / TicksPerSecond % 60; }
    constexpr std::int64_t milliseconds() const { return ticks_ / TicksPerMillisecond % 1000; }
    constexpr double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double totalMilliseconds() const {
        return static_cast<double>(ticks_) / TicksPerMillisecond;
    }

    constexpr TimeSpan operator-() const { return fromTicks(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return fromTicks(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return fromTicks(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

}  // namespace qm
