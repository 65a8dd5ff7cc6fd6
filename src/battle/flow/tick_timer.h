#pragma once
// A wall-clock deadline that the frame loop polls: tick() reports the deadline once, a reset or a
// restart re-arms it. Time is UTC from DateUtils' clock, so tests move it by replacing that clock.
// Every change (reset, restart, activation) posts TICK_TIMER_UPDATED without an argument, which
// the battle screen's timer text listens to. Main thread only.
#include <cstdint>
#include <string_view>

#include "core/services/format.h"

namespace qm {

class TickTimer {
  public:
    static constexpr std::string_view TICK_TIMER_UPDATED = "TICK_TIMER_UPDATED";
    static constexpr std::string_view TIMER_TYPE_TURN = "TIMER_TYPE_TURN";
    static constexpr std::string_view TIMER_TYPE_CONJURE = "TIMER_TYPE_CONJURE";

    TickTimer() = default;
    explicit TickTimer(double restartThreshold) : _restartThreshold(restartThreshold) {}

    // True exactly once, at the first call at or after the deadline while active.
    bool tick();
    // A new deadline `time` seconds from now; clears the restart mark.
    void reset(double time, std::int64_t userId, bool isReducedTime);
    // The server's deadline, or one `time` seconds from now; marks the timer restarted.
    void restart(const DateTime& endDate, std::int64_t userId);
    void restart(double time, std::int64_t userId);
    // Refused once restarted, and off a reduced duration when fewer than the threshold's seconds
    // remain; otherwise restarts with the last reset's duration (or `newTime`).
    bool restart();
    bool restart(double newTime);
    bool canRestart() const;
    void activate(const DateTime& endDate, std::int64_t userId);
    void postNotification() const;

    const DateTime& endDate() const { return _endDate; }
    // Seconds from now to the deadline; negative after it.
    double timeRemaining() const;
    bool active() const { return _active; }
    bool restarted() const { return _restarted; }
    bool isReducedTime() const { return _isReducedTime; }
    double initialTime() const { return _initialTime; }
    double restartThreshold() const { return _restartThreshold; }

    std::int64_t userId = 0;

  private:
    DateTime _endDate;
    double _initialTime = -1;
    bool _restarted = false;
    double _restartThreshold = 0;
    bool _isReducedTime = false;
    bool _active = false;
};

}  // namespace qm
