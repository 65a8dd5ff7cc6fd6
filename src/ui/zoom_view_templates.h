#pragma once
// Our zoom view templates, the popup factory's zoom views until the shell supplies its own:
// "ZoomView" and "BattleZoomView", each a full-screen object with its own canvas:
//   [Canvas, ZoomController] / "Blocker" [Image: the backdrop, black, clear at first]
//                            / "FullScreenButton" [Image (clear), Button]
//                            / "AbilitiesZoom(Clone)" [CanvasGroup, AbilitiesZoomController]
//                                / "Details" [Text]
//                                / "LeftScroll", "RightScroll", "AboveScroll", "BelowScroll"
//                                    / "Content" [VerticalLayoutGroup]: the boxes
//                                / "Cache" (inactive): parked boxes
// the details panel template "AbilitiesZoom", and its boxes "AttachedAbilityTooltip" and
// "KeywordTooltip". The card joins as the last child.
#include <string>

namespace qm {

namespace engine {
class GameObject;
}

inline constexpr const char* kZoomViewTemplate = "ZoomView";
inline constexpr const char* kBattleZoomViewTemplate = "BattleZoomView";
inline constexpr const char* kAbilitiesZoomTemplate = "AbilitiesZoom";

// Registers the three templates with the current engine (again after a reset).
void registerZoomViewTemplates();
// The hook's default: registers the templates when missing and instantiates one under parent.
engine::GameObject* instantiateZoomViewTemplate(bool battle, engine::GameObject* parent);

}  // namespace qm
