/*
 * Shows the bonus chest at the end of the glory track and lets the user claim it. The amount given
 * to init decides between the locked look and the normal reward node, and the state decides
 * whether the chest is open. A claim first has to be accepted by the progress bar; two tasks then
 * run side by side, one blocking further claims during the animation, the other moving on to the
 * next bonus step.
 */
#include "progression/view/glory/glory_bonus_reward_ui.h"

#include "core/content/glory_path.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"
#include "progression/view/rewards_loader_ui.h"

namespace qm {

void GloryBonusRewardUI::init(std::function<void(RewardProgressUI*)> clickCallBack,
                              int gloryAmount, RewardsProgressBarUI* bar) {
    _glory = gloryAmount;
    _showVFXOpen = false;
    _rewards = GloryPathManager::getCurrentNormalRewards();
    const auto step = GloryPathManager::getActiveBonusReward();
    if (!step) {
        gameObject().setActive(false);
        return;
    }
    // Below the maximum glory the base init is not run; only the locked look is set.
    if (gloryAmount < GloryPathManager::getMaxGlory()) {
        setStateLockedBonus();
        return;
    }
    GloryRewardUI::init(step, std::move(clickCallBack), gloryAmount, bar, false);
}

void GloryBonusRewardUI::setStateLockedBonus() {
    if (engine::Text* text = _amountText.get())
        text->gameObject().setActive(false);
    showStateObjects(kToActivate);
}

void GloryBonusRewardUI::seGloryReward(std::shared_ptr<RewardProgress> step) {
    // Shows the consolidated reward instead of the step's own, so the chest displays what a claim
    // would give.
    showStep(std::move(step), GloryPathManager::consolidateBonusForClaimReward());
}

void GloryBonusRewardUI::updateState() {
    if (_glory < GloryPathManager::getMaxGlory())
        setStateLockedBonus();
    GloryPathReward* step = gloryStep();
    if (!step)
        return;
    const StateGloryReward free = GloryPathManager::getGloryRewardState(*step, false);
    const StateGloryReward premium = GloryPathManager::getGloryRewardState(*step, true);
    // Either track is enough: with free Locked and premium ForClaim the chest is ForClaim.
    // Otherwise the free track's state counts.
    setState(free == StateGloryReward::ForClaim || premium == StateGloryReward::ForClaim
                 ? StateGloryReward::ForClaim
                 : free);
}

void GloryBonusRewardUI::setState(StateGloryReward state) {
    GloryRewardUI::setState(state);
    playChest(state == StateGloryReward::ForClaim ? kChestOpen : kChestClose);
}

void GloryBonusRewardUI::playChest(const char* state) {
    if (engine::anim::Animator* chest = _chest.get())
        chest->play(state);
}

void GloryBonusRewardUI::onClick() {
    playClickSound();
    if (_state == StateGloryReward::ForClaim) {
        onClickClaim();
        return;
    }
    if (const auto& open = ProgressionHooks::current().openView)
        open(ProgressionViews::GLORY_BONUS_INFO, {});
}

bool GloryBonusRewardUI::claim(bool showNextZoomPanel) {
    if (_claimAnimPlaying)
        return false;
    // The bar must accept the claim before anything moves; on a refusal the node stays as it was
    // and can be pressed again.
    RewardsProgressBarUI* bar = _bar.get();
    if (!bar || !rewardProgress || !bar->onClickClaim(*rewardProgress, false, showNextZoomPanel))
        return false;
    onClaimed();
    if (RewardsLoaderUI* view = _reward.get())
        view->playClaim();
    _claimAnimPlaying = true;
    startTask(donePlayingAnim());
    return true;
}

engine::Task GloryBonusRewardUI::donePlayingAnim() {
    co_await engine::seconds(kClaimAnimSeconds);
    _claimAnimPlaying = false;
}

void GloryBonusRewardUI::onClaimed() {
    startTask(onClaimUpdateState());
}

// Plays the claim in two stages: after the first wait the next step is shown as locked with the
// chest closing, and after the second its real state is worked out.
engine::Task GloryBonusRewardUI::onClaimUpdateState() {
    if (RewardsLoaderUI* view = _reward.get())
        view->playAnimClaim();
    if (engine::GameObject* button = _claimButton.get())
        button->setActive(false);
    co_await engine::seconds(kMoveOnSeconds);
    // Asked again after the wait, as the claim may have made another step the active one.
    const auto step = GloryPathManager::getActiveBonusReward();
    seGloryReward(step);
    setState(StateGloryReward::Locked);
    // Must follow setState, which starts the plain closed animation for Locked and would otherwise
    // replace this one.
    playChest(kChestClosing);
    co_await engine::seconds(kMoveOnSeconds);
    updateState();
}

}  // namespace qm
