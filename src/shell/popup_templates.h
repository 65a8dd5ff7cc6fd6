#pragma once
// Our templates of the standard popups, registered with the engine by name and listed in the
// sample asset set: "Message Popup", "DynamicYesOrNo Popup", "DynamicYesOrNo Resources Popup"
// (each also " Mobile"),
// "Loading Popup", "Loading Icon Popup", "Loading Battle Popup", "Connectivity Popup",
// "Maintenance Popup" and "Error Popup" (the error manager's popup; not a view-table row).
// Each root fills its parent, carries a MenuController with the screen's logic beside it and
// names every part stably ("Panel/Title", "Panel/Buttons/Button 0"). Animated ones fade in and
// out through "AnimIn" and "AnimOut" (kAnimSeconds each). Layout numbers live beside the
// builders.
#include <string>
#include <vector>

namespace qm {

inline constexpr double kAnimSeconds = 0.2;

// Registers every template (again, replacing earlier builders of the same names).
void registerPopupTemplates();
std::vector<std::string> popupTemplateNames();

}  // namespace qm
