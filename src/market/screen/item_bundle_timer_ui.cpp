/*
 * Measures the time left against the local clock afresh on every call, so no remaining span is
 * stored that could go stale.
 */
#include "market/screen/item_bundle_timer_ui.h"

#include "core/services/date_utils.h"
#include "core/services/general_utility.h"

namespace qm {

TimeSpan ItemBundleTimerUI::getTimeSpan() const {
    return DateUtils::subtract(timeFinishes, DateUtils::localNow());
}

std::string ItemBundleTimerUI::getTimeStr(const TimeSpan& span) const {
    return GeneralUtility::toTimeRemainingStringDaysOrHours(span);
}

}  // namespace qm
