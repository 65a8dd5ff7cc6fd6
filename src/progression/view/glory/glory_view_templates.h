#pragma once
// Our templates of the reward track and the glory path, registered with the engine by name: the
// track nodes ("RewardTrack Node", "RewardTrack Node Premium"), the glory nodes, the screen
// "GloryPath View" ("Background", "Title", "Track", "Chest", "Selected", "BuyPanel",
// "SeasonMessage") and the dialogs "FinishSeason Popup", "SeasonsUnlocked Popup" and
// "GloryBonusInfo Popup" with their state objects
// ("States/StateLocked", ... one per state), label "Amount", reward view "Content/Rewards",
// claim button "Claim" and the claimable effect "RewardTrack ForClaimFX". rewardTrack() builds a
// track (scroll view, fill, node container, marker) under a parent. Layout numbers live here.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class GloryBonusRewardUI;
class GloryProgressBarUI;
class GloryRewardSelectedUI;
class RewardsProgressBarUI;

inline constexpr const char* kTrackNodeTemplate = "RewardTrack Node";
inline constexpr const char* kTrackNodePremiumTemplate = "RewardTrack Node Premium";
inline constexpr const char* kTrackForClaimFXTemplate = "RewardTrack ForClaimFX";
inline constexpr const char* kGloryNodeTemplate = "GloryPath Node";
inline constexpr const char* kGloryNodePremiumTemplate = "GloryPath Node Premium";
inline constexpr const char* kUnlockSeasonNodeTemplate = "GloryPath UnlockNode";
inline constexpr const char* kGloryNewSeasonTemplate = "GloryPath NewSeason";
inline constexpr const char* kGloryPathView = "GloryPath View";
inline constexpr const char* kFinishSeasonPopup = "FinishSeason Popup";
inline constexpr const char* kSeasonsUnlockedPopup = "SeasonsUnlocked Popup";
inline constexpr const char* kGloryBonusInfoPopup = "GloryBonusInfo Popup";
// What every path's `background` address builds (the asset set points them all here): the
// current path's art, the sprite "<background>_art", over the whole screen.
inline constexpr const char* kGloryPathBackground = "GloryPath Background";
inline constexpr const char* kGloryPathBackgroundArtSuffix = "_art";

inline constexpr float kTrackHeight = 520.f;
inline constexpr float kTrackNodeWidth = 200.f;
inline constexpr float kTrackNodeHeight = 200.f;

// Registers every template (again, replacing earlier builders of the same names).
void registerGloryViewTemplates();
std::vector<std::string> gloryViewTemplateNames();

// A track of `size` under `parent`: "Track" (the scroll view) / "Viewport" / "Content" holding
// the bar ("Bar": "Fill", "Rewards" the node container, "Rewards/Marker"). The bar component is
// added by `addBar` so derived bars share the layout.
template <class Bar>
Bar* rewardTrack(engine::GameObject* parent, engine::Vector2 size);
RewardsProgressBarUI* wireRewardTrack(engine::GameObject* parent, engine::Vector2 size,
                                      RewardsProgressBarUI* (*addBar)(engine::GameObject&));

// The glory path's bonus chest ("Chest": its state objects, "StateToActivate" among them, and the
// chest animator) and the selection panel ("Selected": "Rewards", "States", "LockAmount",
// "Info", "Claim"), each under `parent` at `at`.
// The glory track: rewardTrack with the glory nodes, the unlock node and the marker's number
// ("Rewards/Marker/Level").
GloryProgressBarUI* gloryTrack(engine::GameObject* parent, engine::Vector2 size);
GloryBonusRewardUI* gloryChest(engine::GameObject* parent, engine::Vector2 at);
GloryRewardSelectedUI* glorySelectedPanel(engine::GameObject* parent, engine::Vector2 at);

template <class Bar>
Bar* rewardTrack(engine::GameObject* parent, engine::Vector2 size) {
    return static_cast<Bar*>(wireRewardTrack(parent, size, [](engine::GameObject& object) {
        return static_cast<RewardsProgressBarUI*>(object.addComponent<Bar>());
    }));
}

}  // namespace qm
