#pragma once
// quillmoor-ui scroll: the scrolling views on a headless engine, frame by frame.
//
//   quillmoor-ui scroll carousel --items N [--release P --velocity VX --snap-speed S]
//   quillmoor-ui scroll arrows --columns C --per-page K [--by item] [--clicks N] [--market-viewed]
//   quillmoor-ui scroll map --zoom Z (--double-tap | --wheel A)
//   quillmoor-ui scroll swipe --dx X --dy Y
//   each with [--dt S] [--frames N] [--out DIR]
//
// One line per frame: the position or zoom, the glide's target, the arrows shown and the
// events of that frame. With --out the views are drawn through the off-screen renderer: the
// carousel (of small book views of the sample cards) at its last frame, the arrow grid at its
// start, middle and end, the map at 0.662 and 1.5, the swipe's last frame.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the arguments are not a scroll command.
std::optional<UiToolResult> runScrollCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
