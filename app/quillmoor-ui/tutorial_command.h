#pragma once
// quillmoor-ui's tutorial screens, on a headless engine with a manual clock, the sample asset
// catalogue and the built content:
//
//   quillmoor-ui tutorial-step --widget W --location L [--arrow] --anchor WxH@X,Y
//       [--screen WxH] [--text KEY] --out DIR
//       one step beside a sample anchor (X,Y its centre in pixels from the lower left corner),
//       with the text KEY (default: the first content step of that widget with a text). Prints
//       "anchor", "arrow" (position relative to the anchor's centre, angle), "box" or "bubble"
//       (the same, with "inverted"), "custom NAME" and "layer NAME order N"; writes
//       DIR/tutorial-step.png and its tree dump (.txt).
//   quillmoor-ui welcome --out DIR
//       the welcome screen: DIR/welcome.png and .txt
//   quillmoor-ui tips --category C [--no-random] --dt S --frames N --out DIR
//       a loading screen's tip text: one line per frame "frame=I t=T alpha=A text=TEXT", then
//       DIR/tips.png and .txt
//
// Exit codes: 0 done, 1 content or a file that could not be made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument names none of the commands above.
std::optional<UiToolResult> runTutorialCommand(const std::vector<std::string>& args);

}  // namespace qm::tools
