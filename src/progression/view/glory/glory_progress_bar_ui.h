#pragma once
// The glory path's track: a reward track whose amounts are path levels. A node sits at its
// step's order, the marker at the number of steps whose glory the user has reached; the bar
// spans 1 - _paddingLeft to the path's max level + 0.5 and is full from max level on when the
// path has no bonus part. Opening centres on the first claimable step, else on the step nearest
// the level (the later on a tie). Centring moves the scroll content (0.3 s linear when
// animated) and only while the bar is active.
//
// A claim is refused with the toast "toast_claim_previous_glory_reward" while earlier steps wait;
// otherwise it is sent, the reward-claimed event goes out, and 0.2 s later the next claimable
// node is centred and selected: the same step while its other track is claimable, else the
// first after it. A bought season pass recomputes every node and the selection panel.
//
// checkGoToNextBar and the action given to init have no caller here; they are kept inert.
#include <functional>

#include "progression/view/glory/rewards_progress_bar_ui.h"

namespace qm {

class GloryAmountUI;
class GloryRewardSelectedUI;

class GloryProgressBarUI : public RewardsProgressBarUI {
  public:
    static constexpr float kPixelPerProgress = 300.f;
    static constexpr float kMaxPastLastLevel = 0.5f;
    static constexpr double kCentreSeconds = 0.3;
    static constexpr double kNextAfterClaimSeconds = 0.2;
    static constexpr const char* kClaimPreviousToast = "toast_claim_previous_glory_reward";
    static constexpr const char* kCentreTween = "GloryBarCentre";

    engine::Ref<GloryAmountUI> _gloryAmount;
    std::string _templateUnlockSeason;
    engine::Ref<GloryRewardSelectedUI> _rewardSelected;
    std::function<void()> _onClaimAllRewards;

    using RewardsProgressBarUI::init;
    virtual void init(std::function<void()> onClaimAllRewards);
    engine::Task onInit(std::function<void()> onClaimAllRewards) override;
    std::string getRewardTemplate(const RewardProgress& step, bool premium) const override;
    void setProgress(int level) override;
    void centerOnObject(engine::GameObject* obj, bool anim) override;
    float getMaxAmountForBar() const override;
    int getFirstIndexOnState(StateGloryReward state, const Steps& steps) const override;
    int getCurrentAmount() const override;
    void checkShowProgressAmount(int level) override;
    void onClickReward(RewardProgressUI* node) override;
    bool onClickClaim(RewardProgress& step, bool premium, bool showPanelSelected) override;
    void selectReward(RewardProgressUI* node) override;
    virtual void checkGoToNextBar(int level);

    void setActiveBar(bool active) { _activeBar = active; }
    void onClickRewardBonus(RewardProgressUI* node) override { onClickReward(node); }
    void onPurchasedSeason();
    void updateStateRewards();
};

}  // namespace qm
