#pragma once
// Our templates of the cosmetic views, registered with the engine by name and listed in the
// sample asset set: the collection's cosmetics tab "CosmeticBooks" (the type buttons
// "Types/CardBack|Skin|Badge" over the books "CardBacks", "Skins" and "Badges", each with its
// "Page" grid, "PageNumber", "Next" and "Back"), its items "CosmeticBookItem" and
// "SkinBookItem" and the dragged view "CosmeticDragging"; the market's cosmetic page parts ("MarketCosmeticPage" and the tiles
// "MarketCardBackItem", "MarketSkinItem", "MarketBadgeItem") and the zoom popups
// "CardBackZoom Popup" and "SkinZoom Popup". The market view builds its cosmetic tab page with
// buildMarketCosmeticPage: the type buttons "Types/CardBack|Skin|Badge" over one sub-page per
// type ("CardBacks", "Skins", "Badges"), each a paging scroll view "Pages" with its arrows
// "Arrows/Left|Right" and the sign "NoMore". Layout numbers live here.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace qm {

namespace engine {
class GameObject;
namespace anim {
class AnimatorController;
}  // namespace anim
}  // namespace engine

inline constexpr engine::Vector2 kCosmeticTileSize{260.f, 270.f};
inline constexpr float kCosmeticTileSpacing = 20.f;
inline constexpr int kZoomBuyButtons = 2;

// The cosmetic tab's page named "MarketCosmetic" under `panels`, sliding by `slides`.
engine::GameObject* buildMarketCosmeticPage(
    engine::GameObject* panels, engine::Vector2 area,
    std::shared_ptr<const engine::anim::AnimatorController> slides);

// The cosmetic books made under the collection's cosmetics section; its showing shows the book
// of the type last chosen.
void buildCollectionCosmeticSection(engine::GameObject* section);

void registerCosmeticTemplates();
std::vector<std::string> cosmeticTemplateNames();

}  // namespace qm
