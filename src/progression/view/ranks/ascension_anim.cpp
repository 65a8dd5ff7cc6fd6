/*
 * Runs the steps after a champion gains experience as a small state machine: Idle, AnimBarNumbers,
 * WaitingClickAscend, AnimAscend, then Idle again. The handler that ends a step checks the state
 * first, so late or repeated callbacks and notifications have no effect. init must come before
 * showBarIncreaseXPAnim, because it sets the champion whose id is looked up and the two listeners
 * that carry the later steps. A started sequence ends in onFinish, with or without a new level.
 */
#include "progression/view/ranks/ascension_anim.h"

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "market/champions_manager.h"
#include "progression/view/ranks/ascension_level_ui.h"
#include "progression/view/ranks/ascension_notify_controller.h"
#include "progression/view/ranks/ascension_reward_animation.h"
#include "progression/view/ranks/rank_view_hooks.h"

namespace qm {

// Looks the champion up afresh by id, so the result carries the manager's level while
// `_userChampion` can still hold the earlier one. Null without a champion or with an empty id.
std::shared_ptr<UserChampion> AscensionAnim::currentRecord() const {
    const std::string id = _userChampion ? _userChampion->id() : std::string();
    return id.empty() ? nullptr : ChampionsManager::getUserChampion(id);
}

void AscensionAnim::init(std::shared_ptr<UserChampion> champion) {
    _previousUserChampion = champion ? champion->clone() : nullptr;
    _userChampion = std::move(champion);
    notifyClosed_.stop();
    resultStep_.stop();
    engine::Ref<AscensionAnim> self(this);
    notifyClosed_.listen(NotificationManager::ANIM_ASCENSION, [self](const std::any&) {
        if (AscensionAnim* me = self.get())
            me->onFinishNotifyAscendPopup();
    });
    resultStep_.listen(NotificationManager::NEXT_BATTLE_RESULT_STEP, [self](const std::any&) {
        if (AscensionAnim* me = self.get())
            me->onFinishAscendShowRewards();
    });
}

void AscensionAnim::showBarIncreaseXPAnim(std::function<void()> onFinish) {
    auto record = currentRecord();
    // Nothing has been blocked or stored yet on this path, so the caller's action runs directly
    // and there is nothing to undo.
    if (!record) {
        Logger::error(*this, "showBarIncreaseXPAnim: no record of the champion");
        if (onFinish)
            onFinish();
        return;
    }
    _onFinish = std::move(onFinish);
    // The state goes first: onFinishIncreaseXPAnim ignores calls in other states, including the
    // direct one below when there is no bar.
    state = State::AnimBarNumbers;
    RankViewHooks::current().setBlockInput(true);
    if (AscensionLevelUI* bar = _ascension.get())
        bar->playAnim(record->clone(), [self = engine::Ref<AscensionAnim>(this)] {
            if (AscensionAnim* me = self.get())
                me->onFinishIncreaseXPAnim();
        });
    else
        onFinishIncreaseXPAnim();
}

void AscensionAnim::update() {
    if (state != State::AnimBarNumbers)
        return;
    bool pressed = engine::Input::getMouseButtonDown(0);
    // Touches that mirror the mouse are left out, as the button test above stands for them.
    for (const auto& touch : engine::Input::touches())
        pressed = pressed || (!touch.mirrorsMouse && touch.phase == engine::TouchPhase::Began);
    if (pressed)
        checkStopBarAnim();
}

void AscensionAnim::checkStopBarAnim() {
    if (state != State::AnimBarNumbers)
        return;
    if (AscensionLevelUI* bar = _ascension.get())
        bar->stopAnim();
    // If stopAnim has already run the bar's callback, the state has moved on and this call returns
    // early.
    onFinishIncreaseXPAnim();
}

void AscensionAnim::onFinishIncreaseXPAnim() {
    Logger::info(*this, "onFinishIncreaseXPAnim");
    if (state != State::AnimBarNumbers)
        return;
    // The old champion is saved before the record replaces it. From level 3 with a record at level
    // 4, before is 3 and now is 4, so the reward comes from the row of level 4. If the record is
    // gone, both levels match and the sequence ends.
    _previousUserChampion = _userChampion ? _userChampion->clone() : nullptr;
    if (auto record = currentRecord())
        _userChampion = record->clone();
    const int before = _previousUserChampion ? _previousUserChampion->level : 0;
    const int now = _userChampion ? _userChampion->level : 0;
    if (before == now) {
        onFinish();
        return;
    }
    const auto row = ChampionAscension::getChampionAscension(now);
    showNotifyAscendPopup(row ? row->reward : nullptr);
}

void AscensionAnim::showNotifyAscendPopup(std::shared_ptr<Reward> reward) {
    const int before = _previousUserChampion ? _previousUserChampion->level : 0;
    const int now = _userChampion ? _userChampion->level : 0;
    Logger::info(*this, "Ascend previous level {0}", before);
    Logger::info(*this, "Ascend current level {0}", now);
    _reward = reward;
    state = State::WaitingClickAscend;
    // Stored for the notice's close. The closure holds its own pointers to the reward and both
    // champions, so it does not depend on the members later.
    _showAnimAscend = [reward, after = _userChampion, earlier = _previousUserChampion] {
        RankViewHooks::current().openView(
            ViewType::ASCENSION_REWARD, [reward, after, earlier](engine::GameObject& view) {
                if (auto* popup = view.getComponent<AscensionRewardAnimation>())
                    popup->showAscensionReward(reward, after, earlier);
            });
    };
    const auto champion = _userChampion ? _userChampion->champion() : nullptr;
    // The captured shared pointer keeps the champion alive for the raw pointer that init receives.
    RankViewHooks::current().openView(ViewType::ASCENSION_NOTIFY,
                                      [now, champion](engine::GameObject& view) {
                                          if (auto* notice =
                                                  view.getComponent<AscensionNotifyController>())
                                              notice->init(now, champion.get());
                                      });
}

void AscensionAnim::onFinishNotifyAscendPopup() {
    if (state != State::WaitingClickAscend)
        return;
    state = State::AnimAscend;
    Logger::info(*this, "Ascend2 previous level {0}",
                 _previousUserChampion ? _previousUserChampion->level : 0);
    Logger::info(*this, "Ascend2 current level {0}", _userChampion ? _userChampion->level : 0);
    if (auto open = std::exchange(_showAnimAscend, {}))
        open();
}

void AscensionAnim::onFinishAscendShowRewards() {
    if (state == State::AnimAscend)
        onFinish();
}

void AscensionAnim::onFinish() {
    state = State::Idle;
    RankViewHooks::current().setBlockInput(false);
    // Taking the action out before running it lets it start a new sequence whose own `_onFinish`
    // is not wiped. Nothing after it reads a member.
    if (auto done = std::exchange(_onFinish, {}))
        done();
    NotificationManager::post(NotificationManager::UPDATED_CHAMPION_ABILITIES);
}

void AscensionAnim::onDestroy() {
    notifyClosed_.stop();
    resultStep_.stop();
}

}  // namespace qm
