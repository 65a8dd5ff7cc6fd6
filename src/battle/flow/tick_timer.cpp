/*
 * Stores the deadline as a point in time and compares it with the clock at each poll, so nothing
 * counts down between calls. The restart overloads end in the one taking a date, which sets the
 * restarted mark; those returning bool ask canRestart() first.
 */
#include "battle/flow/tick_timer.h"

#include "core/services/date_utils.h"
#include "core/services/notification_manager.h"

namespace qm {

namespace {
DateTime secondsFromNow(double seconds) {
    return DateUtils::add(DateUtils::utcNow(), TimeSpan::fromSeconds(seconds));
}
}  // namespace

bool TickTimer::tick() {
    if (!_active || timeRemaining() > 0)
        return false;
    _active = false;
    return true;
}

void TickTimer::reset(double time, std::int64_t user, bool isReducedTime) {
    userId = user;
    _endDate = secondsFromNow(time);
    _restarted = false;
    _initialTime = time;
    _isReducedTime = isReducedTime;
    _active = true;
    postNotification();
}

void TickTimer::restart(const DateTime& endDate, std::int64_t user) {
    userId = user;
    _endDate = endDate;
    _restarted = true;
    _active = true;
    postNotification();
}

void TickTimer::restart(double time, std::int64_t user) {
    restart(secondsFromNow(time), user);
}

bool TickTimer::canRestart() const {
    if (_restarted)
        return false;
    // With a threshold of 5, a restart at 6 seconds left passes and one at 4 is refused, unless
    // the duration was reduced.
    return _isReducedTime || timeRemaining() >= _restartThreshold;
}

bool TickTimer::restart() {
    return restart(_initialTime);
}

bool TickTimer::restart(double newTime) {
    if (!canRestart())
        return false;
    restart(newTime, userId);
    return true;
}

// Unlike reset and restart, this leaves the restarted mark as it was.
void TickTimer::activate(const DateTime& endDate, std::int64_t user) {
    userId = user;
    _endDate = endDate;
    _active = true;
    postNotification();
}

void TickTimer::postNotification() const {
    NotificationManager::post(TICK_TIMER_UPDATED);
}

double TickTimer::timeRemaining() const {
    return DateUtils::subtract(_endDate, DateUtils::utcNow()).totalSeconds();
}

}  // namespace qm
