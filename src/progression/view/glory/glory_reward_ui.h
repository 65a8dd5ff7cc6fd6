#pragma once
// A node of the glory track: one track of one glory path step. Its label is the step's order,
// its state the glory path manager's for the glory given at init, and it fills only once it has
// been inside the viewport (its visibility watcher's answer; a node without a watcher counts as
// visible). The premium badge shows on the premium track only.
#include "progression/view/glory/reward_progress_ui.h"

namespace qm {

class GloryPathReward;

class GloryRewardUI : public RewardProgressUI {
  public:
    engine::Ref<engine::GameObject> _premium;
    int _glory = 0;

    void init(std::shared_ptr<RewardProgress> reward,
              std::function<void(RewardProgressUI*)> clickCallBack, int amount,
              RewardsProgressBarUI* bar, bool isPremium) override;
    void updateState() override;
    bool isVisible() const override;
    virtual void seGloryReward(std::shared_ptr<RewardProgress> step);

    // The step as a glory path step (null for another kind of step).
    GloryPathReward* gloryStep() const;

  protected:
    void fillStep() override { seGloryReward(rewardProgress); }
    // The label, the premium badge and the stored step, shared by the chest.
    void showStep(std::shared_ptr<RewardProgress> step, const std::shared_ptr<Reward>& shown);
};

}  // namespace qm
