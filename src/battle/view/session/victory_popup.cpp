/*
 * Runs the sequence shown after a won battle as a small state machine. goNextStep is the single
 * way forward: it holds until both the server result and the end of the entry animation have
 * arrived, then advances the step and calls its action from a map. An action either shows
 * something and leaves a later callback to advance, or calls goNextStep itself when it has nothing
 * to show. Hooks supply the dressing, the ascension and the reward dialog.
 */
#include "battle/view/session/victory_popup.h"

#include "battle/flow/battle_info.h"
#include "battle/flow/view/battle_effects_view.h"
#include "battle/rules/state/game_over_notification.h"
#include "battle/view/session/battle_session.h"
#include "battle/view/session/champion_frame_end_battle_ui.h"
#include "battle/view/session/exit_battle.h"
#include "core/content/campaign.h"
#include "core/content/item.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/reward.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"

namespace qm {

namespace {
constexpr const char* LOG = "VictoryPopup";
}

void VictoryPopup::awake() {
    BattleResultPopup::awake();
    // Registered at creation: the entry can end before the first frame.
    if (MenuController* menu = menuController.get())
        menu->addFinishAnimInListener([ref = engine::Ref<VictoryPopup>(this)] {
            // The listener can outlive the popup; the reference then yields null and the call is
            // dropped.
            if (VictoryPopup* popup = ref.get())
                popup->onFinishStartDialog();
        });
}

void VictoryPopup::onStart() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlaySFXClip(STINGER, SFXCategory::UI_GAME);
        audio->CrossfadeCurrentMusic(LOOP, true);
    }
    _stepsActions = {{Step::FinishServerAndAnim, &VictoryPopup::goNextStep},
                     {Step::LevelBarAnim, &VictoryPopup::levelBarAnim},
                     {Step::Ascend, &VictoryPopup::ascend},
                     {Step::RewardsDialogs, &VictoryPopup::rewardsDialogs},
                     {Step::Quest, &VictoryPopup::quest},
                     {Step::Finish, &VictoryPopup::checkRunWaitingClick}};
    listenToNextStep([this] {
        // The exit animation belongs to an ascension that was really shown, hence the check of
        // _ascended as well as the step.
        if (_currentStep == Step::Ascend && _ascended)
            if (auto* animator = getComponent<engine::anim::Animator>())
                animator->play("victory_ascend_exit");
        goNextStep();
    });
    if (_battleInfo && _battleInfo->campaign)
        BattleSession::guarded(LOG, "onWonSelectedMission",
                               [&] { hooks().onWonSelectedMission(*_battleInfo); });
    ExitBattle::onVictory = true;
    // The first call dresses the popup without a result, so it has a look while the server is
    // still being waited for.
    BattleSession::guarded(LOG, "dressVictory", [&] {
        hooks().dressVictory(gameObject(), nullptr);
        // A result handed over before the start finds its dressing only now.
        if (_gameOverNotification)
            hooks().dressVictory(gameObject(), _gameOverNotification.get());
    });
}

void VictoryPopup::onFinishStartDialog() {
    _finishEnterAnim = true;
    goNextStep();
}

void VictoryPopup::onBattleResponseReceived() {
    FactoryPopups::hideTopmostLoading();
    // Taken before goNextStep, because the steps can run on to the reward dialog within that same
    // call.
    _winnerRewards = _gameOverNotification ? _gameOverNotification->winnerReward : nullptr;
    BattleSession::guarded(LOG, "dressVictory", [&] {
        hooks().dressVictory(gameObject(), _gameOverNotification.get());
    });
    goNextStep();
}

// The result and the entry animation can arrive in either order. If the animation ends first, that
// call returns here and the result's call moves the step from 0 to 1. Calls made after Finish are
// ignored.
void VictoryPopup::goNextStep() {
    if (inert() || !hasServerNotification() || !_finishEnterAnim || _currentStep == Step::Finish)
        return;
    _currentStep = static_cast<Step>(static_cast<int>(_currentStep) + 1);
    const auto it = _stepsActions.find(_currentStep);
    // A step without an action ends the sequence, so the popup cannot stay in a step that nothing
    // would advance.
    if (it == _stepsActions.end()) {
        _currentStep = Step::Finish;
        checkRunWaitingClick();
        return;
    }
    (this->*(it->second))();
}

void VictoryPopup::levelBarAnim() {
    ChampionFrameEndBattleUI* frame = _championFrame.get();
    if (!_battleInfo || !frame ||
        !frame->playAnimLevel(*_battleInfo, [ref = engine::Ref<VictoryPopup>(this)] {
            // Continue may already have moved on when the bar reports its end. Without the step
            // check a late report during Ascend would push the popup on to RewardsDialogs.
            if (VictoryPopup* popup = ref.get(); popup && popup->_currentStep == Step::LevelBarAnim)
                popup->goNextStep();
        }))
        goNextStep();
}

// When the hook returns true the step stays here until the next-step listener set up in onStart
// advances it.
void VictoryPopup::ascend() {
    _ascended = _battleInfo && _gameOverNotification &&
                hooks().ascend(*_battleInfo, *_gameOverNotification);
    if (!_ascended)
        goNextStep();
}

void VictoryPopup::rewardsDialogs() {
    Reward* reward = _winnerRewards.get();
    const bool cards =
        reward && (reward->cardPack || !reward->cardPacks.empty() || !reward->newCards.empty() ||
                   !reward->cardRewards.empty() || reward->hasReward(ItemType::CardPack, nullptr) ||
                   reward->hasReward(ItemType::Card, nullptr));
    if (!cards) {
        goNextStep();
        return;
    }
    // The reward object is shared with the notification, so the resources disappear from its
    // winnerReward too. Rewards without cards have returned above and keep theirs.
    reward->removeRewardsOfType(ItemType::Resource, nullptr);
    const bool last = _battleInfo && hooks().isLastMission(*_battleInfo);
    const std::string title = last ? "reward_campaign_complete_title" : "reward_boss_win_title";
    std::string body;
    if (last) {
        const std::string campaign = _battleInfo->campaign
                                         ? TextManager::getText(_battleInfo->campaign->name)
                                         : std::string();
        body =
            TextManager::getText("reward_campaign_complete_body", FormatArgs{FormatArg(campaign)});
    } else {
        body = TextManager::getText("reward_boss_win_body");
    }
    // Starts false so that a hook call that does not complete counts as no dialog, and the
    // sequence goes on.
    bool shown = false;
    BattleSession::guarded(LOG, "showRewardDialog",
                           [&] { shown = hooks().showRewardDialog(*reward, title, body); });
    if (!shown)
        goNextStep();
}

void VictoryPopup::quest() {
    if (!checkShowQuest())
        goNextStep();
}

void VictoryPopup::onClickContinue() {
    if (_currentStep == Step::LevelBarAnim) {
        // The bar is stopped before the step changes; an end report that comes later finds another
        // step and does nothing.
        if (ChampionFrameEndBattleUI* frame = _championFrame.get())
            frame->stopAnimLevel();
        goNextStep();
        return;
    }
    BattleResultPopup::onClickContinue();
}

void VictoryPopup::startExit() {
    if (_waitingFlyRewards)
        return;
    // Set before the base call, so even a startExit made from within it is turned away.
    _waitingFlyRewards = true;
    BattleResultPopup::startExit();
}

}  // namespace qm
