#pragma once
// quillmoor-ui's news popup, on a headless engine with a manual clock, the sample asset
// catalogue and the built content:
//
//   quillmoor-ui news [--status FILE] [--select N] --out DIR
//
// FILE is a status as the server sends it (its "news" list; default: examples/news.json). The
// popup opens on the first entry; --select N then shows list entry N (from 0). Prints a line per
// list entry, "item I=ID viewed=0|1 selected=0|1 title=TEXT", and the frames the popup sent; writes
// DIR/news.png and its tree dump (news.txt). Exit codes: 0 done, 1 a file that could not be read
// or made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "news".
std::optional<UiToolResult> runNewsCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
