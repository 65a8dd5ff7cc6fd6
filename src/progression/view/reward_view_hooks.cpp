/*
 * Holds the one shared table of reward view hooks and the defaults it starts with. Views call
 * through current(), other code replaces single members there, and restoreDefaults puts the whole
 * table back.
 */
#include "progression/view/reward_view_hooks.h"

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/item.h"
#include "core/user/user_services.h"
#include "shell/asset_manager.h"
#include "shell/game_platform.h"

namespace qm {
namespace {

RewardViewHooks defaults() {
    HookDefaults asDefaults;
    RewardViewHooks h;
    h.getHeaderItem = [](const std::string& type) -> RewardFlightTarget* {
        ManagerCallLog::record("HeaderController.getHeaderItem(" + type + ")");
        return nullptr;
    };
    // A null champion is written as "null", so the default can be called without one.
    h.showPurchasedChampion = [](std::shared_ptr<Champion> champion) {
        ManagerCallLog::record("ViewManager.openView(PURCHASED_CHAMPION)");
        ManagerCallLog::record("PURCHASED_CHAMPION.init(" +
                               (champion ? champion->idString : std::string("null")) + ")");
    };
    // A skin with the id "a" and purchase disabled logs "ViewManager.openView(SKIN_ZOOM)" and then
    // "SKIN_ZOOM.init(a, true)".
    h.showCosmeticZoom = [](const std::string& viewType, std::shared_ptr<Cosmetic> cosmetic,
                            bool disablePurchase) {
        ManagerCallLog::record("ViewManager.openView(" + viewType + ")");
        ManagerCallLog::record(viewType + ".init(" +
                               (cosmetic ? cosmetic->idString : std::string("null")) + ", " +
                               (disablePurchase ? "true" : "false") + ")");
    };
    h.setItemSprite = [](const Item& item, engine::Image* image) {
        AssetManager::setSprite(item.imagePath + "_big", image, {}, true);
    };
    // This hook and isMobile are marked because their defaults do the actual work, while the three
    // above only write to the log.
    h.setItemSprite.keep(kDefaultIsReal);
    h.isMobile = [] { return GamePlatform::isMobileDevice(); };
    h.isMobile.keep(kDefaultIsReal);
    return h;
}

}  // namespace

RewardViewHooks& RewardViewHooks::current() {
    // Built on the first call, so it is ready whatever order the static objects of the program
    // start in.
    static RewardViewHooks hooks = defaults();
    return hooks;
}

// Assigns into the same object, so references from current() stay valid but every installed hook
// is replaced.
void RewardViewHooks::restoreDefaults() {
    current() = defaults();
}

// A hook added to the struct has to be added here too, or the visitor never sees it.
void RewardViewHooks::members(HookVisitor& v) {
    v.member("getHeaderItem", getHeaderItem);
    v.member("showPurchasedChampion", showPurchasedChampion);
    v.member("showCosmeticZoom", showCosmeticZoom);
    v.member("setItemSprite", setItemSprite);
    v.member("isMobile", isMobile);
}

namespace {
// Registers at static initialisation; the table itself is fetched only when the callback runs.
[[maybe_unused]] const bool kListed = HookTables::add(
    "RewardViewHooks", [](HookVisitor& v) { RewardViewHooks::current().members(v); }, sizeof(RewardViewHooks));
}  // namespace

}  // namespace qm
