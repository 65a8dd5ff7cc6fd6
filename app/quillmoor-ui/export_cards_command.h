#pragma once
// quillmoor-ui's card pictures and tips list (developer builds), on a headless engine with a
// manual clock, the built content and the sample asset set:
//
//   quillmoor-ui export-cards [--card ID] --ext png|jpg --out DIR
//       each ally and spell card's large book view (or one card's) drawn by the off-screen
//       renderer into DIR/<card name>.<ext>; one line per file, then the toast's text
//   quillmoor-ui tips-tester --out DIR
//       the tips tester's lines (every loading-screen tip's id and text), and DIR/tips.png with
//       its tree dump
//
// Exit codes: 0 done, 1 a file that could not be written or an unknown card, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument names neither command.
std::optional<UiToolResult> runExportCardsCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
