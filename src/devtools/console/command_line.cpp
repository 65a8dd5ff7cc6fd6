/*
 * Turns a typed console line into an action. executeCommand lowers the line, splits it at blanks
 * and looks up the first word in a table built on first use. The action gets the line as typed,
 * the lowered line and the words, and its answer decides whether the console window stays open.
 * Some actions flip static switches, others open views or call into managers, and those that read
 * a running battle give up when there is no battle screen. The keyboard shortcuts at the end reach
 * some of the same functions without going through the table.
 */
#include "devtools/console/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <random>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/commands/run_start_for_user_command.h"
#include "battle/flow/playable_action.h"
#include "battle/opponent/ai_config.h"
#include "battle/rules/state/game_instance.h"
#include "battle/view/battle_screen.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "core/content/battle_config.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/services/user_prefs.h"
#include "core/text/text_manager.h"
#include "devtools/autotest/auto_test_controller.h"
#include "devtools/autotest/open_packs_test_component.h"
#include "devtools/autotest/test_solo_controller.h"
#include "devtools/console/console_log.h"
#include "devtools/console/console_services.h"
#include "devtools/harness/test_views.h"
#include "devtools/tools/test_cards_ui.h"
#include "devtools/tools/test_rewards_controller.h"
#include "devtools/overlays/stats_controller.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "market/champions_manager.h"
#include "modes/social/recruit_friend_manager.h"
#include "modes/solo/solo_manager.h"
#include "net/error_manager.h"
#include "net/friends_service.h"
#include "net/game_session.h"
#include "net/requests/data_requests.h"
#include "net/ws_controller.h"
#include "progression/quest_manager.h"
#include "shell/audio_manager.h"
#include "shell/menu_manager.h"
#include "shell/startup/init_game.h"
#include "shell/startup/videos_manager.h"
#include "tutorial/tutorial_manager.h"

namespace qm {
namespace {

constexpr std::string_view kPrefix = "CommandLine";
// The blank at the end counts towards the length that configCommand cuts off the typed line.
constexpr std::string_view kConfigWord = "config ";

std::string lowerCase(std::string_view text) {
    return CommandLine::lowerCase(text);
}

// Only the space character is cut; tabs stay. The result points into the caller's text and must
// not outlive it.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

const char* onOff(bool value) {
    return value ? "on" : "off";
}

// Each word's action; true keeps the device console's window open.
using Action = std::function<bool(const std::string& original, const std::string& lowered,
                                  const CommandLine::Words& words)>;

// Picks the battle configuration by name and keeps its id in CommandLine::configId; an empty id
// stands for the default configuration. Only the bare word keeps the window open, so that the hint
// can be read.
bool configCommand(const std::string& original, const CommandLine::Words& words) {
    if (words.size() < 2) {
        ConsoleLog::log(
            "Please specify the name of the configuration or type 'config clear' to disable the "
            "special configuration");
        return true;
    }
    // The words are already lowered, so 'config CLEAR' works too. A configuration named "clear" or
    // "list" cannot be picked, as these two words are tested first.
    if (words[1] == "clear") {
        ConsoleLog::log(
            "Configuration cleared. Battles will use the default battle configuration");
        CommandLine::configId.reset();
        return false;
    }
    // Loaded once for both the 'list' branch and the message about an unknown name; it may be
    // null, so both test it.
    const auto configs = JsonTools::getList<BattleConfig>();
    if (words[1] == "list") {
        if (configs)
            for (const auto& config : *configs)
                ConsoleLog::debug(kPrefix,
                                  "Config '" + config->name + "': '" + config->description + "'");
        return false;
    }
    // The name as typed: case kept, only the word and its blank cut.
    const std::string name =
        original.size() > kConfigWord.size() ? original.substr(kConfigWord.size()) : std::string();
    // For 'config My Setup' the name looked up is "My Setup", whereas words[1] would hold just
    // "my".
    const auto found = JsonTools::getByName<BattleConfig>(name);
    if (found) {
        ConsoleLog::log("Enabling BattleConfig with name '" + found->name + "' id '" +
                        found->idString + "'");
        CommandLine::configId = found->idString;
        return false;
    }
    // An unknown name also drops the configuration chosen before, so a typing error leads back to
    // the default one. The names are joined as "A", "B" for the message.
    std::string names;
    if (configs)
        for (const auto& config : *configs)
            names += (names.empty() ? "\"" : ", \"") + config->name + "\"";
    ConsoleLog::log("BattleConfig with name '" + name +
                    "' not found. Configuration cleared. Valid configurations are: [" + names +
                    "]");
    CommandLine::configId.reset();
    return false;
}

bool clearCommand(const CommandLine::Words& words) {
    // Exactly one argument is accepted: 'clear' alone and 'clear prefs now' both get the hint and
    // delete nothing.
    if (words.size() != 2) {
        ConsoleLog::log(
            "To clear player preferences please type 'clear prefs' or 'clear preferences'");
        return true;
    }
    // Another second word deletes nothing and closes the window without a message.
    if (words[1] != "prefs" && words[1] != "preferences")
        return false;
    ConsoleLog::log("Player preferences deleted. Please restart the game.");
    // Deletes every stored preference, not just those of the console; Save follows so that the
    // deletion is written out as well.
    UserPrefs::DeleteAll();
    UserPrefs::Save();
    return true;
}

// Stores a whole number under the auto sign-up key. Without an argument the stored value stays as
// it was; a bad number also leaves it alone but keeps the window open to show the error.
bool autoSignupCommand(const CommandLine::Words& words) {
    if (words.size() < 2)
        return false;
    const auto number = CommandLine::parseWholeNumber(words[1]);
    if (!number) {
        ConsoleLog::error("autosignup command error: '" + words[1] + "' is not a whole number");
        return true;
    }
    UserPrefs::SetInt(CommandLine::kAutoSignupKey, *number);
    return false;
}

void lockedCards() {
    std::string line = "locked cards:";
    // Collects the ids of the cards that the collection does not show, skipping null entries, and
    // writes them as a single log line.
    for (const auto& card : JsonCardsManager::getCards())
        if (card && !card->showOnCollection())
            line += ",\"" + card->idString + "\"";
    ConsoleLog::debug("", line);
}

void soloInfo() {
    // Without a progression the rating is printed as 0 and the list of champions stays empty.
    const auto progression = SoloManager::getSoloProgression();
    ConsoleLog::log("User rating:" + std::to_string(progression ? progression->rating : 0));
    ConsoleLog::log("Champions ratings:");
    if (!progression || !progression->opponents)
        return;
    for (const auto& opponent : *progression->opponents) {
        if (!opponent)
            continue;
        // A champion that cannot be found is still listed, with an empty name, so that its rating
        // is not lost.
        const auto champion = ChampionsManager::getChampion(opponent->idChampion);
        ConsoleLog::log("name:" + (champion ? champion->name : std::string()) +
                        " rating:" + std::to_string(opponent->rating));
    }
}

// Sends made-up texts through the normal error path so that its display can be looked at.
void errorDemo() {
    ErrorManager::onError(static_cast<ErrorCodes>(10005), "Error Description bla",
                          "Error Details bla bla bla", true);
}

// Only 'trigger start' does anything, and only in a running battle; each missing link from screen
// to controller to battle ends it quietly.
void triggerCommand(const CommandLine::Words& words) {
    BattleScreen* screen = BattleScreen::find();
    if (!screen || words.size() < 2 || words[1] != "start")
        return;
    BattleController* controller = screen->battleController;
    GameInstance* battle = controller ? controller->gameInstance.get() : nullptr;
    if (!battle)
        return;
    GameUser* ofTurn = battle->GetUserOfTurn();
    GameUser* other = ofTurn ? battle->GetEnemy(ofTurn) : nullptr;
    CommandList commands;
    // The user whose turn it is comes first, then the enemy. The order matters because the
    // commands are added to the list in this sequence; a missing user is left out.
    for (GameUser* user : {ofTurn, other})
        if (user)
            commands.push_back(std::make_shared<RunStartForUserCommand>(*controller, user));
    // The list must be handed over before the next call, which is the one that gets the handler
    // going with it.
    controller->serviceHandler.AddCommandWithoutIntermediateBattleActions(&commands, battle);
    controller->serviceHandler.HandleExecuteActionResponse(battle);
}

// Joins the items as "a", "b"; the comma is put before each item but the first, so an empty list
// gives an empty text and the caller prints [].
std::string quotedList(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "\"" : ", \"") + item + "\"";
    return out;
}

// Logs the running command, the waiting commands and the battle's actions, without changing any of
// them.
void printEngineState(const BattleController& controller) {
    if (Command* current = controller.serviceHandler.currentCommand())
        ConsoleLog::debug(kPrefix, "Current command =  " + current->ToString());
    else
        ConsoleLog::debug(kPrefix, "No battle command being executed");
    std::vector<std::string> queue;
    // A null entry is printed as "null" and not skipped, so the place of each command in the
    // output matches its place in the queue.
    for (const auto& command : controller.serviceHandler.queue())
        queue.push_back(command ? command->ToString() : std::string("null"));
    ConsoleLog::debug(kPrefix, "Command queue =  [" + quotedList(queue) + "]");
    std::vector<std::string> actions;
    // The controller may have no battle yet; the list of actions is then printed as empty.
    if (controller.gameInstance)
        for (const auto& action : controller.gameInstance->actions)
            actions.push_back(action ? describeAction(action.get()) : std::string("null"));
    ConsoleLog::debug(kPrefix, "actions list =  [" + quotedList(actions) + "]");
}

// Reads the side from the second word and the card's name from all the words after it. Any side
// other than "player" counts as the opposing one.
bool addCardBattleCommand(const CommandLine::Words& words) {
    if (words.size() < 2) {
        ConsoleLog::log("Needs name of card");
        return false;
    }
    try {
        const bool player = words[1] == "player";
        // The name was split at blanks and is put together again: 'addcardbattle player fire bolt'
        // gives "fire bolt".
        std::string name;
        for (std::size_t i = 2; i < words.size(); ++i)
            name += (i > 2 ? " " : "") + words[i];
        const Card* found = nullptr;
        // Both names are lowered before they are compared, as the typed one has lost its case. The
        // first match wins; with no match the pointer stays null and is passed on like that.
        for (const auto& card : JsonCardsManager::getCards())
            if (card && lowerCase(card->name) == lowerCase(name)) {
                found = card.get();
                break;
            }
        CommandLine::addCardToToBattlePile(found, player);
    } catch (const std::exception&) {
        // A card lookup that fails is ignored, as the word has always done.
    }
    return false;
}

void openView(ViewType view) {
    ConsoleServices::current().goToDialog(view);
}

void safeAreaCommand() {
    openView(ViewType::TEST_SAFE_AREA);
    const engine::Rect area = engine::Screen::safeArea();
    char line[128];
    // snprintf cuts the text off at the size of the buffer, so very large values cannot write past
    // it.
    std::snprintf(line, sizeof line, "Safe area pos:(%.1f, %.1f), wide %g", area.x, area.y,
                  static_cast<double>(area.width));
    ConsoleLog::log(line);
}

// Gives the table from command word to action. Keys must be in lower case and free of blanks,
// since they are compared with the first word of a lowered and split line.
const std::map<std::string, Action, std::less<>>& actions() {
    using Words = CommandLine::Words;
    // Built once, on the first call, and kept until the program ends, so the reference handed out
    // stays valid.
    static const std::map<std::string, Action, std::less<>> table = [] {
        std::map<std::string, Action, std::less<>> t;
        // Registers the same function under each of the names and answers false, so these words
        // always close the window when they finish without an exception.
        const auto simple = [&t](std::initializer_list<const char*> names,
                                 std::function<void(const Words&)> fn) {
            // The function is copied into each entry, because the helper and its parameter are
            // gone once the table is built.
            for (const char* name : names)
                t[name] = [fn](const std::string&, const std::string&, const Words& w) {
                    fn(w);
                    return false;
                };
        };
        // Despite its name this helper does not force the window to stay open; the function's own
        // answer decides, true for open and false for closed.
        const auto keepOpen = [&t](std::initializer_list<const char*> names,
                                   std::function<bool(const Words&)> fn) {
            for (const char* name : names)
                t[name] = [fn](const std::string&, const std::string&, const Words& w) {
                    return fn(w);
                };
        };
        // Settings and diagnostics.
        keepOpen({"help"}, [](const Words&) {
            for (const auto& line : CommandLine::usageText())
                ConsoleLog::log(line);
            return true;
        });
        t["config"] = [](const std::string& original, const std::string&, const Words& w) {
            // Registered directly, as the helpers pass on only the lowered words and this command
            // needs the name as it was typed.
            return configCommand(original, w);
        };
        simple({"reversedecks"}, [](const Words&) {
            // A switch and not a setting: giving the word a second time turns it back.
            CommandLine::reverseDecks = !CommandLine::reverseDecks;
            ConsoleLog::log(CommandLine::reverseDecks ? "Campaign decks will be reversed!"
                                                      : "Campaign decks are back to normal!");
        });
        simple({"spellinfo"}, [](const Words&) {
            CommandLine::spellInfo = !CommandLine::spellInfo;
            ConsoleLog::log(std::string("Spell info ") + onOff(CommandLine::spellInfo));
        });
        simple({"autocomplete"}, [](const Words&) {
            CommandLine::autocomplete = !CommandLine::autocomplete;
            ConsoleLog::log(std::string("Autocomplete ") + onOff(CommandLine::autocomplete));
        });
        simple({"debugtexts"}, [](const Words&) { TextManager::switchDebugTexts(); });
        simple({"debugfriends"},
               [](const Words&) { FriendsService::debugEnable = !FriendsService::debugEnable; });
        // Time runs at a tenth of its speed. Repeating the word does not undo this; pressing
        // Ctrl+Q twice brings the speed to 1.
        simple({"slow"}, [](const Words&) { engine::Time::setTimeScale(0.1); });
        simple({"stats"}, [](const Words&) {
            // The instance may be absent, in which case the word has no effect.
            if (StatsController* stats = StatsController::instance.get()) {
                stats->switchFPS();
                stats->switchMem();
            }
        });
        keepOpen({"clear"}, clearCommand);
        keepOpen({"autosignup"}, autoSignupCommand);
        simple({"lockedcards"}, [](const Words&) { lockedCards(); });
        simple({"soloinfo"}, [](const Words&) { soloInfo(); });
        simple({"errordemo"}, [](const Words&) { errorDemo(); });
        simple({"errordemo2"}, [](const Words&) { Logger::error("test error", "test error"); });
        simple({"checknotusedsounds"}, [](const Words&) {
            if (AudioManager* audio = AudioManager::instance())
                audio->checkNotUsedBattleSounds();
        });
        simple({"checkmissingsounds"}, [](const Words&) {
            if (AudioManager* audio = AudioManager::instance())
                audio->checkMissingBattleSounds();
        });
        // Battle: the cheats themselves run through the battle's cheat move.
        simple({"win", "lose", "health", "mana", "blood", "draw", "discard", "kill"},
               [](const Words&) {});
        simple({"trigger"}, triggerCommand);
        keepOpen({"info"}, CommandLine::infoCommand);
        keepOpen({"addcardbattle"}, addCardBattleCommand);
        keepOpen({"train"}, [](const Words& w) {
            // Checked here because w[1] is read below; the missing argument is reported with the
            // window left open.
            if (w.size() < 2) {
                ConsoleLog::log(
                    "train command error:  need at least 1 argument, for more help, enter 'help'");
                return true;
            }
            return CommandLine::train(w[1]);
        });
        // Connection, account and data.
        t["ws"] = [](const std::string&, const std::string& lowered, const Words& w) {
            return CommandLine::webSocketCommand(lowered, w);
        };
        simple({"restartconnection"}, [](const Words&) {
            // Both the session and its connection controller can be missing, for instance before a
            // connection is set up, and are tested in this order.
            if (GameSession::Exists() && GameSession::Instance()->wsController())
                GameSession::Instance()->wsController()->resetReconnections();
        });
        simple({"closeconnection"}, [](const Words&) {
            if (GameSession::Exists() && GameSession::Instance()->wsController())
                GameSession::Instance()->wsController()->stopConecting();
        });
        simple({"signout"}, [](const Words&) {
            if (GameSession::Exists())
                GameSession::Instance()->loginManager().signOut();
        });
        simple({"reload"}, [](const Words&) { CommandLine::reload(); });
        simple({"refresh"}, CommandLine::refresh);
        simple({"questrefresh"}, [](const Words&) { QuestManager::refreshQuest(nullptr); });
        simple({"addfriendrecruitreward"},
               [](const Words&) { RecruitFriendManager::addAmountRecruitedReward(); });
        simple({"removefriendrecruitreward"},
               [](const Words&) { RecruitFriendManager::removeAmountRecruitedReward(); });
        // Tutorial.
        keepOpen({"tutorial", "ftue"}, CommandLine::tutorialCommand);
        simple({"skip"}, [](const Words&) {
            if (TutorialManager::instance)
                TutorialManager::skip();
        });
        // Computer opponent.
        simple({"ai.log", "ailog"},
               [](const Words& w) { ConsoleLog::log(AIConfig::toggleLogging(w.size() > 1)); });
        simple({"aiload"}, [](const Words&) {
            // A failed load answers false, and the text it leaves here goes to the error log;
            // success is silent.
            std::string error;
            if (!AIConfig::load(&error))
                ConsoleLog::error(error);
        });
        simple({"aisave"}, [](const Words&) {
            std::string error;
            if (!AIConfig::save(&error))
                ConsoleLog::error(error);
        });
        simple({"aistats"},
               [](const Words&) { ConsoleLog::log("'aistats' not compiled in. Define STATS"); });
        // Test views.
        keepOpen({"showdialog"}, [](const Words& w) {
            if (w.size() < 2) {
                ConsoleLog::log("Needs name of view");
                return false;
            }
            // A name with a dot is not looked up at all, and an unknown name shows nothing;
            // neither case is reported. The name arrives in lower case.
            if (w[1].find('.') == std::string::npos)
                if (const auto type = viewTypeFromName(w[1]))
                    TestViews::showDialog(*type);
            return false;
        });
        simple({"showdialogs"}, [](const Words&) { TestViews::startShowAllDialogs(); });
        simple({"namesdialogs"}, [](const Words&) {
            for (const auto& name : TestViews::getListNamesDialogs())
                ConsoleLog::log(name);
        });
        simple({"nextdialog"}, [](const Words&) { TestViews::showNextDialog(); });
        // The answer is turned round: when playCommand says true the window closes, and when it
        // says false it stays open.
        keepOpen({"play"}, [](const Words& w) { return !AutoTestController::playCommand(w); });
        simple({"showrewards"}, [](const Words&) { TestRewardsController::showRewards(); });
        simple({"cardlongesttext"},
               [](const Words&) { TestCardsUI::printLongestTextsAllLanguages(); });
        // Both words share one function, which can tell them apart by the first word it is given.
        simple({"open", "buy"}, OpenPacksTest::runOpenBuy);
        simple({"testsolowin"}, [](const Words&) { TestSoloController::playAnimWin(); });
        simple({"testsololose"}, [](const Words&) { TestSoloController::playAnimLose(); });
        simple({"testsolofinish"}, [](const Words&) { TestSoloController::playAnimFinish(); });
        simple({"testsolofinishlose"},
               [](const Words&) { TestSoloController::playAnimFinishLost(); });
        simple({"showtext"}, [](const Words&) { openView(ViewType::TEST_TEXT); });
        simple({"testbks"}, [](const Words&) { openView(ViewType::TEST_BACKGROUNDS); });
        simple({"testarea"}, [](const Words&) { safeAreaCommand(); });
        simple({"gametip", "gametips"}, [](const Words&) { openView(ViewType::GAME_TIPS_TESTER); });
        simple({"ascensioninfo"}, [](const Words&) { openView(ViewType::ASCENSION_INFO); });
        simple({"purchasedchampion"}, [](const Words&) { openView(ViewType::PURCHASED_CHAMPION); });
        simple({"questprogress"}, [](const Words&) { openView(ViewType::QUEST_PROGRESS); });
        simple({"questcomplete"}, [](const Words&) { openView(ViewType::QUEST_COMPLETE); });
        simple({"playintrovideo"}, [](const Words&) {
            // Music is stopped before the video is started, so the two do not sound together.
            if (AudioManager* audio = AudioManager::instance())
                audio->stopMusic();
            if (VideosManager* videos = VideosManager::Instance())
                videos->playIntroVideo();
        });
        simple({"gamelogbutton"}, [](const Words&) {
            if (auto* painter = engine::Engine::current().findObjectOfType<SideLogButtonPainter>())
                painter->paint();
        });
        simple({"comparecard", "popup", "exception", "purchase", "exportcards",
                "savelog"},
               [](const Words&) {});
        simple({"exportcard"}, [](const Words& w) {
            // The only effect is the hint for a missing name; with a name the word is accepted and
            // nothing more happens.
            if (w.size() < 2)
                ConsoleLog::log("Needs name of card");
        });
        return t;
    }();
    return table;
}

}  // namespace

// Cuts the line at each single space after trimming its ends. The result holds at least one word,
// which lets callers use front() freely.
CommandLine::Words CommandLine::split(std::string_view line) {
    Words words;
    const std::string_view trimmed = trimBlanks(line);
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = trimmed.find(' ', start);
        // Two blanks in a row give an empty word between them: "a  b" becomes "a", "", "b". At the
        // last word blank is npos, and substr cuts the too large length down to the end of the
        // text.
        words.emplace_back(trimmed.substr(start, blank - start));
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    return words;
}

// Runs one line and closes the window if the action agrees. An unknown word is logged and leaves
// the window open.
void CommandLine::executeCommand(const std::string& command, MenuController*) {
    const std::string lowered = lowerCase(command);
    ConsoleLog::log("execute command: " + lowered);
    const Words words = split(lowered);
    const auto& table = actions();
    // A blank line is split into one empty word, which is not in the table and so ends as not
    // found.
    const auto it = table.find(words.front());
    if (it == table.end()) {
        ConsoleLog::log("Command not found : " + words.front());
        return;
    }
    // Stays true if the action throws, so that the error logged below can still be read in the
    // open window.
    bool keepOpen = true;
    try {
        keepOpen = it->second(command, lowered, words);
    } catch (const std::exception& e) {
        ConsoleLog::error("Exception processing command '" + lowered + "': " + e.what());
    } catch (...) {
        ConsoleLog::error("Exception processing command '" + lowered + "'");
    }
    // The hook may be empty, for instance where no console window is in use, so it is tested
    // before the call.
    if (!keepOpen && ConsoleServices::current().closeWindow)
        ConsoleServices::current().closeWindow();
}

bool CommandLine::autotesting() {
    return AutoTestController::autotesting();
}

// Logs the state of the running battle for 'info battle'. It answers false on each path, so the
// window closes even after a message about wrong use.
bool CommandLine::infoCommand(const Words& words) {
    if (words.size() < 2) {
        ConsoleLog::debug(kPrefix, "Please select what info to obtain. Options: 'info battle'");
        return false;
    }
    if (words[1] != "battle") {
        ConsoleLog::debug(kPrefix, "Invalid info type " + words[1]);
        return false;
    }
    BattleScreen* screen = BattleScreen::find();
    if (!screen) {
        ConsoleLog::log("'info battle' command failed because not in battle");
        return false;
    }
    // A screen can exist before its controller does; nothing is printed then.
    if (screen->battleController)
        printEngineState(*screen->battleController);
    return false;
}

// Only the glory path can be refreshed, by either of its two words; a missing or different
// argument is ignored without a message.
void CommandLine::refresh(const Words& words) {
    if (words.size() < 2 || (words[1] != "glory" && words[1] != "glorypath"))
        return;
    RefreshDataService::refreshData(RefreshDataDTO::refreshGloryPath(),
                                    [] { ConsoleLog::debug(kPrefix, "Data refreshed!"); });
}

// Restarts the game and asks it to come back to the view and popup that are open now. Without a
// menu manager it starts at the main view with no popup.
void CommandLine::reload() {
    ViewType view = ViewType::MAIN;
    ViewType popup = ViewType::NULL_VIEW;
    if (MenuManager* menus = MenuManager::Instance()) {
        // Both types are read before the history is cleared, so that clearing cannot change the
        // answer.
        view = menus->getCurrentViewType();
        popup = menus->getTopPopupType();
        menus->clearViewsHistory();
    }
    // A battle is not reopened: from the battle view the restart leads to the main view, while the
    // popup is kept as it was read. Both values must be set before resetGame, or the restart would
    // not find them.
    InitViewLoader::startView = view == ViewType::BATTLE ? ViewType::MAIN : view;
    InitViewLoader::startPopup = popup;
    ConsoleServices::current().resetGame();
}

void CommandLine::addCardToToBattlePile(const Card*, bool) {
    if (!BattleScreen::find())
        ConsoleLog::log("Battle command failed because not in battle");
}

void CommandLine::checkForCheatPressedKeys() {
    using engine::Input;
    using engine::KeyCode;
    // Every shortcut needs the left Ctrl key held; the right one does not count.
    if (!Input::getKey(KeyCode::LeftControl))
        return;
    if (Input::getKeyDown(KeyCode::Q)) {
        // Toggles a pause. Any speed other than 0 becomes 0, and 0 becomes 1, so a speed of 0.1
        // set by 'slow' is not restored: it goes from 0.1 to 0 and then to 1.
        engine::Time::setTimeScale(engine::Time::timeScale() == 0 ? 1.0 : 0.0);
        return;
    }
    // The pause above works in a battle too; the shortcuts below would leave or cover the battle
    // view and are off while one is shown.
    if (BattleScreen::find())
        return;
    // The keys form one chain, so at most one of them acts per call, the earliest in this order if
    // several go down together.
    if (Input::getKeyDown(KeyCode::R))
        reload();
    else if (Input::getKeyDown(KeyCode::D))
        TestViews::showNextDialog();
    else if (Input::getKeyDown(KeyCode::W))
        TestViews::showDialogAgain();
    else if (Input::getKeyDown(KeyCode::A))
        TestViews::showPreviousDialog();
    else if (Input::getKeyDown(KeyCode::T))
        executeCommand("skip");
}

std::string CommandLine::ToUpperFirstLetter(std::string_view text) {
    if (text.empty())
        return {};
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127. The rest of the text is left as it is.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Joins the words after the command, each with a capital: {"x", "fire", "bolt"} gives "Fire Bolt".
// With the command alone the result is empty.
std::string CommandLine::getRestOfCommand(const Words& words) {
    std::string out;
    for (std::size_t i = 1; i < words.size(); ++i)
        out += ToUpperFirstLetter(words[i]) + " ";
    // Drops the blank left after the last word. The trimmed view points into the local text, so it
    // is copied into a new string before that text goes away.
    return std::string(trimBlanks(out));
}

std::string CommandLine::createString(int length) {
    static constexpr std::string_view kLetters = "abcdefghijkmnopqrstuvwxyz0123456789_-";
    // Seeded from the clock on each call, so the result is not meant to be repeated from one run
    // to the next.
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    // Both ends of the range are included, hence the size less one; otherwise the pick could be
    // one past the last character.
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string out;
    // A length of zero or less gives an empty string.
    for (int i = 0; i < length; ++i)
        out += kLetters[pick(random)];
    return out;
}

// Accepts a text only if all of it is one number that fits an int: "+12" gives 12 and "-5" gives
// -5, while "12a", "1.5" and an empty text give no value.
std::optional<int> CommandLine::parseWholeNumber(std::string_view text) {
    // from_chars does not accept a plus sign, so one is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer catches leftovers, as in "12a", where reading stops after the 2. The error
    // code catches text without digits and numbers too large for an int, such as 3000000000.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Works byte by byte, so the length never changes. The cast to unsigned char keeps tolower defined
// for bytes above 127.
std::string CommandLine::lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Puts the static switches back to off and the optional values to none, so that one test's
// commands do not carry over into the next. Stored preferences and the time scale are not touched
// here.
void CommandLine::resetForTests() {
    configId.reset();
    reverseDecks = spellInfo = autocomplete = ignoreWebSocketMessages = false;
    ignoreWebSocketMessageType.reset();
}

}  // namespace qm
