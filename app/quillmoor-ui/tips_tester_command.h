#pragma once
// quillmoor-ui's game tips tester, on a headless engine with a manual clock, the sample asset
// catalogue and the built content (or SOURCE):
//
//   quillmoor-ui tips-tester [--content SOURCE] --out DIR
//
// Opens the developer popup that lists every tip of the content and prints the lines it shows,
// one per line, as they read; writes DIR/tips-tester.png and its tree dump (tips-tester.txt).
// Exit codes: 0 done, 1 content or a file that could not be read or made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "tips-tester".
std::optional<UiToolResult> runTipsTesterCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
