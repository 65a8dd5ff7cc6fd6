#pragma once
// quillmoor-ui champions: the champion grid beside the champion detail panel, over the built
// content and a status, on a headless engine:
//
//   quillmoor-ui champions [--grid store|selector|collections] [--status FILE] [--selected ID]
//       [--hide-unowned] [--sort Name|Ascension] [--click I]... --out DIR
//
// FILE is a full status record (default: the local server's guest). --sort turns the global
// sort on with that order. Each --click clicks cell I (from 0) in turn. Standard output: one
// line per cell in order ("cell I NAME owned=yes|no frame=R,G,B material=NAME|- selected"),
// "scroll=Y", then each callback ("selected: ID") and sound. DIR/champions.png and
// DIR/champions.txt (the tree dump) show the end state. Exit codes: 0 done, 1 a file that could
// not be read or made, or a click past the grid, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument is not "champions".
std::optional<UiToolResult> runChampionsCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
