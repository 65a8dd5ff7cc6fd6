/*
 * Forwards the opening tab to the shell's hook, if one is set, and keeps the latest shortfall next
 * to a record of the request.
 */
#include "market/buying/market_controller.h"

#include <string>

#include "engine/recorder.h"

namespace qm {

void MarketController::startTab(MarketTab tab) {
    if (auto& set = ShellViewHooks::current().setMarketStartTab)
        set(tab);
}

void MarketController::selectTab(MarketTab tab, int needed) {
    resourcesNeeded = needed;
    engine::Recorder::current().record(
        "market select tab", std::to_string(static_cast<int>(tab)) + " " + std::to_string(needed));
}

}  // namespace qm
