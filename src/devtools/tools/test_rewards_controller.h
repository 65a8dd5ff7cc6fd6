#pragma once
// "showrewards": the reward flight popup with a test reward (1 of item
// "4fe333af17ff31fea7cf6b88") flying from the screen's centre. Main thread only.
#include <memory>

namespace qm {

class Reward;

class TestRewardsController {
  public:
    static void showRewards();
    static std::shared_ptr<Reward> getReward();
};

}  // namespace qm
