#pragma once
// The campaign views' object templates: "CampaignSelect Popup" (CAMPAIGN_SELECT) with its
// campaign button, "MissionBrief Popup" (MISSION_BRIEF), "CampaignCompleted Popup"
// (CAMPAIGN_COMPLETE), the map's normal and boss mission
// buttons, the chapter header and its two mission entries; and the campaign screen that the
// main menu view carries (the map whose buttons container is 2700 x 1500, the sign, the two
// chapter panel variants, the logo and the centre button).
#include <string>
#include <vector>

#include "engine/math.h"

namespace qm {

namespace engine {
class GameObject;
}
class CampaignUI;
class UnlockCampaignAnim;
class ButtonCampaign;

inline constexpr const char* kCampaignSelectPopupTemplate = "CampaignSelect Popup";
inline constexpr const char* kCampaignSelectButtonTemplate = "CampaignSelect Button";
inline constexpr const char* kMissionBriefPopupTemplate = "MissionBrief Popup";
inline constexpr const char* kCampaignCompletedPopupTemplate = "CampaignCompleted Popup";
inline constexpr const char* kMissionCompletePopupTemplate = "MissionComplete Popup";
inline constexpr const char* kMissileTemplate = "Campaign Missile";
inline constexpr const char* kUnlockBossLeftTemplate = "Campaign Unlock Boss Left";
inline constexpr const char* kUnlockBossRightTemplate = "Campaign Unlock Boss Right";
inline constexpr const char* kMissileFlashTemplate = "Campaign Missile Flash";
inline constexpr const char* kMissileImpactTemplate = "Campaign Missile Impact";
inline constexpr const char* kMissionButtonTemplate = "Mission Button";
inline constexpr const char* kMissionButtonBossTemplate = "Mission Button Boss";
inline constexpr const char* kChapterItemTemplate = "Chapter Item";
inline constexpr const char* kMissionItemTemplate = "Mission Item";
inline constexpr const char* kMissionItemBossTemplate = "Mission Item Boss";
inline constexpr engine::Vector2 kMissionButtonsArea{2700.f, 1500.f};

void registerCampaignViewTemplates();
std::vector<std::string> campaignViewTemplateNames();
// The campaign screen, made under the main menu view's root; hidden until campaign mode.
// The highlight of the main menu's Campaign button (ButtonCampaign), behind its caption.
ButtonCampaign* buildCampaignButtonHighlight(engine::GameObject& campaignButton);
// The main menu's presentation of a campaign unlocked just now, on the main menu's root.
UnlockCampaignAnim* buildUnlockCampaignAnim(engine::GameObject& mainMenuRoot);
CampaignUI* buildCampaignScreen(engine::GameObject& parent);

}  // namespace qm
