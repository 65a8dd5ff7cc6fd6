#pragma once
// Pending rewards: what the server granted and the user has not claimed yet. No state of its own:
// every operation reads or changes `pendingRewards` of the session's UserResources, which each
// status push replaces. A claim through an entry takes every entry of its id out of the local
// list first (the screens see it claimed at once; a failed claim does not put it back), sends
// "claim" and posts "CLAIMED_RECRUIT_REWARD" for any key. An entry with an empty id never matches.
//
// The login check opens at most one reward dialog per call: the registration reward ("1",
// "REGISTRATION_REWARD") first, the recruitment one ("COMPLETE_TUTORIAL", "RECRUITMENT_REWARD")
// only when the first is not pending. It takes out the entry it found, then claims it once the
// dialog is open. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/meta_services.h"
#include "core/user/reward.h"

namespace qm {

class RewardsManager {
  public:
    using Success = std::function<void()>;
    using Error = std::function<void(const std::string& error)>;

    static constexpr std::string_view REGISTRATION_REWARD_ID = "1";
    static constexpr std::string_view RECRUITMENT_REWARD_ID = "COMPLETE_TUTORIAL";
    static constexpr std::string_view RECRUITMENT_REWARD_KEY = "RECRUITMENT_REWARD";

    static std::shared_ptr<RewardOccurrence> getPendingReward(std::string_view id);
    static std::shared_ptr<RewardOccurrence> getPendingReward(std::string_view id,
                                                              std::string_view rewardKey);
    static bool hasPendingReward(std::string_view id);
    // Every local entry of the reward's id.
    static void removePendingReward(const RewardOccurrence& reward);
    // Without an entry: an error line, nothing removed, sent or posted.
    static void claimPendingReward(std::shared_ptr<RewardOccurrence> reward, Success notifySuccess,
                                   Error notifyError);
    // Only sends "claim"; the local list and the bus stay.
    static void claimPendingReward(const std::string& rewardId, const std::string& rewardKey,
                                   Success notifySuccess, Error notifyError);

    static bool checkShowPendingLoginRewardDialog();
    static bool checkShowPendingLoginRewardDialog(std::string_view id, std::string_view rewardKey);

    // REWARD_ITEM titled with the text of `titleKey`, the body as given.
    static void showRewardedItem(std::shared_ptr<Reward> reward, const std::string& titleKey,
                                 const std::string& body);
    // REWARD_ITEM naming the kind of the reward's first item; nothing without an item.
    static void showRewardedItem(std::shared_ptr<Reward> reward);

    // The first reward of the list from that origin; null for none or no list.
    static std::shared_ptr<Reward> getRewardFrom(Reward::FromType type,
                                                 const std::vector<std::shared_ptr<Reward>>* rewards);
};

// RewardsManager behind MetaServices::rewards().
class RewardsService : public PendingRewardService {
  public:
    bool hasPendingReward(std::string_view rewardId) const override;
    std::shared_ptr<RewardOccurrence> getPendingReward(std::string_view rewardId) const override;
    void claimPendingReward(std::shared_ptr<RewardOccurrence> reward, Success success,
                            PendingRewardService::Error error) override;
};

}  // namespace qm
