#include <iostream>

#include "scroll_command.h"
#include "ui_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto scroll = qm::tools::runScrollCommand(args);
    const auto result = scroll ? *scroll : qm::tools::runUiTool(args);
    std::cout << result.out;
    std::cerr << result.err;
    return result.exitCode;
}
