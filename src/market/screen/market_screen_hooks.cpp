#include "market/screen/market_screen_hooks.h"

#include "core/content/cosmetic.h"
#include "engine/recorder.h"

namespace qm {

namespace {

MarketScreenHooks defaults() {
    MarketScreenHooks h;
    h.initSkinZoom = [](engine::GameObject*, std::shared_ptr<Cosmetic> skin) {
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

}  // namespace qm
