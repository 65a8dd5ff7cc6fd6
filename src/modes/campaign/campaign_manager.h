#pragma once
// The one place the client knows the story campaigns through: the campaign list (the content's
// campaigns without the tutorial one, built on first use and kept), the selected campaign (read
// once from the saved choice, then kept until reset or selectCampaign), the player's progress in
// the session, the mission that awards a card, the unlock announcements kept as pending actions,
// and the tutorial missions' progress rewritten for a checkpoint. No instances; main thread only.
//
// Failure: a position outside the list, and the selected campaign of an empty list, give none
// and an error line (the content always holds a story campaign). Nothing here is sent to the
// server except the purchase.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/campaign.h"
#include "core/content/monetization.h"

namespace qm {

namespace engine {
class Image;
}
class Card;
class UserCampaignProgression;

// A mission difficulty that awards a card; all three empty when none does.
struct MissionSelectionData {
    std::shared_ptr<Campaign> campaign;
    std::shared_ptr<Mission> mision;
    std::shared_ptr<DifficultyDefinition> difficultyDefinition;
};

class CampaignManager {
  public:
    static constexpr std::string_view TUTORIAL_CAMPAIGN_ID = "5d9f4bf50be82060a6117d53";
    static constexpr std::string_view FIRST_CAMPAIGN_ID = "5c87dcc4b6c9d86e993f17a1";

    static void init();
    // Forgets the selection's read and every listed campaign's session state.
    static void reset();
    static const std::vector<std::shared_ptr<Campaign>>& getCampaigns();
    // Searched in the whole content list.
    static std::shared_ptr<Campaign> getTutorialCampaign();
    // `pos`: a 1-based position as text.
    static std::shared_ptr<Campaign> getCampaign(std::string_view pos);
    static std::shared_ptr<Campaign> getCampaignById(std::string_view id);
    static std::shared_ptr<Campaign> getFirstCampaign();
    static std::shared_ptr<UserCampaignProgression> getProgression();
    static bool isCampaignAvailable(const Campaign& campaign);

    static void selectCampaign(std::shared_ptr<Campaign> campaign, bool saveOnPref);
    static void selectFirstCampaign();
    static std::shared_ptr<Campaign> getCampaignSelected();

    static void buyCampaign(std::shared_ptr<Campaign> campaign, MonetizationType monetizationType,
                            std::function<void()> notifySuccess);
    // The last match in campaign, mission and definition order.
    static MissionSelectionData getMissionsWithReward(const Card& card);

    static void fixCampaignProgressionForCheckpoint(int checkpoint);
    // A progress above 0 is stored, 0 or below removes the mission's entry.
    static void overrideMissionProgress(UserCampaignProgression& campaignProgression, int missionId,
                                        int progress);
    static void preloadMissionBriefImage(const Mission& aMission);

    // Without an icon image, the popup shows the sprite named `iconSprite` (the reward's own
    // icon), else the set's stand-in.
    static void showPopupUnlockedCampaign(std::shared_ptr<Campaign> campaign,
                                          std::function<void()> onFinishSuccessDialog,
                                          engine::Image* iconSuccess,
                                          const std::string& iconSprite = {});
    static void setCampaignJustUnlocked(const Campaign& campaign);
    static void setCampaignJustUnlockedDifficulty(const Campaign& campaign, int difficulty);

    // Drops the built list and the selection, so the next use reads the content again (a content
    // reload, tests).
    static void unload();

  private:
    static inline bool _init = false;
    static inline std::vector<std::shared_ptr<Campaign>> _campaigns;
    static inline std::shared_ptr<Campaign> _campaignSelected;
    static inline bool _loadedSelectedCampaign = false;
};

}  // namespace qm
