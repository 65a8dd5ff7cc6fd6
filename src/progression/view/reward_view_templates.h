#pragma once
// Our templates of the reward screens, registered with the engine by name: the item views
// ("RewardItem", "RewardCosmetic", "RewardCardsBox", the roll-over's "RewardCardFrame"), the
// dialogs "RewardItem Popup", "RewardsFlyAnim Popup" and "RollOverRewardCards Popup", and the
// strip "RewardBox" with its "RewardBoxEntry". Parts have stable names ("Panel/Title",
// "Panel/Rewards", "Slots/Slot 0"); effects are inactive children of "Effects" named after the
// effect. Layout numbers live beside the builders.
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kRewardItemTemplate = "RewardItem";
inline constexpr const char* kRewardCosmeticTemplate = "RewardCosmetic";
inline constexpr const char* kRewardCardsBoxTemplate = "RewardCardsBox";
inline constexpr const char* kRewardCardFrameTemplate = "RewardCardFrame";
inline constexpr const char* kRewardItemPopup = "RewardItem Popup";
inline constexpr const char* kRewardsFlyAnimPopup = "RewardsFlyAnim Popup";
inline constexpr const char* kRollOverRewardCardsPopup = "RollOverRewardCards Popup";
inline constexpr const char* kRewardBoxTemplate = "RewardBox";
inline constexpr const char* kRewardBoxEntryTemplate = "RewardBoxEntry";

// Registers every template (again, replacing earlier builders of the same names).
void registerRewardViewTemplates();
std::vector<std::string> rewardViewTemplateNames();

}  // namespace qm
