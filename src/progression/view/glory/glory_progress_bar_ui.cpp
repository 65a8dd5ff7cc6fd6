/*
 * Runs the glory track from opening to claim. init picks the normal steps and onInit sizes the bar
 * and has the base class make the nodes; setProgress then turns a level into fill and marker
 * position. A tap goes through onClickReward to selectReward, which fills the selection panel, and
 * a claim goes through onClickClaim to GloryPathManager and on to the next claimable node. States
 * are read from GloryPathManager, so after a change there the nodes have to be told to update.
 */
#include "progression/view/glory/glory_progress_bar_ui.h"

#include <algorithm>

#include "core/content/glory_path.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/view/glory/glory_amount_ui.h"
#include "progression/view/glory/glory_reward_selected_ui.h"
#include "progression/view/glory/glory_reward_ui.h"
#include "shell/toast_text.h"

namespace qm {

namespace {

RewardsProgressBarUI::Steps asSteps(const GloryPathManager::Steps& list) {
    return {list.begin(), list.end()};
}

}  // namespace

void GloryProgressBarUI::init(std::function<void()> onClaimAllRewards) {
    // Scale and steps must be in place before the task starts, because onInit sizes the bar at
    // once and later passes _rewards on.
    _pixelPerProgress = kPixelPerProgress;
    _rewards = asSteps(GloryPathManager::getCurrentNormalRewards());
    startTask(onInit(std::move(onClaimAllRewards)));
}

engine::Task GloryProgressBarUI::onInit(std::function<void()> onClaimAllRewards) {
    updateBarSize();
    // Stored ahead of the first wait, so checkGoToNextBar can use the action as soon as init
    // returns. The step to centre on, by contrast, is worked out after the wait, from the progress
    // at that moment.
    _onClaimAllRewards = std::move(onClaimAllRewards);
    co_await engine::seconds(0.1);
    co_await setRewards(_rewards, getRewardPosFirstToCenter());
}

std::string GloryProgressBarUI::getRewardTemplate(const RewardProgress& step, bool premium) const {
    const auto& reward = step.getReward(premium);
    // A reward that unlocks seasons gets its own node template, but only if one is named; with an
    // empty name it falls back to the ordinary choice.
    if (reward && reward->unlockSeasons && !_templateUnlockSeason.empty())
        return _templateUnlockSeason;
    return RewardsProgressBarUI::getRewardTemplate(step, premium);
}

void GloryProgressBarUI::setProgress(int level) {
    const float max = getMaxAmountForBar();
    const float start = getStartAmountFrom();
    // std::clamp needs its lower bound first, so the two ends are sorted in case start lies above
    // max. On a bar from 0.5 to 30.5, level 0 becomes 0.5 and fills nothing, and level 15 gives
    // 14.5 / 30.
    const float clamped =
        std::clamp(static_cast<float>(level), std::min(start, max), std::max(start, max));
    float fraction = inverseLerp(start, max, clamped);
    const int startBonus = GloryPathManager::getCurrentStartBonusFrom();
    // With max 30.5 the limit is 29.5, so level 30 fills the bar, where the plain fraction would
    // stop at 29.5 / 30. A path with a bonus part keeps the plain fraction.
    if (startBonus <= 0 && static_cast<float>(level) >= max - 1.f)
        fraction = 1.f;
    if (engine::Image* fill = _background.get())
        fill->setFillAmount(fraction);
    // The marker shows the level as given, not the clamped one that the fill uses.
    if (GloryAmountUI* marker = _gloryAmount.get())
        marker->setAmount(level);
    setObjectOffset(_rewardsContainer.get(), _labelAmount.get(), fraction);
}

void GloryProgressBarUI::centerOnObject(engine::GameObject* obj, bool anim) {
    engine::ScrollRect* scroll = _scrollRect.get();
    if (!_activeBar || !obj || !scroll)
        return;
    const float target =
        getSnapToPositionToBringChildIntoView(*scroll, *obj).x - static_cast<float>(getOffsetCenter());
    // Stopped before either branch: a tween still running would otherwise go on writing its own
    // positions over a direct jump or a new tween.
    engine::anim::Tweens::stopByName(gameObject(), kCentreTween);
    if (!anim) {
        updateLocalPosition(target);
        return;
    }
    engine::GameObject* content = scroll->content.get();
    const float from = content ? content->transform().localPosition().x : 0.f;
    engine::anim::TweenRequest options;
    options.name = kCentreTween;
    options.time = kCentreSeconds;
    options.easeType = engine::anim::EaseType::linear;
    engine::Ref<GloryProgressBarUI> self(this);
    options.updateCallback = [self](const engine::anim::Tweenable& value) {
        if (GloryProgressBarUI* bar = self.get())
            if (const float* x = std::get_if<float>(&value))
                bar->updateLocalPosition(*x);
    };
    engine::anim::Tweens::valueTo(gameObject(), from, target, std::move(options));
}

float GloryProgressBarUI::getMaxAmountForBar() const {
    return static_cast<float>(GloryPathManager::getCurrentGloryPathMaxLevel()) + kMaxPastLastLevel;
}

// Returns an index, not an order: step 3 is found at 2. Either track in the wanted state is
// enough, entries that aren't glory steps are passed over, and -1 means no match.
int GloryProgressBarUI::getFirstIndexOnState(StateGloryReward state, const Steps& steps) const {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto* step = dynamic_cast<const GloryPathReward*>(steps[i].get());
        if (step && (GloryPathManager::getGloryRewardState(*step, false) == state ||
                     GloryPathManager::getGloryRewardState(*step, true) == state))
            return static_cast<int>(i);
    }
    return -1;
}

int GloryProgressBarUI::getCurrentAmount() const {
    return GloryPathManager::getCurrentGloryPathLevel();
}

// The marker disappears once the level reaches the maximum: with 4.5, level 4 shows it and level 5
// hides it.
void GloryProgressBarUI::checkShowProgressAmount(int level) {
    if (GloryAmountUI* marker = _gloryAmount.get())
        marker->gameObject().setActive(getMaxAmountForBar() > static_cast<float>(level));
}

void GloryProgressBarUI::onClickReward(RewardProgressUI* node) {
    selectReward(node);
}

// True means the claim was handed to the manager, not that it was accepted. A refusal arrives
// later through the callback, which finds the bar through a Ref because the bar may be gone by
// then.
bool GloryProgressBarUI::onClickClaim(RewardProgress& reward, bool premium,
                                      bool showPanelSelected) {
    auto* step = dynamic_cast<GloryPathReward*>(&reward);
    if (!step)
        return false;
    if (!GloryPathManager::hasToClaimedPreviousReward(*step, GloryPathManager::getCurrentRewards())) {
        ToastText::showById(kClaimPreviousToast);
        return false;
    }
    // Refused: the nodes read their states again from the entries given back.
    engine::Ref<GloryProgressBarUI> self(this);
    GloryPathManager::claimGloryReward(*step, premium, {}, [self](const std::string&) {
        if (GloryProgressBarUI* bar = self.get())
            for (const auto& node : bar->_rewardsUI)
                if (RewardProgressUI* ui = node.get())
                    ui->updateState();
    });
    // Goes out straight after the request, without waiting for its answer.
    if (const auto& send = ProgressionHooks::current().sendRewardClaimedEvent)
        send(*step);
    // The claimed track's pending entry may only leave with the next status, so the step counts
    // as still claimable only through its other track.
    const bool otherClaimable =
        GloryPathManager::getGloryRewardState(*step, !premium) == StateGloryReward::ForClaim;
    // -1 starts the search from the beginning, so a step whose other track is claimable is found
    // again. If step 2 is used up, its order 2 is passed and the search goes on behind it.
    selectNextRewardDelay(otherClaimable ? -1 : step->order, kNextAfterClaimSeconds,
                          showPanelSelected);
    return true;
}

void GloryProgressBarUI::selectReward(RewardProgressUI* node) {
    GloryRewardSelectedUI* panel = _rewardSelected.get();
    if (!panel || !node)
        return;
    // The node shown so far has to be deselected first, because setReward replaces the panel's
    // reference to it and it would stay marked as selected.
    if (GloryRewardUI* shown = panel->rewardUI.get())
        shown->unSelect();
    panel->setReward(dynamic_cast<GloryRewardUI*>(node), getCurrentAmount(), node->isPremium());
    panel->setGloryProgress(this);
    panel->show(true);
}

// Ignores the level and keeps no record of having run: each call with nothing left to claim among
// the normal steps runs the action again.
void GloryProgressBarUI::checkGoToNextBar(int) {
    if (!GloryPathManager::hasRewardForClaim(GloryPathManager::getCurrentNormalRewards()) &&
        _onClaimAllRewards)
        _onClaimAllRewards();
}

// The nodes are updated first so that the selection that follows meets their new states. An
// inactive bar is updated too but selects nothing.
void GloryProgressBarUI::onPurchasedSeason() {
    updateStateRewards();
    if (_activeBar)
        selectNextReward(0, false);
}

void GloryProgressBarUI::updateStateRewards() {
    for (const auto& ref : _rewardsUI)
        if (RewardProgressUI* node = ref.get())
            node->updateState();
    if (GloryRewardSelectedUI* panel = _rewardSelected.get())
        panel->updateState();
}

}  // namespace qm
