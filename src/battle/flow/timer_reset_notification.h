#pragma once
// The argument of "REMOTE_TIMER_RESET_EVENT": whose timer runs (-1 when the server named no one),
// the corrected end of the turn, the timer's length and its kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/format.h"

namespace qm {

class TimerResetNotification {
  public:
    // The battle timer's conjure kind.
    static constexpr std::string_view TIMER_TYPE_CONJURE = "TIMER_TYPE_CONJURE";

    TimerResetNotification(std::int64_t userId, DateTime turnEnd, double duration,
                           std::optional<std::string> timerType)
        : userId(userId), turnEnd(turnEnd), duration(duration), timerType(std::move(timerType)) {}

    bool IsConjureTimer() const { return timerType && *timerType == TIMER_TYPE_CONJURE; }

    std::int64_t userId;
    DateTime turnEnd;
    double duration;
    std::optional<std::string> timerType;
};

}  // namespace qm
