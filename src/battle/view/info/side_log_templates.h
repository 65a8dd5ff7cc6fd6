#pragma once
// Our side log templates until the battle's art supplies its own:
//   "SideLog" [SideLogController] / "Scroll" [ScrollRect, CanvasGroup] / "Content"
//                                    [VerticalLayoutGroup]: the entries, newest first
//                                 / "Details" [SideLogDetailsController, CanvasGroup,
//                                    CanvasGroupFader] / "Card", "Equipment", "Selected",
//                                    "SelectedArrow", "Targets" [SideLogTargetsController]
//                                    / "Top", "Bottom" [GridLayoutGroup], "Arrow"
//   "SideLogEntry" [SideLogEntryRefs, SideLogTooltip] / "Picture", "Frame"
//   "SideLogTarget" [SideLogTargetRefs] / "Card", "Mark"
namespace qm {

namespace engine {
class GameObject;
}

inline constexpr const char* kSideLogTemplate = "SideLog";

// Registers the three templates with the current engine.
void registerSideLogTemplates();

}  // namespace qm
