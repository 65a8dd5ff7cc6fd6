#pragma once
// The bonus chest beside the glory track: one node for the whole bonus part. Until the user's
// glory reaches the last normal step it is not filled and shows its "StateToActivate" objects;
// then it shows every claimable bonus reward merged and claims them all at once. A second claim
// within the 2 s claim animation is refused; 1 s after a claim it moves on to the next active
// bonus step ("chest_closing") and 1 s later recomputes its state. A tap outside ForClaim opens
// GLORY_BONUS_INFO. It is placed on the screen, not made by the bar, so it does not hide itself.
#include "progression/view/glory/glory_reward_ui.h"

namespace qm {

namespace engine::anim {
class Animator;
}  // namespace engine::anim

class GloryBonusRewardUI : public GloryRewardUI {
  public:
    static constexpr const char* kToActivate = "ToActivate";
    static constexpr const char* kChestOpen = "chest_open";
    static constexpr const char* kChestClose = "chest_close";
    static constexpr const char* kChestClosing = "chest_closing";
    static constexpr const char* kChestOpening = "chest_opening";
    static constexpr const char* kChestAllClaim = "chest_all_claim";
    static constexpr double kClaimAnimSeconds = 2.0;
    static constexpr double kMoveOnSeconds = 1.0;

    std::vector<std::shared_ptr<GloryPathReward>> _rewards;
    engine::Ref<engine::anim::Animator> _chest;
    bool _claimAnimPlaying = false;

    void awake() override {}
    void init(std::function<void(RewardProgressUI*)> clickCallBack, int gloryAmount,
              RewardsProgressBarUI* bar);
    void updateState() override;
    void setState(StateGloryReward state) override;
    void onClaimed() override;
    void onClick() override;
    bool claim(bool showNextZoomPanel) override;
    void seGloryReward(std::shared_ptr<RewardProgress> step) override;

    void setStateLockedBonus();
    void setOpenChest() { playChest(kChestOpen); }
    void setCloseChest() { playChest(kChestClose); }
    void playOpenChest() { playChest(kChestOpening); }
    void playCloseChest() { playChest(kChestClosing); }
    void setClaimAll() { playChest(kChestAllClaim); }
    void setStateClaimedAll() {}
    engine::Task donePlayingAnim();
    engine::Task onClaimUpdateState();

  private:
    void playChest(const char* state);
};

}  // namespace qm
