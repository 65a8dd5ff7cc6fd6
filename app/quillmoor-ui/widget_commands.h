#pragma once
// quillmoor-ui's widget commands, on a headless engine with a manual clock:
//
//   quillmoor-ui widgets --out DIR
//       the widgets in their sample states through the off-screen renderer: DIR/widgets.png and
//       the tree dump DIR/widgets.txt
//   quillmoor-ui trace fader|number|ellipsis|slide|loading|timer [options] --dt S --frames N
//       one line per frame: "frame=I t=SECONDS" and the widget's values
//   quillmoor-ui zoom --card ID [--battle] [--content SOURCE] --dt S --frames N --out DIR
//       a zoom of the card frame by frame: per frame the card's position and scale, the
//       backdrop's alpha and whether the details show; DIR/zoom-NNN.png for each frame
//
// Exit codes as the tool's: 0 done, 1 a card or file that could not be made, 2 bad arguments.
#include <optional>
#include <string>
#include <vector>

#include "ui_tool.h"

namespace qm::tools {

// None when the first argument names none of these commands.
std::optional<UiToolResult> runWidgetCommand(const std::vector<std::string>& args);

// The commands, each in its own file.
UiToolResult runWidgetsCommand(const std::vector<std::string>& args);
UiToolResult runTraceCommand(const std::vector<std::string>& args);
UiToolResult runZoomCommand(const std::vector<std::string>& args);

// Shared by the commands: a result from a parse that ended the run.
UiToolResult finished(int code, std::string out, std::string err);

}  // namespace qm::tools
