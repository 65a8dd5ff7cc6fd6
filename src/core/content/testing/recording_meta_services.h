#pragma once
// The managers behind MetaServices as tables a test fills: owned cosmetics, offers by
// id, glory path seasons, reward states, pending-reward claims, recruit progress and quest
// definitions. Calls that change something are written to ManagerCallLog.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/content/glory_path.h"
#include "core/content/meta_services.h"
#include "core/content/monetization_pack.h"

namespace qm {

class RecordingMetaServices : public CosmeticOwnershipService,
                              public OfferCatalogueService,
                              public GloryPathSeasonService,
                              public PendingRewardService,
                              public RecruitService,
                              public std::enable_shared_from_this<RecordingMetaServices> {
  public:
    struct Season {
        bool started = true;
        bool finished = false;
        bool next = false;
    };

    std::set<std::string, std::less<>> ownedCosmetics;
    std::map<std::string, std::shared_ptr<MonetizationPack>, std::less<>> offers;
    std::map<std::string, Season, std::less<>> seasons;
    // The state of a glory path step by its glory and track ("<glory>-p" or "<glory>-f").
    std::map<std::string, StateGloryReward, std::less<>> stepStates;
    int recruitedReward = 0;

    // Installs this object behind every MetaServices slot it implements.
    void install();

    bool hasCosmetic(const Cosmetic& cosmetic) const override;
    std::shared_ptr<MonetizationPack> getMonetizationPack(std::string_view id) const override;
    bool hasFinished(std::string_view gloryPathId) const override;
    bool isNextSeason(std::string_view gloryPathId) const override;
    bool hasStarted(std::string_view gloryPathId) const override;
    StateGloryReward getGloryRewardState(const GloryPathReward& step, int amount,
                                         bool premium) const override;
    void claimPendingReward(std::shared_ptr<RewardOccurrence> reward, Success success,
                            Error error) override;
    int getAmountRecruitedReward() const override { return recruitedReward; }
};

}  // namespace qm
