#pragma once
// Fakes the user's solo-arena run in the session's records (which opponents were beaten or lost
// to, the losses, the last opponent played, a finished run's reward) and opens ARENA_SOLO, so the
// screen's result animations can be watched without playing. Nothing is sent to the server.
// Positions beyond the run's opponents change nothing; opponents in neither list are NOT_PLAYED.
// Main thread only.
#include <memory>
#include <vector>

namespace qm {

class Reward;

class TestSoloController {
  public:
    static void setSoloProgress(const std::vector<int>& wins, const std::vector<int>& loses,
                                int posLastPlayed);
    // 100 "CraftingEssence".
    static std::shared_ptr<Reward> getReward();

    static void playAnimWin();
    static void playAnimLose();
    static void playAnimFinish();
    static void playAnimFinishLost();
};

}  // namespace qm
