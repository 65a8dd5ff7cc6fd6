/*
 * Runs the season popup from the glory path that the currentGloryPath hook supplies. start gives
 * the path's id to the buy button and then sets the countdown, while closing and buying both end
 * in close. Without a path the button and timer stay as they were built.
 */
#include "market/buying/purchase_season_controller.h"

#include "core/content/glory_path.h"
#include "core/services/date_utils.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/buying_hooks.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/timer_text.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

std::shared_ptr<GloryPath> currentPath() {
    auto& current = BuyingHooks::current().currentGloryPath;
    return current ? current() : nullptr;
}

}  // namespace

void PurchaseSeasonController::start() {
    const auto path = currentPath();
    if (auto* button = _buyButton.get(); button && path)
        button->setGloryPath(path->idString);
    setTimer();
}

void PurchaseSeasonController::setTimer() {
    const auto path = currentPath();
    auto* timer = _timerText.get();
    if (!path || !timer)
        return;
    // The offset is negated: with 90 the countdown ends 90 seconds before validDateTo, with -90 it
    // ends 90 seconds after.
    const DateTime end = DateUtils::add(path->validDateTo(),
                                        -TimeSpan::of(0, 0, 0, User::sessionTimeOffsetSeconds()));
    const std::string prefix = TextManager::getText("season_ends");
    timer->setup(end, prefix.c_str(), [] {});
}

void PurchaseSeasonController::close() {
    // The menu's exit needs a MenuController here and a live MenuManager; otherwise the hook gets
    // the object.
    if (auto* screen = gameObject().getComponent<MenuController>(); screen && MenuManager::Instance())
        screen->onExit({});
    else if (auto& exit = UiHooks::current().exitScreen)
        exit(&gameObject());
}

}  // namespace qm
