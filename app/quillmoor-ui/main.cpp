#include <iostream>

#include "champions_command.h"
#include "collection_command.h"
#include "news_command.h"
#include "purchase_commands.h"
#include "quests_command.h"
#include "rewards_command.h"
#include "scroll_command.h"
#include "ui_tool.h"
#include "widget_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto champions = qm::tools::runChampionsCommand(args);
    const auto collection = champions ? champions : qm::tools::runCollectionCommand(args);
    const auto news = collection ? collection : qm::tools::runNewsCommand(args);
    const auto purchase = news ? news : qm::tools::runPurchaseCommand(args);
    const auto quests = purchase ? purchase : qm::tools::runQuestsCommand(args);
    const auto rewards = quests ? quests : qm::tools::runRewardsCommand(args);
    const auto scroll = rewards ? rewards : qm::tools::runScrollCommand(args);
    const auto widgets = scroll ? scroll : qm::tools::runWidgetCommand(args);
    const auto result = widgets ? *widgets : qm::tools::runUiTool(args);
    std::cout << result.out;
    std::cerr << result.err;
    return result.exitCode;
}
