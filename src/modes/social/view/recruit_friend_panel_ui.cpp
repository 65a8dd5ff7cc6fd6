/*
 * Moves a page and its inner scroll, either by playing an animation or by setting the final state
 * directly. show activates the page and triggers onInit the first time; hide only starts the out
 * animation, and the page is deactivated when that animation's closing event reaches
 * receiveMessage. The rewards page uses onInit to start a task that waits for the recruitment data
 * and then fills the progress bar.
 */
#include "modes/social/view/recruit_friend_panel_ui.h"

#include "core/content/glory_path.h"
#include "core/services/logger.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "modes/social/recruit_friend_manager.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"
#include "shell/factory_popups.h"

namespace qm {

// Looked up on first use and then cached; null when the page has no animator, which playAnim
// tolerates.
engine::anim::Animator* RecruitFriendPanelUI::animator() {
    if (!_animator)
        _animator = getComponent<engine::anim::Animator>();
    return _animator.get();
}

engine::anim::Animator* RecruitFriendPanelUI::getAnimScroll() {
    if (!_animatorScroll && _scroll)
        _animatorScroll = _scroll->getComponent<engine::anim::Animator>();
    return _animatorScroll.get();
}

void RecruitFriendPanelUI::show(bool fromLeft, bool useAnim) {
    gameObject().setActive(true);
    if (_recruitButton)
        _recruitButton->setActive(true);
    if (useAnim) {
        playAnimIn(fromLeft, false);
    } else {
        auto& t = gameObject().transform();
        // Without an animation nothing else brings the page to the middle, so x is set to 0 while
        // y and z stay as they are.
        t.setLocalPosition({0.f, t.localPosition().y, t.localPosition().z});
    }
    init();
}

void RecruitFriendPanelUI::playAnimIn(bool fromLeft, bool instant) {
    playAnim(fromLeft ? kAnimInLeft : kAnimInRight, instant);
}

void RecruitFriendPanelUI::playAnimOut(bool fromLeft) {
    playAnim(fromLeft ? kAnimOutLeft : kAnimOutRight, false);
}

void RecruitFriendPanelUI::playAnim(const char* anim, bool) {
    if (engine::anim::Animator* a = animator())
        a->play(anim);
}

void RecruitFriendPanelUI::showScroll(bool anim) {
    engine::anim::Animator* scroll = getAnimScroll();
    if (anim) {
        playAnimScroll(kScrollUp);
        return;
    }
    // The animator is switched off so that it can't overwrite the position set below.
    if (scroll)
        scroll->setEnabled(false);
    if (_scrollContent)
        _scrollContent->setActive(true);
    if (_scroll && _scrollContent) {
        // The scroll takes its content's x, returns to y 0 and keeps its own z.
        const auto x = _scrollContent->transform().localPosition().x;
        _scroll->transform().setLocalPosition({x, 0.f, _scroll->transform().localPosition().z});
    }
}

void RecruitFriendPanelUI::hideScroll(bool anim) {
    if (anim) {
        playAnimScroll(kScrollDown);
        return;
    }
    if (engine::anim::Animator* scroll = getAnimScroll())
        scroll->setEnabled(false);
    if (_scrollContent)
        _scrollContent->setActive(false);
}

void RecruitFriendPanelUI::playAnimScroll(const char* anim) {
    if (engine::anim::Animator* scroll = getAnimScroll()) {
        // The direct paths leave the animator disabled, so it has to be enabled again before it
        // can play.
        scroll->setEnabled(true);
        scroll->play(anim);
    }
}

void RecruitFriendPanelUI::init() {
    if (_init)
        return;
    // Set before the call, so an onInit that leads back here doesn't run twice.
    _init = true;
    onInit();
}

bool RecruitFriendPanelUI::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    // Other animation events are reported as not handled.
    if (name != kOutFinished)
        return false;
    gameObject().setActive(false);
    return true;
}

void RecruitFriendProgressUI::onInit() {
    // Hidden until initBar has steps to put in it.
    if (_progressBar)
        _progressBar->gameObject().setActive(false);
    startTask(initBar());
}

engine::Task RecruitFriendProgressUI::initBar() {
    if (!RecruitFriendManager::hasFinishLoadingData()) {
        // Records that this page put the icon up, so it is taken down exactly once, here or in
        // onDestroy. If the data is already loaded, no icon appears and the loop below is skipped.
        loadingShown_ = true;
        FactoryPopups::showTopmostLoading("", {});
    }
    while (!RecruitFriendManager::hasFinishLoadingData())
        co_await engine::nextFrame();
    if (loadingShown_) {
        loadingShown_ = false;
        FactoryPopups::hideTopmostLoading();
    }
    if (!_progressBar)
        co_return;
    _progressBar->gameObject().setActive(true);
    RewardsProgressBarUI::Steps steps;
    for (const auto& step : RecruitFriendManager::getRecruitFriend())
        steps.push_back(step);
    // An empty list is only logged: the bar is still initialised, with a count of 0.
    if (steps.empty())
        Logger::error("RecruitFriendProgressUI", "Empty recruit friends data");
    // Counted before the call, because the steps are moved from among its arguments and their
    // evaluation order is not fixed.
    const int count = static_cast<int>(steps.size());
    _progressBar->init({}, std::move(steps), count, RecruitFriendManager::getAmountRecruitedReward());
}

void RecruitFriendProgressUI::onDestroy() {
    // The icon was this page's: it goes with the screen.
    if (loadingShown_)
        FactoryPopups::hideTopmostLoading();
    loadingShown_ = false;
}

}  // namespace qm
