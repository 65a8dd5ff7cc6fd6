#pragma once
// The solo screens' object templates: "Arena Solo Activate View" (ARENA_SOLO_ACTIVATE: the entry
// button with its free and price parts and the countdown) and "Arena Solo View" (ARENA_SOLO: the
// run champion, the crown counter, three skulls, the wide and the normal ladder of seven tiles
// each, the last the boss, and the final reward sequence's parts). The run champion's choice
// (CHAMPION_SELECTOR) is the champions' "Select Champion View". Registering again replaces them. Layout numbers live beside the builders.
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kArenaSoloActivateTemplate = "Arena Solo Activate View";
inline constexpr const char* kArenaSoloTemplate = "Arena Solo View";
inline constexpr int kSoloLadderTiles = 7;
inline constexpr int kSoloSkulls = 3;

void registerSoloViewTemplates();
std::vector<std::string> soloViewTemplateNames();

}  // namespace qm
