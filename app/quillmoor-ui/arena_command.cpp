/*
 * Opens one arena screen from the main menu on the collection's stage, then writes its picture and
 * tree dump and prints its state. runArenaCommand reads the options; runArena installs the
 * templates and views, prepares the data the chosen screen needs and navigates through
 * MenuManager. That data travels through the session's data store and VersusManager's static
 * fields, so it has to be there before goToDialog is called. summary reads the state back from the
 * live widgets, once for the dump and once for the printed output.
 */
#include "arena_command.h"

#include <filesystem>
#include <fstream>

#include "battle/flow/battle_info.h"
#include "collection/model/decks_manager.h"
#include "collection_command.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "market/champions_manager.h"
#include "market/screen/market_screen_templates.h"
#include "modes/mode_managers.h"
#include "modes/solo/solo_manager.h"
#include "modes/solo/view/solo_activate.h"
#include "modes/solo/view/solo_controller.h"
#include "modes/solo/view/solo_opponent_ui.h"
#include "modes/solo/view/solo_user_ui.h"
#include "modes/solo/view/solo_views.h"
#include "modes/versus/view/arena_select.h"
#include "modes/versus/view/seeking_game_controller.h"
#include "modes/versus/view/versus_controller.h"
#include "modes/versus/versus_manager.h"
#include "modes/versus/view/versus_views.h"
#include "platform/command_line.h"
#include "quests_command.h"
#include "progression/progression_services.h"
#include "progression/quest_manager.h"
#include "progression/view/quest_view_templates.h"
#include "progression/view/ranks/rank_ui.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "progression/view/ranks/rank_views.h"
#include "progression/view/reward_view_templates.h"
#include "render/offscreen_renderer.h"
#include "shell/menu_manager.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The defaults stand for options not given. The parser refuses negative points, so -1 in
// pointsBefore can only mean that no change was asked for; pointsAfter and bonus are then ignored.
struct ArenaOptions {
    std::string screen;
    std::string status = QM_GUEST_STATUS;
    std::string out;
    // With versus, >= 0: the lobby plays a pending change of its champion's rank points from it.
    int pointsBefore = -1;
    int pointsAfter = 0;
    int bonus = 0;
};

// A run of seven not-played sample opponents for the first owned champion, when the status
// brings none.
void ensureRun() {
    // A run brought by the status is left as it is.
    if (SoloManager::getSoloProgression())
        return;
    auto run = std::make_shared<UserSoloProgression>();
    if (const auto inventory = DataStore::session().GetData<UserInventory>())
        for (const auto& owned : inventory->userChampions)
            if (owned) {
                // Takes the first non-null entry of the inventory. With no inventory or no
                // champion in it, the run keeps its default champion id.
                run->idChampion = owned->id();
                break;
            }
    std::vector<std::shared_ptr<SoloOpponent>> opponents;
    const auto champions = JsonCardsManager::getChampions();
    for (int i = 0; i < 7; ++i) {
        auto opponent = std::make_shared<SoloOpponent>();
        opponent->status = "NOT_PLAYED";
        // Integer division raises the level every second opponent: 1, 1, 2, 2, 3, 3, 4 for i from
        // 0 to 6.
        opponent->level = 1 + i / 2;
        // The emptiness test guards the modulo below from a division by zero. The index wraps
        // around, so with 5 champions the opponents 5 and 6 take champions 0 and 1 again. A null
        // entry leaves that opponent without a champion id.
        if (champions && !champions->empty())
            if (const auto& champion = (*champions)[static_cast<std::size_t>(i) % champions->size()])
                opponent->idChampion = champion->idString;
        opponents.push_back(opponent);
    }
    run->opponents = std::move(opponents);
    DataStore::session().UpdateOrAddData(run);
}

// Every lookup on the way to a widget's line is tested, so a missing view or widget drops its line
// and the block may consist of its heading alone. The selector is looked up as a popup, the other
// screens as the current view.
std::string summary(const std::string& what) {
    std::string out = "[arena]\n";
    MenuManager* menus = MenuManager::Instance();
    engine::GameObject* view = menus ? menus->getCurrentView() : nullptr;
    if (what == "selector") {
        engine::GameObject* popup = menus ? menus->getPopup(ViewType::ARENA_SELECTOR) : nullptr;
        if (auto* select = popup ? popup->getComponent<ArenaSelectController>() : nullptr)
            if (ArenaFrameUI* frame = select->_arenaFrame.get())
                out += "mode=" + std::string(enumName(frame->getSelectedMode())) + " text=" +
                       (frame->_text ? frame->_text->text() : std::string()) + "\n";
    } else if (what == "activate" && view) {
        if (auto* button = view->getComponentInChildren<SoloActivateButton>(true))
            out += std::string("free=") + (button->_hasFreeTicket ? "yes" : "no") + "\n";
    } else if (what == "solo" && view) {
        // The crowns and skulls come from the user's side of the screen. The ladder then adds a
        // line per opponent tile, with " tappable" only on those whose button can be clicked now.
        if (auto* screen = view->getComponent<SoloController>()) {
            if (SoloUserUI* user = screen->_userUI.get())
                out += "crowns=" + std::to_string(user->_counterWins->count()) +
                       " skulls=" + std::to_string(user->_skulls->_count) + "\n";
            if (SoloOpponentsUI* ladder = screen->_opponents.get())
                for (SoloOpponentUI* tile : ladder->getSoloOpponents())
                    out += tile->gameObject().name() + " mark=" + tile->shownMark() +
                           (tile->canClickButton() ? " tappable" : "") + "\n";
        }
    } else if (what == "versus" && view) {
        // The points are the label's text at this moment, not the champion's record, so a count
        // still running shows the value it has reached. play=on needs a fight button that exists
        // and is enabled.
        if (auto* lobby = view->getComponent<VersusController>())
            if (ChampionVersusUI* panel = lobby->_championVersus.get())
                out += "champion=" +
                       (panel->selectedChampion ? panel->selectedChampion->id() : std::string("none")) +
                       " play=" + (panel->_fightButton && panel->_fightButton->isEnabled() ? "on" : "off") +
                       (panel->_rank && panel->_rank->rankPoins
                            ? " points=\"" + panel->_rank->rankPoins->text() + "\""
                            : std::string()) +
                       "\n";
    } else if (what == "seeking" && view) {
        if (auto* seeking = view->getComponent<SeekingGameController>())
            for (const auto& card : seeking->_cards)
                out += "art=" + card->idString + "\n";
    }
    return out;
}

UiToolResult runArena(const ArenaOptions& o) {
    UiToolResult result;
    engine::Engine engine;
    CollectionStage stage(engine, kWidth, kHeight);
    if (const std::string error = stage.open(o.status, false, false); !error.empty())
        return finished(1, "", error + "\n");
    registerRewardViewTemplates();
    registerRankViewTemplates();
    // The quests and the champion cards' experience bars, as the client installs them.
    struct ProgressionInstalled {
        ProgressionInstalled() {
            installProgression();
            installRankViews();
        }
        // Uninstalls in the opposite order of the constructor. The object is declared after the
        // engine and the stage, so this runs before either is destroyed, also on the early
        // returns.
        ~ProgressionInstalled() {
            uninstallRankViews();
            uninstallProgression();
        }
    } progression;
    registerQuestViewTemplates();
    registerMarketScreenTemplates();
    SoloViews::install();
    VersusViews::install();
    MenuManager* menus = MenuManager::Instance();
    // The main menu is opened and settled first, as the selector shows over it.
    menus->goToDialog(ViewType::MAIN);
    stage.settle(10);
    // Remembers how many events the setup and the main menu have recorded, so that only those of
    // the requested screen are printed.
    const std::size_t seen = engine::Recorder::current().events().size();
    ViewType expected = ViewType::MAIN;
    if (o.screen == "selector") {
        menus->goToDialog(ViewType::ARENA_SELECTOR);
        expected = ViewType::ARENA_SELECTOR;
    } else if (o.screen == "activate") {
        menus->goToDialog(ViewType::ARENA_SOLO_ACTIVATE);
        expected = ViewType::ARENA_SOLO_ACTIVATE;
    } else if (o.screen == "solo") {
        // Has to come before the dialog opens, so that the solo screen finds a run.
        ensureRun();
        menus->goToDialog(ViewType::ARENA_SOLO);
        expected = ViewType::ARENA_SOLO;
    } else if (o.screen == "versus") {
        // A status without quests: the content's, so that the lobby's quest side shows rows.
        if (QuestManager::Instance().getUserQuest(QuestType::OBJECTIVE).empty())
            if (const std::string error = loadQuests(""); !error.empty())
                return finished(1, "", error + "\n");
        // As a versus battle's result leaves it for the lobby.
        if (o.pointsBefore >= 0)
            if (const auto champion = ChampionsManager::getVersusSelectedChampion()) {
                // The record gets the new points while pointsAnim keeps the old ones, and the
                // lobby counts between them. With 120 before, 135 after and a bonus of 10, the
                // record holds 135, pointsAnim 120 and bonusStreak 10; the count first goes to 135
                // - 10 = 125, which is what the test reads from the label.
                if (const auto record = ChampionsManager::getUserChampion(champion->idString))
                    record->rankPoints = o.pointsAfter;
                VersusManager::championIdAnimRankPoints = champion->idString;
                VersusManager::pointsAnim = o.pointsBefore;
                VersusManager::bonusStreak = o.bonus;
            }
        menus->goToDialog(ViewType::VERSUS);
        expected = ViewType::VERSUS;
    } else {
        // Only seeking is left here, since the parser accepts just the five screen words. Without
        // any deck, the battle info keeps the deck it was created with.
        auto info = BattleInfo::createVersusBattleInfo();
        if (const auto& decks = DecksManager::getDecks(); !decks.empty())
            info->deck = decks.front();
        // Stored before the dialog opens, so that the session already holds this search's battle
        // info.
        DataStore::session().UpdateOrAddData(info);
        menus->goToDialog(ViewType::SEEK_GAME);
        expected = ViewType::SEEK_GAME;
    }
    stage.settle(90);
    // The lobby's quest panel asks for its quests under the loading icon; the picture shows the
    // screen without it.
    if (expected == ViewType::VERSUS)
        menus->removeAllPopups(true);
    // Only the lobby has its popups removed: the selector is a popup itself and would be closed
    // too. The extra settling comes after the removal and before the state is checked.
    stage.settle(5);
    // The selector has to be found among the popups; each other screen must have become the
    // current view.
    const bool shown = expected == ViewType::ARENA_SELECTOR
                           ? menus->getPopup(expected) != nullptr
                           : menus->getCurrentViewType() == expected;
    // A screen that did not open ends the run before anything is written, so no picture of the
    // wrong view is left behind.
    if (!shown)
        return finished(1, "", "the " + o.screen + " screen did not open\n");
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    const auto base = std::filesystem::path(o.out) / ("arena-" + o.screen);
    std::ofstream(base.string() + ".txt") << engine::TreeDump::dump(engine) << summary(o.screen);
    const auto& events = engine::Recorder::current().events();
    // Starts at the remembered count, which skips the main menu's own sounds and templates. The
    // three sound events share one prefix, and events with other names than those tested are
    // dropped.
    for (std::size_t i = seen; i < events.size(); ++i) {
        const auto& e = events[i];
        if (e.name == "sfx" || e.name == "music" || e.name == "loop sfx")
            result.out += "sound: " + e.payload + "\n";
        else if (e.name == "template")
            result.out += "open: " + e.payload + "\n";
        else if (e.name == "event")
            result.out += "event: " + e.payload + "\n";
    }
    result.out += summary(o.screen);
    const std::string error = render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
    // The sounds, events and state collected so far are still returned when the picture cannot be
    // made.
    if (!error.empty())
        return finished(1, result.out, base.string() + ".png: " + error + "\n");
    return finished(0, result.out + base.string() + ".png\n", "");
}

}  // namespace

std::optional<UiToolResult> runArenaCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "arena")
        return std::nullopt;
    ArenaOptions o;
    CLI::App app("Shows the arena selector, the solo screens, the versus lobby or the seeking screen.",
                 "quillmoor-ui arena");
    // runArena treats any word it does not test for as seeking, so a screen added to this list
    // needs its own branch there.
    app.add_option("screen", o.screen, "selector, activate, solo, versus or seeking")
        ->required()
        ->check(CLI::IsMember({"selector", "activate", "solo", "versus", "seeking"}));
    app.add_option("--status", o.status, "a status as the server sends it (FILE)");
    app.add_option("--out", o.out, "the folder written into (DIR)")->required();
    // Zero is a valid starting point and does start the count; only leaving the option out keeps
    // the -1.
    app.add_option("--points-before", o.pointsBefore,
                   "versus: the lobby counts its champion's rank points from P (P)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--points-after", o.pointsAfter,
                   "versus: the champion's rank points now (Q, default 0)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--bonus", o.bonus, "versus: the win-streak bonus of that change (N)")
        ->check(CLI::NonNegativeNumber);
    // The parser gets the arguments without the leading command word.
    if (auto done =
            platform::parseCommandLine(app, std::vector<std::string>(args.begin() + 1, args.end())))
        return finished(done->code, done->out, done->err);
    // Done before each run and not after it, as one process may call the command several times;
    // the test does so for four screens.
    ModeManagers::unload();
    return runArena(o);
}

}  // namespace qm::tools
