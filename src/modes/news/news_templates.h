#pragma once
// The news popup's object templates: "News Popup" (the view NEWS), its list entry, its detail
// and the three social buttons ("Social Button Facebook", "... Twitch", "... Discord").
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kNewsPopupTemplate = "News Popup";
inline constexpr const char* kNewsItemTemplate = "News Item";
inline constexpr const char* kNewsViewTemplate = "News View";
inline constexpr int kNewsSocialSlots = 3;

void registerNewsTemplates();
std::vector<std::string> newsTemplateNames();

}  // namespace qm
