// The console's words with sub-words of their own: "ws" (the connection), "tutorial" / "ftue"
// (checkpoint jumps, hints, tutorial battles) and "train".
#include <string>

#include "battle/flow/battle_info.h"
#include "battle/flow/messages/game_message.h"
#include "battle/view/session/start_battle.h"
#include "collection/model/decks_manager.h"
#include "core/content/campaign.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "devtools/console/command_line.h"
#include "devtools/console/console_log.h"
#include "devtools/console/console_services.h"
#include "modes/campaign/campaign_manager.h"
#include "net/game_message_service.h"
#include "net/game_session.h"
#include "net/ping_service.h"
#include "net/play_game_service.h"
#include "net/tutorial_service.h"
#include "net/ws_connector.h"
#include "net/ws_controller.h"
#include "tutorial/tutorial_events_handler.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"

namespace qm {
namespace {

// Carries out the console words that branch on a second word, and reports back whether the window
// stays open. Connection words act on the current game session or flip static switches, and text
// that matches no sub-word is sent as a raw message. Tutorial words jump to a checkpoint, show a
// hint or start a scripted battle. Training looks up a record, stores a battle in the session and
// passes it to the shared battle start, which may still refuse it. In general a malformed number
// keeps the window open for another try, while other outcomes close it.
constexpr std::string_view kPrefix = "CommandLine";

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

// Asks whether a session exists before touching the instance. Null means either no session or a
// session without a connector, so callers test the result.
WSConnector* connector() {
    return GameSession::Exists() ? GameSession::Instance()->ws() : nullptr;
}

// Expects 1 to 11, which tutorialCommand checks before the cast to CheckPoints. The campaign
// progress is adjusted first, then the screen is prepared, and the checkpoint itself starts last.
void jumpToCheckpoint(int c) {
    CampaignManager::fixCampaignProgressionForCheckpoint(c);
    TutorialManager& manager = TutorialManager::obtain();
    manager.hide();
    const auto checkpoint = static_cast<CheckPoints>(c);
    // Only 1 to 7 are written to the user data; 8 to 11 start the checkpoint without changing the
    // stored one.
    if (c <= 7)
        TutorialManager::setUserDataCheckPoints(checkpoint);
    ConsoleServices& services = ConsoleServices::current();
    // The checkpoint decides which screen has to be up: 1, 2, 5 and 6 the main screen in tutorial
    // mode, 3 and 4 the pack market, 7 the main screen with the first campaign selected. From 8 on
    // there is no navigation.
    if (c == 1 || c == 2 || c == 5 || c == 6) {
        if (const auto campaign = CampaignManager::getTutorialCampaign())
            campaign->clearCurrentSelectedMission();
        TutorialLoader::goToMainAndActivateTutorialMode();
    } else if (c == 3 || c == 4) {
        services.goToMainAndRemoveAll(true);
        services.goToDialog(ViewType::MARKET_PACK);
    } else if (c == 7) {
        TutorialServices::current().selectFirstCampaign();
        services.goToMainAndRemoveAll(false);
    }
    // Comes after the navigation, so the checkpoint starts once the screen change has been
    // requested.
    manager.startCheckpoint(checkpoint);
}

// The scripted battle n of the tutorial campaign: its n-th mission, at the checkpoint that
// plays it.
bool startTutorialBattle(const std::string& word) {
    const auto n = CommandLine::parseWholeNumber(word);
    if (!n) {
        ConsoleLog::error("tutorial battle command error: '" + word + "' is not a whole number");
        return true;
    }
    // Indexed by n - 1, so its length must agree with the upper limit of 4 tested below.
    static constexpr CheckPoints kCheckpoints[] = {CheckPoints::Start, CheckPoints::SecondBattle,
                                                   CheckPoints::ThirdBattle,
                                                   CheckPoints::FourthBattle};
    const auto campaign = CampaignManager::getTutorialCampaign();
    // The test for n < 1 is needed by itself: 0 would pass the size comparison and then index -1.
    // The limit of 4 guards the checkpoint table, the size comparison the campaign's missions.
    if (!campaign || *n < 1 || *n > 4 || static_cast<std::size_t>(*n) > campaign->missions.size()) {
        ConsoleLog::error("tutorial battle command error: no tutorial battle " + word);
        return true;
    }
    // For "tutorial battle 2" this pairs CheckPoints::SecondBattle with missions[1].
    const auto info = BattleInfo::createTutorialBattleInfo(
        static_cast<int>(kCheckpoints[*n - 1]), campaign, campaign->missions[*n - 1]);
    DataStore::session().UpdateOrAddData(info);
    StartBattle::startBattle(info);
    return false;
}

bool hintCommand(const CommandLine::Words& words) {
    // Words 0 and 1 are the command and "hints", so the action is the third word. These complaints
    // appear at debug level only.
    if (words.size() < 3)
        ConsoleLog::debug(kPrefix, "Not enough parameters!");
    else if (words[2] == "reset")
        TutorialService::resetHints();
    else
        ConsoleLog::debug(kPrefix, "hint command '" + words[2] + "' not recognized");
    return false;
}

}  // namespace

// Takes the line both whole and split: the words choose the branch, while a direct message needs
// the original spacing of the line. The window closes in every case, and "ws" alone does nothing.
bool CommandLine::webSocketCommand(const std::string& command, const Words& words) {
    if (words.size() < 2)
        return false;
    const std::string& sub = words[1];
    if (sub == "ping") {
        // A third word other than "enable" or "disable" is ignored; it does not fall back to
        // sending a ping.
        if (words.size() == 2)
            PingService::sendPingResult();
        else if (words[2] == "enable")
            PingService::answerPings = true;
        else if (words[2] == "disable")
            PingService::answerPings = false;
    } else if (sub == "sn" || sub == "sequencenumber") {
        // Without a third word the switch flips. With one it is set: "enabled" or "1" turns it on,
        // anything else turns it off.
        GameMessage::sendSequenceNumber = words.size() == 2
                                              ? !GameMessage::sendSequenceNumber
                                              : words[2] == "enabled" || words[2] == "1";
        ConsoleLog::debug(kPrefix, std::string("GameMessage.sendSequenceNumber is now ") +
                                       trueFalse(GameMessage::sendSequenceNumber));
    } else if (sub == "disconnect" || sub == "dc") {
        if (WSConnector* ws = connector())
            ws->close();
    } else if (sub == "seek") {
        DataStore::session().UpdateOrAddData(BattleInfo::createSeekGameBattleInfo(""));
        ConsoleServices::current().goToDialog(ViewType::SELECT_DECK);
    } else if (sub == "poll" || sub == "pollgm" || sub == "pollgamemessages") {
        GameMessageService::pollGameMessages();
    } else if (sub == "ignore") {
        // Exactly three words name a type and switch ignoring on. Any other count drops the type
        // and flips the switch, so "ws ignore x" followed by "ws ignore" ends with ignoring off
        // and no type.
        if (words.size() == 3) {
            ignoreWebSocketMessageType = words[2];
            ignoreWebSocketMessages = true;
        } else {
            ignoreWebSocketMessageType.reset();
            ignoreWebSocketMessages = !ignoreWebSocketMessages;
        }
        ConsoleLog::debug(kPrefix, std::string("Ignore WebSocket messages = ") +
                                       trueFalse(ignoreWebSocketMessages) + ", type = " +
                                       ignoreWebSocketMessageType.value_or(""));
    } else if (sub == "status") {
        // Each part is tested separately, since a session can exist without a connector or
        // controller.
        if (GameSession::Exists()) {
            GameSession* session = GameSession::Instance();
            session->loginManager().logStatus();
            if (session->ws())
                session->ws()->logStatus();
            if (session->wsController())
                session->wsController()->logStatus();
        }
    } else if (WSConnector* ws = connector()) {
        // The line as lower-cased, from its fourth character on: "ws " typed with one blank.
        ws->debugSendDirect(command.size() > 3 ? command.substr(3) : std::string());
    }
    return false;
}

bool CommandLine::tutorialCommand(const Words& words) {
    if (words.size() < 2) {
        ConsoleLog::debug(kPrefix, "Not enough parameters!");
        return false;
    }
    const std::string& sub = words[1];
    // The comparison with to_string accepts only the plain spelling: "+3" parses as 3 but does not
    // equal "3", so it falls through to the unrecognized answer, as does 12.
    if (const auto c = parseWholeNumber(sub); c && *c >= 1 && *c <= 11 && std::to_string(*c) == sub) {
        jumpToCheckpoint(*c);
        return false;
    }
    if (sub == "hints" || sub == "hint")
        return hintCommand(words);
    if (sub == "battle") {
        if (words.size() < 3) {
            ConsoleLog::debug(kPrefix, "Not enough parameters!");
            return false;
        }
        return startTutorialBattle(words[2]);
    }
    if (sub == "quest" || sub == "arena" || sub == "collection" || sub == "market" ||
        sub == "campaign") {
        // The session may hold no tutorial progress; the hint is requested either way.
        if (const auto progression = DataStore::session().GetData<UserTutorialProgression>())
            progression->resetHints();
        TutorialEventsHandler::showHint(sub);
        return false;
    }
    ConsoleLog::debug(kPrefix, "Command '" + sub + "' not recognized");
    return false;
}

bool CommandLine::train(const std::string& trainIdString) {
    const auto id = parseWholeNumber(trainIdString);
    if (!id) {
        ConsoleLog::error("train command error:  '" + trainIdString + "' is not a whole number");
        return true;
    }
    std::shared_ptr<Train> found;
    // The list and single records may be null. The first record with the id wins, and the shared
    // pointer keeps it alive after the list is gone.
    if (const auto trains = JsonTools::getList<Train>(false))
        for (const auto& train : *trains)
            if (train && train->trainId == *id) {
                found = train;
                break;
            }
    if (!found) {
        // An unknown id closes the window, unlike text that is no number.
        ConsoleLog::log("train command error:  train id doesn't exist.");
        return false;
    }
    const auto info = BattleInfo::createTrainBattleInfo(found);
    // Stored before goToBattle, so the record stays in the session even when the battle is
    // refused.
    DataStore::session().UpdateOrAddData(info);
    goToBattle(info);
    return false;
}

void CommandLine::goToBattle(std::shared_ptr<BattleInfo> battleInfo) {
    if (!battleInfo)
        return;
    if (!ConsoleServices::current().hasMenuManager()) {
        ConsoleLog::error(
            "Can't go to battle because MenuManager.Instance is null. Are you on the right scene "
            "(MainMenu)?");
        return;
    }
    // A battle that brings its own deck keeps it and its champion. Otherwise both come from the
    // current selection, and without an inventory they stay as they are.
    if (!battleInfo->deck)
        if (const auto inventory = DataStore::session().GetData<UserInventory>()) {
            battleInfo->userChampion = inventory->getSelectedChampionOrDefender();
            battleInfo->deck = DecksManager::getSelectedDeck();
        }
    // The play request has forms for solo, campaign and tutorial battles only; a training battle
    // would go out with its campaign fields missing.
    if (!battleInfo->isSolo() && !battleInfo->campaign) {
        ConsoleLog::error("no play request for a training battle");
        return;
    }
    // The battle opens only when the answer arrives, through onStartBattleSuccess.
    PlayGameService::sendPlayMessage(*battleInfo, onStartBattleSuccess);
}

// Has the shape the play request expects of its callback; the response text is not needed here.
void CommandLine::onStartBattleSuccess(std::shared_ptr<GameInstance> gameInstance,
                                       const std::string&) {
    StartBattle::goToBattle(std::move(gameInstance));
}

}  // namespace qm
