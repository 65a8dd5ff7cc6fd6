/*
 * Fills one track node from its step and keeps its state current. seGloryReward picks the reward
 * of the node's track and showStep writes it to the label, reward view and badge, while
 * updateState recomputes the state from the stored step and the glory kept by init.
 */
#include "progression/view/glory/glory_reward_ui.h"

#include "core/content/glory_path.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/glory_path_manager.h"
#include "progression/view/rewards_loader_ui.h"
#include "ui/helpers/fixed_scale.h"

namespace qm {

void GloryRewardUI::init(std::shared_ptr<RewardProgress> reward,
                         std::function<void(RewardProgressUI*)> clickCallBack, int amount,
                         RewardsProgressBarUI* bar, bool isPremium) {
    // Stored before the base init, so that an updateState reached from there already reads the new
    // glory.
    _glory = amount;
    RewardProgressUI::init(std::move(reward), std::move(clickCallBack), amount, bar, isPremium);
}

void GloryRewardUI::showStep(std::shared_ptr<RewardProgress> step,
                             const std::shared_ptr<Reward>& shown) {
    if (engine::Text* label = _amountText.get(); label && step)
        label->setText(std::to_string(step->order));
    if (RewardsLoaderUI* view = _reward.get()) {
        view->gameObject().setActive(true);
        view->setReward(shown, true, nullptr);
    }
    rewardProgress = std::move(step);
    if (engine::GameObject* badge = _premium.get())
        badge->setActive(_isPremium);
}

void GloryRewardUI::seGloryReward(std::shared_ptr<RewardProgress> step) {
    if (!step)
        return;
    // Read in its own statement: inside the call below, step could already be moved from when
    // getReward is evaluated.
    const std::shared_ptr<Reward> shown = step->getReward(_isPremium);
    showStep(std::move(step), shown);
}

void GloryRewardUI::updateState() {
    if (GloryPathReward* step = gloryStep())
        setState(GloryPathManager::getGloryRewardState(*step, _glory, _isPremium));
}

bool GloryRewardUI::isVisible() const {
    const ActiveInsideRect* watcher = _activeRect.get();
    return !watcher || watcher->isVisible;
}

GloryPathReward* GloryRewardUI::gloryStep() const {
    return dynamic_cast<GloryPathReward*>(rewardProgress.get());
}

}  // namespace qm
