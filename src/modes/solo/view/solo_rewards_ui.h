#pragma once
// The final sequence of a completed solo run. First half (playFlyCrowns): input blocked, the
// counter set to 0 and a crown flown from every won tile, _crownFlyTime apart; then the shimmer
// loop, 0.2 s, the dark layer and the counter waiting for a tap. Second half (a tap: the
// counter's onClick, or clickOnCounter): the loop stops (0.3 s), won tiles fly to
// _moveToCenterPosition in _moveToCenterTime s while the others fade, "ui_arena_solo_wins_chosen";
// at _moveToCenterTime - 0.7 s the explosion shows and the boss hides; 1 s later the dark layer
// hides and REWARDS_FLY_ANIM presents the reward, whose dismissal goes back one view.
// A popup without its reward controller gets neither the reward nor the dismissal. Main thread.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
}
class BlackLayerUI;
class Reward;
class ScreenModeSelector;
class SoloBossAnimUI;
class SoloCounterWinsUI;
class SoloOpponentsUI;

class SoloRewardsUI : public engine::Component {
  public:
    static constexpr const char* SHIMMER_LOOP = "ui_arena_solo_wins_shimmer_loop";
    static constexpr double kExplosionLead = 0.7;

    engine::Ref<ScreenModeSelector> _opponenetsSelect;
    engine::Ref<SoloOpponentsUI> _soloOpponentsUi;
    engine::Ref<SoloCounterWinsUI> crownsCounter;
    float _crownFlyTime = 0.4f;
    engine::Ref<engine::GameObject> _moveToCenterPosition;
    float _moveToCenterTime = 1.2f;
    engine::Ref<engine::GameObject> _explosionCenter;
    engine::Ref<engine::GameObject> _blockLayer;
    engine::Ref<BlackLayerUI> _blackLayer;
    engine::Ref<engine::GameObject> _posShowRewards;
    std::shared_ptr<Reward> _reward;

    void playAnimRewards(std::shared_ptr<Reward> aReward);
    void playFlyCrowns();
    void clickOnCounter();
    void onRewardsPopupDismissed();
    SoloBossAnimUI* getBosSoloAnim() const;

    engine::Task playAnimCrowns();
    engine::Task playAnimWonCounterFinishes();
    engine::Task playOpponentsAnim();
    engine::Task playAnimFlyWonOpponents();
    engine::Task playRewardsAnim();

    void start() override;

  private:
    engine::Task firstHalf();
    SoloOpponentsUI* ladder();
    engine::TaskHandle _running;
};

// A single reward item of the sequence's template: flies to a point (quintic out) with its exit
// effect, its loop effect on arrival.
class SoloRewardUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _rewardExitFX;
    engine::Ref<engine::GameObject> _rewardLoopFX;

    void playAnimReward(engine::GameObject* posToGo, float time);
    void onCompleteAnimReward();
};

}  // namespace qm
