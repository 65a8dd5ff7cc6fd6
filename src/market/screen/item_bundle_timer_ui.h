#pragma once
// The countdown of an offer tile or the offer popup: the time left to a client date, written as
// days and hours (or hours and minutes). Updating every 0.5 s, hiding itself at zero and the one
// call of the end action are TimerLeftUI's; a timer never given a date ends at its first update.
#include "core/services/format.h"
#include "ui/timer_text.h"

namespace qm {

class ItemBundleTimerUI : public TimerLeftUI {
  public:
    ItemBundleTimerUI() = default;
    ItemBundleTimerUI(const ItemBundleTimerUI&) = default;

    // The zero date: the countdown is over at once.
    DateTime timeFinishes{1, 1, 1};

    void init(const DateTime& date) { timeFinishes = date; }
    TimeSpan getTimeSpan() const override;
    std::string getTimeStr(const TimeSpan& span) const override;
};

}  // namespace qm
