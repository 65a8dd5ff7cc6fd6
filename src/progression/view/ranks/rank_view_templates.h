#pragma once
// The rank and ascension templates, built in code: the rank widget ("Rank Widget"), the rank
// icons ("icon_rank_<name>") and rank-up animations ("Rank_<name>") of the sample ranks and of
// the ranks the content holds when registered, "RanksInfo Popup", the experience bar
// ("Ascension Level Bar"), "Ascension Notify Popup", "Ascension Reward Popup", "Ascension Info
// Popup", "AscensionControllerContent" with its panel ("Ascension Panel"), and the victory
// reward scroll ("Victory Reward Scroll"). Registering again replaces them.
namespace qm {

inline constexpr const char* kRankWidgetTemplate = "Rank Widget";
inline constexpr const char* kAscensionLevelBarTemplate = "Ascension Level Bar";
inline constexpr const char* kAscensionPanelTemplate = "Ascension Panel";
inline constexpr const char* kVictoryRewardScrollTemplate = "Victory Reward Scroll";
inline constexpr int kAscensionIconCount = 10;
inline constexpr int kAscensionInfoRows = 10;

void registerRankViewTemplates();

}  // namespace qm
