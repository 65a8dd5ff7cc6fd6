#pragma once
// quillmoor-ui's developer console and overlays (developer builds), on a headless engine with a
// manual clock and the built content:
//
//   quillmoor-ui console --lines FILE --out DIR
//   quillmoor-ui overlays [--dt S] [--frames N] --out DIR
//
// console: opens the device console, runs FILE's lines through its input line, opens the window
// again and writes DIR/console.png and its tree dump (console.txt); prints the console's log
// lines. overlays: the statistics overlay with every panel shown, N frames of S seconds (default
// 1/60 s, 60 frames), then DIR/overlays.png and overlays.txt; prints each label's text. Exit
// codes: 0 done, 1 a file that could not be read or written, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is neither "console" nor "overlays".
std::optional<UiToolResult> runConsoleCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
