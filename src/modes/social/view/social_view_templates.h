#pragma once
// Our templates of the friends screens, registered with the engine by name: the friends overlay
// "Friends Panel" (the user's card "User", the boxes "List/Viewport/Boxes/Online", ".../Away", ".../Offline",
// ".../Received", ".../Sent", each with "Header/Arrow", "Header/Count", "Separator" and
// "Content"; the buttons "Add", "Delete", "Recruit", "Close"; the sub-panels "AddPanel" and
// "ChallengePanel"), its entries "Friends Entry" and "Friends Just Played", the popups
// "Challenge Popup Variant", "Challenged Popup", "Profile Popup", "Profile Popup Variant
// Friend", "Badge Popup" and "Recruit Friend Popup", and one badge of the grid "Badge Item".
// friendBanner() builds the header's banner template under a parent. Layout numbers live here.
#include <string>
#include <vector>

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine

inline constexpr const char* kFriendsPanelTemplate = "Friends Panel";
inline constexpr const char* kChallengePopupTemplate = "Challenge Popup Variant";
inline constexpr const char* kChallengedPopupTemplate = "Challenged Popup";
inline constexpr const char* kProfilePopupTemplate = "Profile Popup";
inline constexpr const char* kProfileFriendPopupTemplate = "Profile Popup Variant Friend";
inline constexpr const char* kBadgePopupTemplate = "Badge Popup";
inline constexpr const char* kRecruitPopupTemplate = "Recruit Friend Popup";

// Registers every template (again, replacing earlier builders of the same names).
void registerSocialViewTemplates();
std::vector<std::string> socialViewTemplateNames();

// The banner the header copies for each announcement, inactive, under `parent`.
engine::GameObject* friendBanner(engine::GameObject* parent);

}  // namespace qm
