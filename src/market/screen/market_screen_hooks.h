#pragma once
// What the market screen asks of the cosmetic views built above it: the skin zoom opened from an
// offer's info popup, given the skin with purchase disabled and no book callback. The default
// records "skin zoom" with the skin's id; the cosmetic views install the real one. Main thread
// only.
#include "core/services/hook.h"
#include <functional>
#include <memory>

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class Cosmetic;

struct MarketScreenHooks {
    Hook<void(engine::GameObject* zoom, std::shared_ptr<Cosmetic> skin)> initSkinZoom;

    static MarketScreenHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
