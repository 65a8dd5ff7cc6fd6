/*
 * Opens the reward popup through the menu manager and, in the callback that receives its
 * controller, starts the flight of a fixed reward. If the menu manager, the popup object or the
 * flight component is absent, it returns without a message.
 */
#include "devtools/tools/test_rewards_controller.h"

#include "core/user/reward.h"
#include "engine/screen.h"
#include "progression/view/rewards_fly_anim_controller.h"
#include "shell/menu_manager.h"

namespace qm {

std::shared_ptr<Reward> TestRewardsController::getReward() {
    auto reward = std::make_shared<Reward>();
    reward->addRewardItem("4fe333af17ff31fea7cf6b88", 1);
    return reward;
}

void TestRewardsController::showRewards() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    menus->goToDialog(ViewType::REWARDS_FLY_ANIM, [](MenuController* controller) {
        engine::GameObject* popup = MenuManager::screenObject(controller);
        auto* fly = popup ? popup->getComponentInChildren<RewardsFlyAnimController>(true) : nullptr;
        if (!fly)
            return;
        // Half the screen size in pixels, turned into a world position: 1920 by 1080 gives the
        // screen point (960, 540).
        const engine::Vector3 origin = engine::Camera::main().screenToWorldPoint(
            {static_cast<float>(engine::Screen::width()) * 0.5f,
             static_cast<float>(engine::Screen::height()) * 0.5f});
        fly->setReward(getReward(), origin, nullptr);
    });
}

}  // namespace qm
