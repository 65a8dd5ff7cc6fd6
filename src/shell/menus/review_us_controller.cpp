/*
 * Each answer handler reports to analytics if there is one, then passes its follow-up to onExit(),
 * which hands it to the parent MenuController or, without one, runs it at once. The follow-ups are
 * static functions, so they hold no pointer to this component, which may be gone by the time they
 * run.
 */
#include "shell/menus/review_us_controller.h"

#include <memory>

#include "core/user/reward.h"
#include "net/requests/data_requests.h"
#include "shell/analytics_controller.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/menu_hooks.h"
#include "shell/rate_game_manager.h"

namespace qm {

void ReviewUsController::onClickReview() {
    UserReviewService::sendUserReviewService();
    if (AnalyticsController* analytics = AnalyticsController::current())
        analytics->agreeToReview();
    onExit(&ReviewUsController::exitRateGame);
}

void ReviewUsController::exitRateGame() {
    RateGameManager::rateGame();
    auto reward = std::make_shared<Reward>();
    reward->addRewardItem(REWARD_ITEM_ID, 1);
    // Without a manager no reward popup is shown, but rateGame() has already run.
    MenuManager* manager = MenuManager::Instance();
    if (!manager)
        return;
    // The lambda shares ownership of reward, which keeps it alive after this function returns.
    manager->goToDialog(ViewType::REWARD_ITEM, [reward](MenuController*) {
        MenuHooks::current().showRewardItem(reward, std::string(REWARD_TITLE),
                                            std::string(REWARD_BODY));
    });
}

void ReviewUsController::onClickLater() {
    if (AnalyticsController* analytics = AnalyticsController::current())
        analytics->reviewLater();
    onExit(&RateGameManager::laterRate);
}

void ReviewUsController::onClickNoThanks() {
    if (AnalyticsController* analytics = AnalyticsController::current())
        analytics->reviewDeclined();
    onExit(&RateGameManager::cancelRate);
}

void ReviewUsController::onExit(std::function<void()> action) {
    if (auto* controller = getComponentInParent<MenuController>())
        controller->onExit(std::move(action));
    else if (action)
        action();
}

}  // namespace qm
