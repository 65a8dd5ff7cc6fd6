#include <iostream>
#include <optional>

#include "arena_command.h"
#include "campaign_command.h"
#include "champions_command.h"
#include "collection_command.h"
#include "friends_command.h"
#ifdef QM_DEVTOOLS
#include "console_command.h"
#include "dialogs_command.h"
#include "export_cards_command.h"
#include "tips_tester_command.h"
#endif
#include "glory_command.h"
#include "news_command.h"
#include "account_command.h"
#include "purchase_commands.h"
#include "quests_command.h"
#include "rank_command.h"
#include "rewards_command.h"
#include "scroll_command.h"
#include "tutorial_command.h"
#include "ui_tool.h"
#include "widget_commands.h"
#include "engine/text/font_metrics.h"
#include "render/free_type_fonts.h"

namespace {

using Command = std::optional<qm::tools::UiToolResult> (*)(const std::vector<std::string>&);

// Each answers only its own first word; the first that answers runs.
constexpr Command kCommands[] = {
    qm::tools::runArenaCommand,
    qm::tools::runCampaignCommand,
    qm::tools::runChampionsCommand, qm::tools::runCollectionCommand, qm::tools::runNewsCommand,
    qm::tools::runPurchaseCommand,  qm::tools::runGloryCommand,      qm::tools::runQuestsCommand,
#ifdef QM_DEVTOOLS
    qm::tools::runConsoleCommand,
    qm::tools::runDialogsCommand,
    qm::tools::runExportCardsCommand,
    qm::tools::runTipsTesterCommand,
#endif
    qm::tools::runRewardsCommand,   qm::tools::runScrollCommand,     qm::tools::runWidgetCommand,
    qm::tools::runFriendsCommand,
    qm::tools::runAccountCommand,
    qm::tools::runRankCommand,
    qm::tools::runChampionBookCommand,
    qm::tools::runTutorialCommand,
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Labels laid out by the glyphs drawn, as in the client: the fixed metric of the tests
    // would crowd wide letters and leave gaps after narrow ones in the pictures.
    qm::engine::FontMetrics::setStandard(&qm::render::FreeTypeFonts::system());
    std::optional<qm::tools::UiToolResult> result;
    for (const Command command : kCommands)
        if ((result = command(args)))
            break;
    if (!result)
        result = qm::tools::runUiTool(args);
    std::cout << result->out;
    std::cerr << result->err;
    return result->exitCode;
}
