#pragma once
// Our templates of the menus, registered with the engine by name and listed in the sample asset
// set: "Main Menu View", "Header" (both header layouts, one kept by HeadersInstanceUI), "Settings
// Menu Popup", "Credits Popup", "ReviewUs Popup" and "NotificationPermission Popup". Placeholder
// art: flat panels, labels and buttons; every part has a stable name ("Panel/Music",
// "Panel/Account/SignOut") for scripts and checks. Layout numbers live beside the builders.
#include <string>
#include <vector>

namespace qm {

void registerMenuTemplates();
std::vector<std::string> menuTemplateNames();

}  // namespace qm
