#include "widget_commands.h"

namespace qm::tools {

UiToolResult finished(int code, std::string out, std::string err) {
    UiToolResult r;
    r.exitCode = code;
    r.out = std::move(out);
    r.err = std::move(err);
    return r;
}

std::optional<UiToolResult> runWidgetCommand(const std::vector<std::string>& args) {
    if (args.empty())
        return std::nullopt;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "widgets")
        return runWidgetsCommand(rest);
    if (args[0] == "trace")
        return runTraceCommand(rest);
    if (args[0] == "zoom")
        return runZoomCommand(rest);
    if (args[0] == "tooltip")
        return runTooltipCommand(rest);
    if (args[0] == "icontext")
        return runIconTextCommand(rest);
    if (args[0] == "title")
        return runTitleCommand(rest);
    return std::nullopt;
}

}  // namespace qm::tools
