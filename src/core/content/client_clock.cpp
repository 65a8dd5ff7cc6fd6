#include "core/content/client_clock.h"

#include <algorithm>

#include "core/services/date_utils.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"

namespace qm {
namespace {

// A margin of a year on both sides leaves room for the client-server shift.
constexpr std::int64_t kMinMs = -62135596800000 + 366LL * 86400000;
constexpr std::int64_t kMaxMs = 253402300799999 - 366LL * 86400000;

}  // namespace

DateTime ClientClock::clientDate(std::int64_t serverMilliseconds) {
    return UserLoginStatus::clientDate(std::clamp(serverMilliseconds, kMinMs, kMaxMs));
}

DateTime ClientClock::utcDate(std::int64_t milliseconds) {
    return DateUtils::fromUnixMilliseconds(std::clamp(milliseconds, kMinMs, kMaxMs));
}

DateTime ClientClock::userNow() { return User::getTime(); }

bool ClientClock::isLater(const DateTime& a, const DateTime& b) {
    return DateUtils::toUnixMilliseconds(a) > DateUtils::toUnixMilliseconds(b);
}

}  // namespace qm
