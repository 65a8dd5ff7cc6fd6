#pragma once
// The rank and ascension templates, built in code: the rank widget ("Rank Widget"), the rank
// icons ("icon_rank_<name>") and rank-up animations ("Rank_<name>") of the sample ranks and of
// the ranks the content holds when registered, "RanksInfo Popup", the experience bar
// ("Ascension Level Bar"), "Ascension Notify Popup", "Ascension Reward Popup", "Ascension Info
// Popup", "AscensionControllerContent" with its panel ("Ascension Panel"), and the victory
// reward scroll ("Victory Reward Scroll"). Registering again replaces them.
#include <memory>
#include <vector>

namespace qm {

namespace engine {
struct Sprite;
}

inline constexpr const char* kRankWidgetTemplate = "Rank Widget";
inline constexpr const char* kAscensionLevelBarTemplate = "Ascension Level Bar";
inline constexpr const char* kAscensionPanelTemplate = "Ascension Panel";
inline constexpr const char* kVictoryRewardScrollTemplate = "Victory Reward Scroll";
inline constexpr int kAscensionIconCount = 10;
inline constexpr int kAscensionInfoRows = 10;

void registerRankViewTemplates();
// The level icons "ascension_icon_<level>" every ascension icon shows, named until registering
// the templates has loaded their art from the catalogue.
const std::vector<std::shared_ptr<engine::Sprite>>& ascensionLevelSprites();

}  // namespace qm
