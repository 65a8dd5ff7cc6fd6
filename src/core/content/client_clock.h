#pragma once
// Server time stamps of content and server records as client dates, kept inside the calendar
// (years 1 to 9999) so that an absurd number from outside never reaches the date arithmetic.
#include <cstdint>

#include "core/services/format.h"

namespace qm {

class ClientClock {
public:
    // The login status's client date of the time stamp (shifted by the client-server difference).
    static DateTime clientDate(std::int64_t serverMilliseconds);
    // 1970-01-01 UTC plus the milliseconds, without the client-server shift.
    static DateTime utcDate(std::int64_t milliseconds);
    // The user's clock: local now plus the session user's global time offset.
    static DateTime userNow();
    // Whether `a` is strictly later than `b`.
    static bool isLater(const DateTime& a, const DateTime& b);
};

}  // namespace qm
