/*
 * Holds the single shared set of market screen hooks, built with recording defaults on first use,
 * and lists it in the hook tables.
 */
#include "market/screen/market_screen_hooks.h"

#include "core/content/cosmetic.h"
#include "engine/recorder.h"

namespace qm {

namespace {

MarketScreenHooks defaults() {
    HookDefaults asDefaults;
    MarketScreenHooks h;
    h.initSkinZoom = [](engine::GameObject*, std::shared_ptr<Cosmetic> skin) {
        // A null skin is recorded with an empty id instead of being dereferenced.
        engine::Recorder::current().record("skin zoom",
                                           (skin ? skin->idString : std::string()) + " purchase off");
    };
    return h;
}

}  // namespace

MarketScreenHooks& MarketScreenHooks::current() {
    static MarketScreenHooks hooks = defaults();
    return hooks;
}

void MarketScreenHooks::restoreDefaults() {
    current() = defaults();
}

void MarketScreenHooks::members(HookVisitor& v) {
    v.member("initSkinZoom", initSkinZoom);
}

namespace {
// Its initializer runs at program start and does the registration; the variable itself is not
// read.
[[maybe_unused]] const bool kListed = HookTables::add(
    "MarketScreenHooks", [](HookVisitor& v) { MarketScreenHooks::current().members(v); }, sizeof(MarketScreenHooks));
}  // namespace

}  // namespace qm
