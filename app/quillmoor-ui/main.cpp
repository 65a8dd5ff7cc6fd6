// quillmoor-ui: one word names the piece shown; the word's own parser reads the rest (its
// --help included). The table below is the program's list: --help shows it a line a word, and a
// word not in it is a usage error (exit 2) that names the word and shows the list.
#include <iostream>
#include <optional>
#include <string_view>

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
#include "platform/command_line.h"
#include "render/free_type_fonts.h"

namespace {

using Command = std::optional<qm::tools::UiToolResult> (*)(const std::vector<std::string>&);

// Fits runUiTool to the Command type. A function pointer needs the exact signature, while the
// return statement here may still convert the result to the optional.
std::optional<qm::tools::UiToolResult> runCardSheet(const std::vector<std::string>& args) {
    return qm::tools::runUiTool(args);
}

// An entry of the table. The texts are string literals, so the bare pointers stay valid for the
// whole run. main calls run without a null check, so an entry must have a function.
struct Word {
    const char* word;
    const char* about;
    // Many words share one function, which tells them apart by the first argument: "quillmoor-ui
    // ratio 1775 1000" arrives as {"ratio", "1775", "1000"}. An empty optional means that the
    // function does not know the word.
    Command run;  // called with the word first
};

// A new word needs an entry here and must also be known to the function it names, or it ends as
// "is not served". The words have to differ, since find() stops at the first match. The entries
// under QM_DEVTOOLS need the headers included under the same condition above, so the two blocks
// change together; in a build without it those words are unknown.
constexpr Word kWords[] = {
    {"cards", "every card (or one) as book and battle views", runCardSheet},
    {"battle-card", "one card's battle views after the setters", runCardSheet},
    {"widgets", "the widgets in their sample states", qm::tools::runWidgetCommand},
    {"trace", "a widget's values frame by frame", qm::tools::runWidgetCommand},
    {"helpers", "the layout and image helpers, art tiles and the language list",
     qm::tools::runWidgetCommand},
    {"languages", "the settings' language choice", qm::tools::runWidgetCommand},
    {"ratio", "the 16:9 answer for a screen size", qm::tools::runWidgetCommand},
    {"tooltip", "a tooltip hovered frame by frame", qm::tools::runWidgetCommand},
    {"icontext", "a text laid out in rows with inline icons", qm::tools::runWidgetCommand},
    {"title", "the detail box of a card", qm::tools::runWidgetCommand},
    {"zoom", "a card zoom frame by frame", qm::tools::runWidgetCommand},
    {"scroll", "the scrolling views frame by frame", qm::tools::runScrollCommand},
    {"battle", "the battle screen over a seed's battle", qm::tools::runWidgetCommand},
    {"collection", "the collection screen over the sample content", qm::tools::runCollectionCommand},
    {"craft", "the craft zoom of one card over the collection", qm::tools::runCollectionCommand},
    {"select-deck", "the deck choice before a battle", qm::tools::runCollectionCommand},
    {"champions", "the champion grid and the champion panel", qm::tools::runChampionsCommand},
    {"champion-book", "the collection's champion book and its zoom page",
     qm::tools::runChampionBookCommand},
    {"cosmetics", "the collection's cosmetic books or the market's cosmetic tab",
     qm::tools::runWidgetCommand},
    {"cosmetic-zoom", "a cosmetic's zoom popup", qm::tools::runWidgetCommand},
    {"market", "the market screen frame by frame", qm::tools::runWidgetCommand},
    {"packs", "the packs screen frame by frame", qm::tools::runWidgetCommand},
    {"open-pack", "the reveal of an opened pack frame by frame", qm::tools::runWidgetCommand},
    {"bundle-info", "the offer info popup", qm::tools::runWidgetCommand},
    {"season-pack-info", "the season pack info popup", qm::tools::runWidgetCommand},
    {"buy", "a buy button driven over a status", qm::tools::runPurchaseCommand},
    {"elixir", "the elixir panel of a champion over a status", qm::tools::runPurchaseCommand},
    {"added-item", "the item-added popup of a record", qm::tools::runPurchaseCommand},
    {"rewards", "the reward screens: the list, the claim, the flight, the strip",
     qm::tools::runRewardsCommand},
    {"rank", "the rank widget's points from one count to another", qm::tools::runRankCommand},
    {"xpbar", "the champion experience bar from one record to another", qm::tools::runRankCommand},
    {"ascension-panel", "the ascension tier panel of a record", qm::tools::runRankCommand},
    {"ascension-table", "the ascension info of a champion", qm::tools::runRankCommand},
    {"ascension", "a champion rising in level after an elixir or a victory",
     qm::tools::runRankCommand},
    {"victory-scroll", "the victory popup's reward scroll", qm::tools::runRankCommand},
    {"quests", "the quest screens", qm::tools::runQuestsCommand},
    {"glory", "the glory path screens frame by frame", qm::tools::runGloryCommand},
    {"news", "the news popup over a status's news", qm::tools::runNewsCommand},
    {"arena", "the arena selector, the solo screens, the versus lobby or the seeking screen",
     qm::tools::runArenaCommand},
    {"campaign", "the campaign selection, map, brief or completion popups",
     qm::tools::runCampaignCommand},
    {"friends", "the friends screens over a status", qm::tools::runFriendsCommand},
    {"account", "an account screen with its fields filled and its main button pressed",
     qm::tools::runAccountCommand},
    {"tutorial-step", "one tutorial step beside a sample anchor", qm::tools::runTutorialCommand},
    {"welcome", "the welcome screen", qm::tools::runTutorialCommand},
    {"tips", "a loading screen's tips in turn", qm::tools::runTutorialCommand},
    {"keyword", "a keyword of a text hovered and its hint", qm::tools::runTutorialCommand},
    {"tutorial-hint", "the pages of the tutorial's hint popup", qm::tools::runTutorialCommand},
#ifdef QM_DEVTOOLS
    {"console", "lines run through the device console, and its window",
     qm::tools::runConsoleCommand},
    {"overlays", "the statistics overlay after some frames", qm::tools::runConsoleCommand},
    {"dialogs", "every dialog opened with fixture data", qm::tools::runDialogsCommand},
    {"export-cards", "a picture of each card's large book view", qm::tools::runExportCardsCommand},
    {"tips-tester", "the developer popup that lists every game tip",
     qm::tools::runTipsTesterCommand},
#endif
};

// The word's entry, or null.
const Word* find(std::string_view word) {
    // The string_view compares characters, not pointers, and the match is exact: no prefixes, and
    // case counts. The returned address points into the static table, so it stays valid after the
    // call.
    for (const Word& w : kWords)
        if (word == w.word)
            return &w;
    return nullptr;
}

}  // namespace

// Takes one of two ways. A known first argument hands the rest to that word's function and prints
// its result; anything else, a missing argument or a leading --help included, is answered by a
// parser that knows the words just by name.
int main(int argc, char** argv) {
    // With no argument at all argc is 1, and the test keeps find() from being given the null
    // pointer that ends argv.
    const Word* word = argc > 1 ? find(argv[1]) : nullptr;
    if (!word) {
        // No word first: the program's own parser answers (its help, or the reason and the list).
        CLI::App app("Shows the UI's pieces off-screen, as PNG pictures and tree dumps. Each word "
                     "takes --help for its own options.",
                     "quillmoor-ui");
        // Without this an unknown word would stop in the parser with its general message. Left
        // over as an extra, it can be named in the message below.
        app.allow_extras();
        // The subcommands serve the help text and the list in the error; they have no options of
        // their own and run nothing.
        for (const Word& w : kWords)
            app.add_subcommand(w.word, w.about)->allow_extras();
        // Holds a value when the parser has already settled the answer, as with --help. An unknown
        // word or an empty command line gets past it.
        if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
            return qm::platform::finish(*done);
        // "quillmoor-ui foo" leaves foo here and ends as "no word foo". Nothing left over means
        // that no word was given. Of several leftovers the first is named.
        const auto extra = app.remaining();
        return qm::platform::finish(qm::platform::usageError(
            app, extra.empty() ? "quillmoor-ui: a word is required"
                               : "quillmoor-ui: no word " + extra.front()));
    }
    // The word's own parser reads everything after it, --help included.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Labels laid out by the glyphs drawn, as in the client: the fixed metric of the tests
    // would crowd wide letters and leave gaps after narrow ones in the pictures.
    qm::engine::FontMetrics::setStandard(&qm::render::FreeTypeFonts::system());
    // The font metrics must be set before this call, since the commands lay out their labels while
    // they run. An empty optional becomes a usage result with exit code 2 just below, so the
    // result can be read without a check after that. args.front() is there because a found word
    // means at least one argument.
    std::optional<qm::tools::UiToolResult> result = word->run(args);
    if (!result)
        result = qm::tools::UiToolResult{.exitCode = 2, .out = {},
                                         .err = "quillmoor-ui: " + args.front() + " is not served\n"};
    // The commands gather their text in the result, so nothing of it appears until the whole run
    // is over, however many frames it has. Both streams are written whatever the exit code,
    // because a run can fail and still have useful output, such as the frame lines of a market run
    // with a picture that could not be written.
    std::cout << result->out;
    std::cerr << result->err;
    // The command's own code becomes the program's; the usage errors made in this function use 2.
    return result->exitCode;
}
