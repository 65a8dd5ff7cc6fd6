#include <iostream>

#include "quests_command.h"
#include "rewards_command.h"
#include "scroll_command.h"
#include "ui_tool.h"
#include "widget_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto quests = qm::tools::runQuestsCommand(args);
    const auto rewards = quests ? quests : qm::tools::runRewardsCommand(args);
    const auto scroll = rewards ? rewards : qm::tools::runScrollCommand(args);
    const auto widgets = scroll ? scroll : qm::tools::runWidgetCommand(args);
    const auto result = widgets ? *widgets : qm::tools::runUiTool(args);
    std::cout << result.out;
    std::cerr << result.err;
    return result.exitCode;
}
