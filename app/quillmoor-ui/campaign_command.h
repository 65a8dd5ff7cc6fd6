#pragma once
// quillmoor-ui's campaign screens, on the collection's headless stage (sample content and art, a
// status, the menus, our templates):
//
//   quillmoor-ui campaign select|map|brief [--status FILE] [--campaign ID] [--difficulty D]
//                [--mission ID] --out DIR
//
// select: the campaign selection as the main menu opens it; map: the main menu in campaign mode
// on the campaign (default: the selected one) at difficulty D (1 Normal, 2 Hard, 3 Fearless),
// the mission ID selected when given; brief: the map, then the brief of mission ID (default: the
// current one). Writes DIR/campaign-<screen>.png and its tree dump with a [campaign] block (the
// campaign, difficulty, every button's state, the sign, the brief's title, reward and buttons)
// and prints "sound: CLIP", "toast: TEXT" and "open: TEMPLATE" lines. Exit codes: 0 done, 1 a
// file or view that could not be read or made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "campaign".
std::optional<UiToolResult> runCampaignCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
