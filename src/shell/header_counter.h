#pragma once
// A currency counter of the header bar, as the header drives it: the header finds the counter of
// a resource, takes the reward's amounts off before the reward flies in (addAmount with minus the
// amount), animates the number from getCurrentAmount to getAmountResource and records the target
// with setCurrentAmount, and at every change of view calls enableUpdate(true) and updateText.
// The market's counters implement it; the shell only holds the interface.
#include <string>

namespace qm {

class HeaderCounter {
  public:
    virtual ~HeaderCounter() = default;
    virtual int getAmountResource() const = 0;
    virtual int getCurrentAmount() const = 0;
    virtual void setCurrentAmount(int amount) = 0;
    virtual void setText(int amount) = 0;
    virtual void addAmount(int amount) = 0;
    virtual void enableUpdate(bool enable) = 0;
    virtual void updateText() = 0;
};

}  // namespace qm
