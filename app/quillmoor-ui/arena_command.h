#pragma once
// quillmoor-ui's arena screens, on the collection's headless stage (sample content and art, a
// status, the menus, our templates):
//
//   quillmoor-ui arena selector|activate|solo|versus|seeking [--status FILE] --out DIR
//
// selector: the arena selector popup over the main menu; activate: the solo activation screen;
// solo: the solo arena screen of the status's run (a run of seven sample opponents, the first
// owned champion's, when the status holds none); versus: the versus lobby (the content's quests
// when the status holds none); seeking: the seeking screen for a versus search with the user's
// first deck. Writes DIR/arena-<screen>.png and its tree dump with an [arena] block (the screen's state: the mode, the tiles' marks, the crowns
// and skulls, the free ticket, the champion, the arts) and prints "sound: CLIP", "open: TEMPLATE"
// and "event: NAME" lines. Exit codes: 0 done, 1 a file or view that could not be read or made,
// 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "arena".
std::optional<UiToolResult> runArenaCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
