/*
 * Reads real time from the standard clocks or, for the manual clock, gives time that moves only
 * when told to.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>

namespace qm::engine {

double SystemClock::seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::utcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ManualClock::tick(double dt) {
    // Negated so that NaN, which fails the comparison, is turned away too.
    if (!(dt > 0.0) || !std::isfinite(dt))
        return;
    seconds_ += dt;
    wallOffset_ += dt;
}

void ManualClock::setUtcMilliseconds(std::int64_t ms) {
    utcStart_ = ms;
    // Earlier ticks must not be added to the new time.
    wallOffset_ = 0.0;
}

std::int64_t ManualClock::utcMilliseconds() const {
    return utcStart_ + static_cast<std::int64_t>(std::llround(wallOffset_ * 1000.0));
}

}  // namespace qm::engine
