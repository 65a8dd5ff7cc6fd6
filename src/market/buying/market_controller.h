#pragma once
// The market screen's controller as the rest of the market reaches it: the tab it opens on, a
// switch to another tab with the amount of a currency the user is short of, and that amount
// itself. The market screen completes it; this base records what it was asked, so buttons and
// tools work without the screen. Main thread only.
#include "engine/component.h"
#include "shell/view_hooks.h"

namespace qm {

class MarketController : public engine::Component {
  public:
    // The emeralds (or other currency) the user lacks; the currency page shows offers for it.
    int resourcesNeeded = 0;

    // The tab the next market screen opens on (the shell's hook).
    static void startTab(MarketTab tab);
    // Default: stores the amount and records "market select tab" with "TAB AMOUNT".
    virtual void selectTab(MarketTab tab, int resourcesNeeded);
};

}  // namespace qm
