/*
 * Plays the closing sequence of a run as two coroutines that share one task handle, _running, so
 * starting either half stops what the handle still runs. playAnimRewards stores the reward and
 * starts the first half, which ends by giving this component to the crown counter. The counter's
 * tap returns through clickOnCounter and starts the second half, which reads _reward when it opens
 * the popup.
 */
#include "modes/solo/view/solo_rewards_ui.h"

#include <algorithm>

#include "core/user/reward.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "modes/solo/view/solo_opponent_anim_ui.h"
#include "modes/solo/view/solo_opponent_ui.h"
#include "modes/solo/view/solo_user_ui.h"
#include "progression/view/rewards_fly_anim_controller.h"
#include "shell/audio_manager.h"
#include "shell/black_layer_popups.h"
#include "shell/menu_manager.h"
#include "shell/ratio_selectors.h"
#include "ui/ui_hooks.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

using view_parts::setShown;

bool won(SoloOpponentUI* tile) {
    return tile && tile->getState() == SoloOpponentUI::State::WON;
}

}  // namespace

// Keeps a ladder that is already set and otherwise searches the variant the ratio selector
// supplies. With no selector or variant yet the field stays null, which is why ladder() calls this
// again before each use.
void SoloRewardsUI::start() {
    if (_soloOpponentsUi)
        return;
    if (ScreenModeSelector* select = _opponenetsSelect.get())
        if (engine::GameObject* variant = select->getUI())
            _soloOpponentsUi = variant->getComponentInChildren<SoloOpponentsUI>(true);
}

SoloOpponentsUI* SoloRewardsUI::ladder() {
    start();
    return _soloOpponentsUi.get();
}

void SoloRewardsUI::playAnimRewards(std::shared_ptr<Reward> aReward) {
    _reward = std::move(aReward);
    playFlyCrowns();
}

void SoloRewardsUI::playFlyCrowns() {
    _running.stop();
    _running = startTask(firstHalf());
}

engine::Task SoloRewardsUI::firstHalf() {
    // The blocker stays up through the wait for the tap; playRewardsAnim takes it down.
    setShown(_blockLayer.get(), true);
    co_await playAnimCrowns();
    co_await playAnimWonCounterFinishes();
}

engine::Task SoloRewardsUI::playAnimCrowns() {
    SoloCounterWinsUI* counter = crownsCounter.get();
    if (counter)
        counter->setCount(0);
    // With no ladder the crowns are skipped, yet firstHalf still goes on to the tap mode.
    SoloOpponentsUI* tiles = ladder();
    if (!tiles)
        co_return;
    for (SoloOpponentUI* tile : tiles->getSoloOpponents()) {
        auto* anim = tile->getComponent<SoloOpponenetAnimUI>();
        if (!anim || !won(tile))
            continue;
        anim->playFlyCrownAnim(crownsCounter.get(), _crownFlyTime);
        // Tiles that are not won are passed over without a pause: seven wins at 0.4 s take 2.8 s,
        // three take 1.2 s.
        co_await engine::seconds(_crownFlyTime);
    }
}

engine::Task SoloRewardsUI::playAnimWonCounterFinishes() {
    if (AudioManager* audio = AudioManager::instance())
        audio->LoopSFXClip(SHIMMER_LOOP);
    co_await engine::seconds(0.2);
    if (BlackLayerUI* dark = _blackLayer.get())
        dark->showFadeIn();
    if (SoloCounterWinsUI* counter = crownsCounter.get())
        counter->setModeToClickWin(this);
}

void SoloRewardsUI::clickOnCounter() {
    _running.stop();
    _running = startTask(playOpponentsAnim());
}

engine::Task SoloRewardsUI::playOpponentsAnim() {
    co_await playAnimFlyWonOpponents();
    co_await playRewardsAnim();
}

engine::Task SoloRewardsUI::playAnimFlyWonOpponents() {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(SHIMMER_LOOP, 0.3f);
    if (SoloOpponentsUI* tiles = ladder())
        for (SoloOpponentUI* tile : tiles->getSoloOpponents()) {
            auto* anim = tile->getComponent<SoloOpponenetAnimUI>();
            if (anim && won(tile))
                anim->playFlyCenter(_moveToCenterPosition.get(), _moveToCenterTime);
            else if (anim)
                anim->fadeOut();
        }
    if (auto& play = UiHooks::current().playSfx)
        play("ui_arena_solo_wins_chosen", "UI_GAME");
    // The clamp keeps the wait from going negative when the flight is shorter than the lead: a
    // flight of 1.2 s waits 0.5 s, one of 0.5 s waits 0.
    co_await engine::seconds(std::max(0.0, _moveToCenterTime - kExplosionLead));
    setShown(_explosionCenter.get(), true);
    if (SoloBossAnimUI* boss = getBosSoloAnim())
        boss->gameObject().setActive(false);
}

engine::Task SoloRewardsUI::playRewardsAnim() {
    // Counted from the tap with the default times: explosion at 0.5 s, popup at 1.5 s, input
    // released at 2.1 s.
    co_await engine::seconds(1.0);
    if (BlackLayerUI* dark = _blackLayer.get())
        dark->gameObject().setActive(false);
    if (MenuManager* menus = MenuManager::Instance()) {
        const engine::Vector3 origin =
            _posShowRewards ? _posShowRewards->transform().position() : transform().position();
        // The popup's callbacks may outlive this component, so they hold a Ref and test it instead
        // of capturing this; reward and origin are copied in beforehand.
        menus->goToDialog<RewardsFlyAnimController>(
            ViewType::REWARDS_FLY_ANIM,
            [reward = _reward, origin, ref = engine::Ref<SoloRewardsUI>(this)](
                RewardsFlyAnimController* popup) {
                if (!popup)
                    return;
                popup->setReward(reward, origin, [ref] {
                    if (SoloRewardsUI* self = ref.get())
                        self->onRewardsPopupDismissed();
                });
            });
    }
    co_await engine::seconds(0.6);
    setShown(_blockLayer.get(), false);
}

void SoloRewardsUI::onRewardsPopupDismissed() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->backView();
}

// Reads the stored ladder without looking for it, so it yields null until start() or ladder() has
// found one; playAnimFlyWonOpponents calls ladder() first.
SoloBossAnimUI* SoloRewardsUI::getBosSoloAnim() const {
    SoloOpponentsUI* tiles = _soloOpponentsUi.get();
    SoloBossUI* boss = tiles ? tiles->getBossOpponent() : nullptr;
    return boss ? boss->getComponent<SoloBossAnimUI>() : nullptr;
}

void SoloRewardUI::playAnimReward(engine::GameObject* posToGo, float time) {
    gameObject().setActive(true);
    setShown(_rewardExitFX.get(), true);
    // With no target the item tweens to where it already is, so the completion callback still
    // comes and shows the loop effect.
    const engine::Vector3 to = posToGo ? posToGo->transform().position() : transform().position();
    engine::anim::Tweens::moveTo(gameObject(), to,
                                 {.time = time,
                                  .easeType = engine::anim::EaseType::easeOutQuint,
                                  .completeCallback = [ref = engine::Ref<SoloRewardUI>(this)] {
                                      if (SoloRewardUI* self = ref.get())
                                          self->onCompleteAnimReward();
                                  }});
}

void SoloRewardUI::onCompleteAnimReward() {
    setShown(_rewardLoopFX.get(), true);
}

}  // namespace qm
