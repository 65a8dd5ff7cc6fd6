/*
 * Exchanges control messages with the game server and carries their effects into the current game
 * record and out as notifications. Outgoing messages are wrapped in one envelope whose reply and
 * error handlers are given along with the send. Pushes arrive by name, and "clientsInGameMessage"
 * is split further by the message inside its content. A battle start can come as its own push or
 * within a battle-state answer; both routes keep the random values first, then mark the start,
 * then move the timer. Two smaller services handle a cancelled battle and a lost game server.
 */
#include "net/game_server_messages_service.h"

#include <nlohmann/json.hpp>

#include "battle/flow/battle_state_notification.h"
#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "net/json_builder.h"
#include "net/node_connector.h"
#include "battle/flow/timer_reset_notification.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"
#include "platform/json_reader.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "GameServerMessagesService";

// A "content" member as an object: an object as it is, a text parsed; null otherwise.
nlohmann::json contentOf(const nlohmann::json& data) {
    if (!data.is_object())
        return nullptr;
    const auto it = data.find("content");
    if (it == data.end())
        return nullptr;
    // Text that does not parse comes back as a JSON string, not as null, so a caller can tell
    // unusable content from absent content. Other kinds, such as the number 5, are returned as
    // they are and left for the caller to refuse.
    if (it->is_string()) {
        auto parsed = platform::readJsonOrDiscarded(it->get<std::string>());
        return parsed.is_discarded() ? nlohmann::json(it->get<std::string>()) : parsed;
    }
    return *it;
}

// The random values of the battle's start that a start frame carries, kept on the record before
// the start is told of: the battle replays them from its first step. A second start keeps the
// first's.
void keepStartDraws(const nlohmann::json& frame) {
    const auto game = WSGame::current();
    // The started flag is what makes the first values stay, so this has to run before
    // onBattleStarted sets it; afterwards it would return here and the values would be lost.
    if (!game || game->started)
        return;
    try {
        game->startDraws = GameMessageResult::readRandomValues(frame);
    } catch (const GameMessageException& e) {
        // One unreadable list clears all three, so the battle never gets a mix of read and missing
        // values. The start itself still goes ahead.
        game->startDraws = {};
        Logger::error(kPrefix, "The battle's start values were not read: {0}", std::string(e.what()));
    }
}

}  // namespace

void GameServerMessagesService::init(NodeConnector& ws) {
    ws.setCallbackForMessage("clientsInGameMessage", std::make_shared<MessageHandler>(
                                                         &onMessageFromGameServerReceived, true));
    ws.setCallbackForMessage("battleStarted",
                             std::make_shared<MessageHandler>(&onBattleStartedReceived));
}

void GameServerMessagesService::sendMessageToGameServer(const JsonBuilder& contents) {
    WSController* controller = WSController::Instance();
    if (!controller)
        return;
    // The frame goes out with its own id, and the reply with that id leads to one of the two
    // handlers given here. A missing controller drops the message silently; whether a game is
    // running is left to the callers.
    JsonBuilder frame("gameServerMessage");
    frame.addField("content", contents);
    controller->sendMessage(frame, &onGameServerMessageResult, &onGameServerMessageError,
                            WSMessageLevel::USER);
}

void GameServerMessagesService::sendSimpleMessageToGameServer(std::string_view message) {
    sendMessageToGameServer(JsonBuilder(message));
}

void GameServerMessagesService::sendGameJoined() {
    sendSimpleMessageToGameServer("gameJoined");
}

void GameServerMessagesService::sendStartingCardsSelected(const std::string& selectedCardsArray) {
    JsonBuilder inner("startingCardsSelected");
    // The text becomes the array itself, not a quoted string: "c1", "c2" with their quotes turn
    // into ["c1", "c2"]. The caller must have quoted and escaped the ids.
    inner.addField("cardIds", "[" + selectedCardsArray + "]");
    sendMessageToGameServer(inner);
}

void GameServerMessagesService::sendStartingCardsSelected(const std::vector<std::string>& cardIds) {
    // Each id written by the JSON writer, joined as the text form joins them.
    std::string list = "[";
    // A size above 1 means that something follows the opening bracket, so the first id gets no
    // separator: "c1" and "c2" give ["c1", "c2"], and no ids give []. dump adds the quotes and
    // escapes.
    for (const std::string& id : cardIds)
        list += (list.size() > 1 ? ", " : "") + nlohmann::json(id).dump();
    JsonBuilder inner("startingCardsSelected");
    inner.addField("cardIds", std::string_view(list + "]"));
    sendMessageToGameServer(inner);
}

namespace {
bool gameRunning() {
    // Asks the record, not the controller. Once finished is set, the two messages below are
    // dropped without a log line, while gameJoined and getBattleState go out without this test.
    const auto game = WSGame::current();
    return game && !game->finished;
}
}  // namespace

void GameServerMessagesService::sendAttackFinished() {
    if (gameRunning())
        sendSimpleMessageToGameServer("attackFinished");
}

void GameServerMessagesService::sendSelectionAppeared() {
    if (gameRunning())
        sendSimpleMessageToGameServer("selectionAppeared");
}

void GameServerMessagesService::getBattleState() {
    sendSimpleMessageToGameServer("getBattleState");
}

void GameServerMessagesService::onBattleStarted() {
    const auto game = WSGame::current();
    if (!game)
        return;
    Logger::debug(kPrefix, "onBattleStarted. game.started = {0}", game->started);
    if (game->started)
        return;
    // Set before the post, so an observer that leads back here finds the battle started and no
    // second event follows.
    game->started = true;
    NotificationManager::post(NotificationManager::REMOTE_BATTLE_STARTED_EVENT);
}

void GameServerMessagesService::onGameServerMessageResult(const nlohmann::json& data,
                                                          const std::string&) {
    const nlohmann::json content = contentOf(data);
    if (content.is_null()) {
        Logger::error(kPrefix, "Received gameServerMessage without content");
        return;
    }
    const auto inner = jsonText(content, "message");
    if (!inner) {
        Logger::error(kPrefix, "Received gameServerMessage content without 'message'");
        return;
    }
    // Replies to the other inner messages need no action and end here without a log line.
    if (*inner == "gameJoined")
        if (const auto game = WSGame::current())
            game->joined = true;
}

bool GameServerMessagesService::onGameServerMessageError(const std::string&, int code) {
    if (code == WSErrorCode::PlayerNotInAGame) {
        if (const auto game = WSGame::current()) {
            // Flagged before the removal: code that still holds the record can then see why the
            // game went away. The local shared pointer keeps the record alive until this handler
            // is done.
            game->cancelled = true;
            // The controller holds a reference to the game too, so it does the removal when there
            // is one; otherwise the record is taken out of the session directly.
            if (WSController* controller = WSController::Instance())
                controller->removeGame();
            else
                DataStore::session().RemoveData<WSGame>();
        }
    }
    return false;
}

void GameServerMessagesService::onMessageFromGameServerReceived(const nlohmann::json& data,
                                                                const std::string&) {
    nlohmann::json content = contentOf(data);
    // Absent content becomes an empty object and fails below for want of a 'message'. Content such
    // as 5 is no object and is reported as missing content instead.
    if (content.is_null())
        content = nlohmann::json::object();
    if (!content.is_object()) {
        Logger::error(kPrefix, "Received clientsInGameMessage without content");
        return;
    }
    const auto inner = jsonText(content, "message");
    if (!inner) {
        Logger::error(kPrefix, "Received clientsInGameMessage content without 'message'");
        return;
    }
    if (*inner == "timerReset")
        onTimerReset(content);
    else if (*inner == "getBattleStateResult")
        onBattleStateResultReceived(content);
    else
        Logger::error(kPrefix, "Received clientsInGameMessage with unsupported message {0}",
                      *inner);
}

void GameServerMessagesService::onBattleStartedReceived(const nlohmann::json& data,
                                                        const std::string&) {
    // The order matters: the values must be on the record when the start event is posted, and the
    // timer moves only after observers have heard of the start.
    keepStartDraws(data);
    onBattleStarted();
    onTimerReset(data);
}

void GameServerMessagesService::onTimerReset(const nlohmann::json& json) {
    const auto timerEnd = jsonText(json, "timerEnd");
    // A start frame need not carry a timer, so a missing or empty end is passed over without an
    // error.
    if (!timerEnd || timerEnd->empty())
        return;
    const DateTime read = DateUtils::stringToDateTime(*timerEnd);
    // An unreadable end would count as long past and expire the timer at once.
    if (read == DateUtils::MinValue) {
        Logger::error(kPrefix, "Timer not moved: timerEnd '{0}' is not a date", *timerEnd);
        return;
    }
    // A missing duration, or one sent as text such as "20", counts as 0; the reset is still posted
    // with the end that was read.
    double duration = 0;
    if (const auto it = json.find("timerDuration"); it != json.end() && it->is_number())
        duration = it->get<double>();
    // -1 stands for a reset that names no user.
    const std::int64_t userId = jsonInt(json, "timerUserId", -1);
    const auto timerType = jsonText(json, "timerType");
    const DateTime turnEnd = DateUtils::correctEndDate(read, duration);
    NotificationManager::post(NotificationManager::REMOTE_TIMER_RESET_EVENT,
                              TimerResetNotification(userId, turnEnd, duration, timerType));
}

void GameServerMessagesService::onBattleStateResultReceived(const nlohmann::json& content) {
    const BattleStateNotification notification(content);
    const auto game = WSGame::current();
    const auto state = DataStore::session().GetData<GameInstance>();
    if (game && state) {
        // A join counts only for the side the local player is on. If the player is the challenger,
        // challengedJoined tells of the opponent and leaves the record as it is.
        if (notification.challengerJoined && state->challenger && state->challenger->isPlayer())
            game->joined = true;
        if (notification.challengedJoined && state->challenged && state->challenged->isPlayer())
            game->joined = true;
    }
    // Independent of the joins above: the start is taken over even when no battle state is stored
    // yet.
    if (notification.battleStarted) {
        keepStartDraws(content);
        onBattleStarted();
        onTimerReset(content);
    }
}

// BattleService.

void BattleService::init(NodeConnector& ws) {
    ws.setCallbackForMessage("battleCancelled",
                             std::make_shared<MessageHandler>(&onBattleCancelled));
}

void BattleService::sendBattleStarted(const nlohmann::json& battleStartedFrame) {
    WSController* controller = WSController::Instance();
    if (!controller)
        return;
    JsonBuilder frame("battleStarted");
    // Missing members do not stop the frame: gameId falls back to an empty string and battleId to
    // 0. The id of the game is written in quotes, the battle's as a number.
    frame.addStringField("gameId", jsonText(battleStartedFrame, "gameId").value_or(""));
    frame.addField("battleId", jsonInt(battleStartedFrame, "battleId", 0));
    controller->sendMessage(frame, WSMessageLevel::USER, false);
}

void BattleService::onBattleCancelled(const nlohmann::json&, const std::string&) {
    Logger::debug("BattleService", "battleCancelled received from GameServer!");
    const auto game = WSGame::current();
    if (!game)
        return;
    // Same order as for error 17: first the flag, then the removal through the controller or,
    // without one, from the session.
    game->cancelled = true;
    if (WSController* controller = WSController::Instance())
        controller->removeGame();
    else
        DataStore::session().RemoveData<WSGame>();
}

// GameServerDisconnectedService.

void GameServerDisconnectedService::init(NodeConnector& ws) {
    ws.setCallbackForMessage("gameServerDisconnected",
                             std::make_shared<MessageHandler>(&onGameServerDisconnectedReceived));
}

void GameServerDisconnectedService::onGameServerDisconnectedReceived(const nlohmann::json&,
                                                                     const std::string&) {
    // The record is not touched here. Whether the loss ends a battle is decided by whoever
    // observes the event, so a game already finished can stay as it is.
    NotificationManager::post(WSController::GAME_SERVER_DISCONNECTED);
}

}  // namespace qm
