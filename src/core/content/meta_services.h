#pragma once
// What the cosmetic, offer, glory path, reward, recruit and quest records ask of the managers
// built above them (items and cosmetics by id come from UserServices::items()). Each is an
// interface whose default answers as if nothing were known (no offers, no seasons, no quests;
// pending rewards are read from the session's UserResources); the owning area installs its
// manager at start-up with MetaServices::set*, and tests install a RecordingMetaServices.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

class Cosmetic;
class MonetizationPack;
class GloryPathReward;
class RewardOccurrence;
class Quest;
class Reward;
enum class StateGloryReward : int;

// The user's owned cosmetics (CosmeticManager).
class CosmeticOwnershipService {
  public:
    virtual ~CosmeticOwnershipService() = default;
    // Default: only the looks every user has (default and pre-owned ones).
    virtual bool hasCosmetic(const Cosmetic& cosmetic) const;
};

// The offer catalogue's filtered offers (MonetizationPackManager).
class OfferCatalogueService {
  public:
    virtual ~OfferCatalogueService() = default;
    virtual std::shared_ptr<MonetizationPack> getMonetizationPack(std::string_view id) const;
};

// Glory path seasons at the user's clock (GloryPathManager).
class GloryPathSeasonService {
  public:
    virtual ~GloryPathSeasonService() = default;
    virtual bool hasFinished(std::string_view gloryPathId) const;
    virtual bool isNextSeason(std::string_view gloryPathId) const;
    virtual bool hasStarted(std::string_view gloryPathId) const;
    // The step's state on the current path; default Locked.
    virtual StateGloryReward getGloryRewardState(const GloryPathReward& step, int amount,
                                                 bool premium) const;
};

// The user's pending rewards (RewardsManager).
class PendingRewardService {
  public:
    using Success = std::function<void()>;
    using Error = std::function<void(const std::string& error, int code)>;

    virtual ~PendingRewardService() = default;
    virtual bool hasPendingReward(std::string_view rewardId) const;
    virtual std::shared_ptr<RewardOccurrence> getPendingReward(std::string_view rewardId) const;
    virtual void claimPendingReward(std::shared_ptr<RewardOccurrence> reward, Success success,
                                    Error error);
};

// The recruit-a-friend progress (RecruitFriendManager).
class RecruitService {
  public:
    virtual ~RecruitService() = default;
    // The order of the recruit step whose milestone is the user's last one; 0 without
    // recruitment data or such a step.
    virtual int getAmountRecruitedReward() const;
};

// Quest definitions and their texts (QuestManager and the Quest records).
class QuestDefinitionService {
  public:
    virtual ~QuestDefinitionService() = default;
    virtual std::shared_ptr<Quest> getQuest(std::string_view questId) const;
    virtual std::string getDescription(const Quest& quest) const;
    virtual std::string getCompleteDescription(const Quest& quest) const;
    // The reward of the quest definition with that id; null when there is no such definition or
    // it has no reward (the default).
    virtual std::shared_ptr<Reward> getQuestReward(std::string_view questId) const;
};

class MetaServices {
  public:
    static CosmeticOwnershipService& cosmetics();
    static OfferCatalogueService& offers();
    static GloryPathSeasonService& gloryPath();
    static PendingRewardService& rewards();
    static RecruitService& recruits();
    static QuestDefinitionService& quests();

    // A null service restores the default.
    static void setCosmetics(std::shared_ptr<CosmeticOwnershipService> service);
    static void setOffers(std::shared_ptr<OfferCatalogueService> service);
    static void setGloryPath(std::shared_ptr<GloryPathSeasonService> service);
    static void setRewards(std::shared_ptr<PendingRewardService> service);
    static void setRecruits(std::shared_ptr<RecruitService> service);
    static void setQuests(std::shared_ptr<QuestDefinitionService> service);
    static void restoreDefaults();
};

}  // namespace qm
