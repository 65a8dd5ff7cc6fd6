#pragma once
// Recruit-a-friend: the player's recruitment data (it arrives with the user status; asking for
// it once per start-up only makes the server send it), the track of milestone rewards, how far
// the player has come and whether a reward waits to be claimed, and the recruit link. A failed
// request is left to the connection's general error handling and the state stays LoadingData,
// so the screens keep their loading indicators. Static; main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/content/json_enum.h"

namespace qm {

class RecruitReward;
class RecruitmentData;

class RecruitFriendManager {
  public:
    QM_NESTED_ENUM(State, Start = 0, LoadingData = 1, Ready = 2)

    static void init() { _state = State::Start; }
    // Only the first call after init has an effect.
    static void loadRecruitmentData();
    static bool hasFinishLoadingData() { return _state == State::Ready; }
    static State state() { return _state; }

    static std::shared_ptr<RecruitmentData> getRecruitmentData();
    // The content's steps in content order, without those of order 0.
    static std::vector<std::shared_ptr<RecruitReward>> getRecruitFriend();
    static std::shared_ptr<RecruitReward> getRecruitRewardByMilestone(const std::string& milestone);
    // The order of the step of the last milestone reached; 0 without data or such a step.
    static int getAmountRecruitedReward();
    // Some step on the track has its pending reward, reached or not.
    static bool hasRewardForClaim();
    static bool hasToShowNotification() { return hasRewardForClaim(); }
    static std::string getRecruitURL();
    static void resetData();
    // The console's words for these have no effect.
    static void addAmountRecruitedReward() {}
    static void removeAmountRecruitedReward() {}

    // Answers the recruit records' questions (MetaServices::recruits).
    static void installService();

  private:
    static inline State _state = State::Start;
};

}  // namespace qm
