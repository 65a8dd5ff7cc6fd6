/*
 * Passes requests to a NodeConnector and routes what the server pushes back to the user services,
 * the battle bridge and the waiting claim callbacks. setup() has to run first: until it stores the
 * connector, sends return null and no push handler is registered. The shared state is `game`: a
 * gameStarted push fills it, a gameFinished push marks it finished but keeps it for the rewards,
 * and leaving the game or losing the game server in mid-game drops it. Claim callbacks wait in a
 * map under their message name until a backendMessageResult push takes them out. Errors in message
 * bodies are logged and stop here, while a failed battle start is rethrown.
 */
#include "net/ws_controller.h"

#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/card_count.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_services.h"
#include "net/battle_bridge.h"
#include "net/session_hooks.h"
#include "net/ws_connector.h"
#include "platform/json_reader.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "WSController";

// Holds the one source that both Instance() and setInstanceSource() use. As a function-local
// static it is built on first use, so a source can be set even during the start-up of other static
// objects.
std::function<WSController*()>& instanceSource() {
    static std::function<WSController*()> source;
    return source;
}

struct BusEntry {
    std::string_view name;
    void (WSController::*method)();
};
}  // namespace

WSController* WSController::Instance() {
    // Null has two causes: no source was set, or the source itself returned null. Callers have to
    // check the result either way.
    const auto& source = instanceSource();
    return source ? source() : nullptr;
}

void WSController::setInstanceSource(std::function<WSController*()> source) {
    instanceSource() = std::move(source);
}

namespace {
// The method is a template argument, so a callback is fully described by method and object. The
// destructor depends on this: it removes observers with newly built callbacks, not with the ones
// setup() handed over.
template <void (WSController::*M)()>
NotificationCallback bound(WSController* self) {
    return NotificationCallback::bind<M>(self);
}

// The connection events the controller reacts to, in registration order.
std::vector<std::pair<std::string_view, NotificationCallback>> busReactions(WSController* self) {
    return {
        {WSConnector::WS_ON_CLOSE, bound<&WSController::onWSClose>(self)},
        {WSConnector::WS_CONNECT_FAILED, bound<&WSController::onWSReconnectFailed>(self)},
        {WSConnector::WS_ON_FAILED_TO_SEND_MESSAGE,
         bound<&WSController::onWSFailedToSendMessage>(self)},
        {WSController::WS_RECONNECT_TO_GAME_FAILED,
         bound<&WSController::onReconnectToGameFailed>(self)},
        {WSController::GAME_SERVER_DISCONNECTED,
         bound<&WSController::onGameServerDisconnected>(self)},
    };
}
}  // namespace

// Undoes registrations made by setup(). Both the observers and the body handler hold a pointer to
// this object. The connector is used here through a plain pointer, so it must outlive the
// controller.
WSController::~WSController() {
    if (bus_)
        for (const auto& [name, callback] : busReactions(this))
            bus_->removeObserver(name, callback);
    if (ws)
        ws->setBodyHandler({});
}

// Keeps the connector's address without owning it. Another call switches to the connector passed
// in and registers the handlers on that one.
void WSController::setup(NodeConnector& connector) {
    ws = &connector;
    ws->setBodyHandler([this](const std::optional<std::string>& type, const std::string& body) {
        onMessageBodyReceived(type, body);
    });
    // bus_ doubles as the "already registered" mark: a second setup() adds no duplicate observers,
    // which would make each connection event run its reaction twice. If there was no notification
    // manager yet, bus_ stays null and the next setup() tries again.
    if (!bus_ && (bus_ = NotificationManager::Instance()))
        for (auto& [name, callback] : busReactions(this))
            bus_->addObserver(name, std::move(callback));
    ws->setCallbackForMessage(
        "gameStarted",
        std::make_shared<MessageHandler>([this](const nlohmann::json& j, const std::string& t) {
            onGameStartedReceived(j, t);
        }));
    ws->setCallbackForMessage(
        "gameFinished",
        std::make_shared<MessageHandler>(
            [this](const nlohmann::json& j, const std::string& t) { onGameFinishedReceived(j, t); },
            true));
    ws->setCallbackForMessage("backendMessageResult",
                              std::make_shared<MessageHandler>(
                                  [this](const nlohmann::json& j, const std::string& t) {
                                      onBackendMessageResultReceived(j, t);
                                  },
                                  true));
}

// Sending.

WSMessagePtr WSController::sendMessage(std::string_view messageType, WSMessageLevel level,
                                       bool usesGlobalHandler) {
    JsonBuilder builder(messageType);
    return sendMessage(builder, level, usesGlobalHandler);
}

WSMessagePtr WSController::sendMessage(std::string_view messageType,
                                       ServiceSuccessCallback callback,
                                       ServiceErrorCallback errorCallback, WSMessageLevel level) {
    JsonBuilder builder(messageType);
    return sendMessage(builder, std::move(callback), std::move(errorCallback), level);
}

WSMessagePtr WSController::sendMessage(JsonBuilder& builder, WSMessageLevel level,
                                       bool usesGlobalHandler) {
    if (!ws)
        return nullptr;
    return ws->send(builder, level, usesGlobalHandler);
}

WSMessagePtr WSController::sendMessage(JsonBuilder& builder, ServiceSuccessCallback callback,
                                       ServiceErrorCallback errorCallback, WSMessageLevel level) {
    if (!ws)
        return nullptr;
    return ws->send(builder, std::move(callback), std::move(errorCallback), level);
}

WSMessagePtr WSController::sendMessageToBackend(JsonBuilder& content,
                                                ServiceSuccessCallback callback,
                                                ServiceErrorCallback errorCallback) {
    if (!ws)
        return nullptr;
    return ws->sendToBackend(content, std::move(callback), std::move(errorCallback));
}

void WSController::resend(const WSMessagePtr& message) {
    if (!ws || !message)
        return;
    // The message still carries the state of its earlier attempt, so it is put back to waiting
    // before the connector gets it again.
    message->setState(WSMessage::State::WAITING_TO_SEND);
    ws->send(message);
}

void WSController::setMessageLevel(WSMessageLevel level) {
    if (ws)
        ws->setMessageLevel(level);
}
void WSController::stopConecting() {
    if (ws)
        ws->stopConecting();
}
void WSController::resetReconnections() {
    if (ws)
        ws->resetReconnections();
}

// Games.

bool WSController::isInGame() const {
    // Not the opposite of isGameFinished(). A cancelled, unfinished game gives false for both, and
    // with no game at all this is false while isGameFinished() is true.
    return game && !game->finished && !game->cancelled;
}

bool WSController::isGameFinished() const {
    return !game || game->finished;
}

// The game is held twice, here and in the session's data store, where onGameStartedReceived() put
// it. Both go together, or other code would still find the old game in the store.
void WSController::removeGame() {
    game.reset();
    DataStore::session().RemoveData<WSGame>();
}

void WSController::leaveGame() {
    // The check and the message come before removeGame(), because isInGame() is false once the
    // game is gone. The local game is dropped whether or not the message could be sent, and a
    // finished or cancelled game is dropped without telling the server.
    if (isInGame())
        sendMessage("leaveGame", WSMessageLevel::USER, false);
    removeGame();
}

void WSController::loadRewardsFromPvPBattle(std::any& gameOverInfo) const {
    // A finished game may still lack its notification, because onGameFinishedReceived() sets the
    // flag before it decodes the record. In that case gameOverInfo stays as it was.
    if (game && game->finished && game->gameOverNotification)
        BattleBridge::current().addRewards(gameOverInfo, game->gameOverNotification);
}

void WSController::pvpTrain(const std::any& battleInfo,
                            const std::optional<std::string>& enemyDeckId) {
    // Both decks are checked before anything is built: enemyDeckId is dereferenced just below, and
    // startGameWithBots() reads the player's deck id without a check of its own.
    if (!BattleBridge::current().deckIdOf(battleInfo) || !enemyDeckId) {
        Logger::error(kPrefix, "Received null deck");
        return;
    }
    JsonBuilder opponent;
    opponent.addStringField("deckId", *enemyDeckId);
    // The enemy deck is sent with the current user as its owner, so the id passed in has to be one
    // of the player's own decks.
    opponent.addStringField("deckOwnerId", std::to_string(User::getCurrentUserId()));
    startGameWithBots(battleInfo, opponent.build(), "train");
}

void WSController::playVersusWithBots(const std::any& battleInfo) {
    if (!BattleBridge::current().deckIdOf(battleInfo)) {
        Logger::error(kPrefix, "Received null deck");
        return;
    }
    startGameWithBots(battleInfo, "{}", "versus");
}

void WSController::startGameWithBots(const std::any& battleInfo, const std::string& opponentInfo,
                                     const std::string& leaderboardId) {
    // Written into the frame as it stands, so it must be a JSON object.
    const auto opponent = platform::readJsonOrDiscarded(opponentInfo);
    // The parsed value serves only as a check; the original text is what gets sent. Text that does
    // not parse yields a discarded value, which is not an object either, so one test refuses both.
    // "{}" passes, "[]" does not.
    if (!opponent.is_object()) {
        Logger::error(kPrefix,
                      "Refusing a bot game with an opponent description that is not a JSON object");
        return;
    }
    JsonBuilder player;
    player.addStringField("deckId", BattleBridge::current().deckIdOf(battleInfo));
    if (const auto configId = SessionHooks::current().configId())
        player.addStringField("configId", *configId);
    JsonBuilder frame("startGameWithBots");
    frame.addStringField("leaderboardId", leaderboardId);
    frame.addField("playerInfo", player);
    frame.addField("opponentInfo", opponentInfo);
    // Posted before the request goes out and without waiting for an answer. When the server then
    // starts the game, onGameStartedReceived() posts the same event again with the new battle
    // info, so observers must cope with hearing it twice for one bot game.
    NotificationManager::post(WS_GAME_STARTING, battleInfo);
    sendMessage(frame, WSMessageLevel::USER, false);
}

// Claims.

void WSController::addBackendCallbacks(const std::string& message,
                                       std::function<void()> notifySuccess,
                                       std::function<void(const std::string&)> notifyError) {
    // There is one entry per message name. Registering "claim" again before the first answer
    // arrives replaces the earlier pair of callbacks.
    backendMessageHandlers.insert_or_assign(
        message, BackendMessageHandler(message, std::move(notifySuccess), std::move(notifyError)));
}

std::optional<BackendMessageHandler> WSController::getBackendMessageHandler(
    const std::string& message, bool removeHandler) {
    const auto it = backendMessageHandlers.find(message);
    if (it == backendMessageHandlers.end())
        return std::nullopt;
    // Copied out first, because erasing the entry destroys the handler that the iterator points
    // to.
    BackendMessageHandler handler = it->second;
    if (removeHandler)
        backendMessageHandlers.erase(it);
    return handler;
}

void WSController::runBackendSuccessCallback(const std::string& message) {
    // The entry is taken out before the callback runs. The callback can therefore start a new
    // claim under the same name without its fresh entry being erased afterwards. An answer with no
    // entry waiting is ignored.
    if (auto handler = getBackendMessageHandler(message, true))
        handler->onSuccess();
}

void WSController::runBackendErrorCallback(const std::string& message, const std::string& error) {
    if (auto handler = getBackendMessageHandler(message, true))
        handler->onError(error);
}

void WSController::claimPendingReward(const std::string& rewardId, const std::string& rewardKey,
                                      std::function<void()> notifySuccess,
                                      std::function<void(const std::string&)> notifyError) {
    // Registered before sending, so the answer finds its callbacks. The send itself gets null
    // callbacks because the outcome comes back as a backendMessageResult push, through
    // onClaimResultReceived() and defaultHandler().
    addBackendCallbacks("claim", std::move(notifySuccess), std::move(notifyError));
    JsonBuilder claim;
    claim.addStringField("rewardId", rewardId);
    claim.addStringField("rewardKey", rewardKey);
    JsonBuilder request("claim");
    request.addField("claim", claim);
    sendMessageToBackend(request, nullptr, nullptr);
}

bool WSController::defaultHandler(const nlohmann::json& data, const nlohmann::json&,
                                  const std::string& message, const std::string& name) {
    // The result is read from the outer push, not from the unpacked content, which is why that
    // parameter has no name. Only the exact text "OK" is a success; a missing result takes the
    // error path.
    const std::string result = jsonText(data, "result").value_or("");
    if (result == "OK") {
        Logger::info(kPrefix, "{0} succesful.", name);
        runBackendSuccessCallback(message);
        return true;
    }
    Logger::info(kPrefix, "{0} failed. {1}", LogColor::RED, name, result);
    runBackendErrorCallback(message, result);
    return false;
}

void WSController::onClaimResultReceived(const nlohmann::json& data,
                                         const nlohmann::json& content) {
    Logger::debug(kPrefix, "onClaimResultReceived");
    defaultHandler(data, content, "claim", "Claim");
}

// Unpacks JSON that was sent as an escaped string: {\"message\":\"claim\"} becomes
// {"message":"claim"}. The order of the passes matters for a quote inside a value. \\" becomes \"
// in the first pass and stays so in the second; the other way round it would shrink to a bare
// quote and end the value early.
std::string WSController::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            out.push_back('"');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    std::string second;
    second.reserve(out.size());
    // Skips the second backslash of each pair, so four in a row become two, not one. A single
    // backslash at the end is kept, as the bound check stops the look-ahead.
    for (std::size_t i = 0; i < out.size(); ++i) {
        second.push_back(out[i]);
        if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == '\\')
            ++i;
    }
    return second;
}

void WSController::logStatus() const {
    if (game)
        Logger::debug(kPrefix, "in game: {0}", game->uuid);
    else
        Logger::debug(kPrefix, "not in game.");
}

// Bodies.

void WSController::onMessageBodyReceived(const std::optional<std::string>& bodyType,
                                         const std::string& body) {
    if (!bodyType) {
        Logger::warn(kPrefix, "Received null bodyType");
        return;
    }
    // Nothing thrown by a body processor gets past this point, so one bad body does not disturb
    // the connector that delivered it. An unknown body type matches no branch and is dropped
    // without a log line.
    try {
        if (*bodyType == "fullStatus")
            processStatusBody(body, true);
        else if (*bodyType == "status")
            processStatusBody(body, false);
        else if (*bodyType == "cards")
            processCardsBody(body);
        else if (*bodyType == "game")
            processGameBody(body);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Failed to process message body '{0}", body);
        Logger::error(kPrefix, "Failed to process message body: {0}", std::string(e.what()));
    } catch (...) {
        Logger::error(kPrefix, "Failed to process message body '{0}", body);
        Logger::error(kPrefix, "Failed to process message body");
    }
}

void WSController::processStatusBody(const std::string& body, bool fullBody) {
    // Reading, the change of account and the filing are the user records' own steps.
    UserLoginStatus::processStatusBody(body, fullBody);
}

void WSController::processCardsBody(const std::string& body) {
    // Parsing comes first. If it throws, updateCollection() is not reached and
    // onMessageBodyReceived() logs the error.
    auto collection = std::make_shared<UserCollection>(fromJsonText<UserCollection>(body));
    UserServices::collection().updateCollection(std::move(collection));
}

void WSController::processGameBody(const std::string& body) {
    Logger::info(kPrefix, "Processing game body {0}", body);
    auto& battles = BattleBridge::current();
    try {
        battles.storeGameInstance(body);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Failed to process game instnace: {0}", std::string(e.what()));
        Logger::error(kPrefix, "Error stack trace: ");
        // Clears whatever the failed store left behind before rethrowing, so no half-read game
        // instance remains. The rethrow lets onMessageBodyReceived() log the body as well.
        battles.removeGameInstance();
        throw;
    }
}

// Pushes.

void WSController::onGameStartedReceived(const nlohmann::json& data, const std::string& message) {
    Logger::info(kPrefix, "Game Started received! starting battle...");
    auto& battles = BattleBridge::current();
    try {
        game = WSGame::fromJsonData(data);
        if (game)
            DataStore::session().UpdateOrAddData(game);
        // The previous battle's result is cleared and the battle info replaced before observers
        // are told, since the event carries the new info. Entering the battle comes last, when all
        // of this is in place.
        battles.removeGameOverNotification();
        const std::any battleInfo = battles.replaceBattleInfo(game);
        NotificationManager::post(WS_GAME_STARTING, battleInfo);
        battles.onGameStartedForFriends(data, message);
        battles.goToBattle();
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Exception when trying to start battle. {0}", std::string(e.what()));
        // The player is taken back to the main screen rather than left in a half-started battle;
        // the exception then goes on to whoever delivered the push.
        SessionHooks::current().goToMainAndRemoveAll();
        throw;
    }
}

void WSController::onGameFinishedReceived(const nlohmann::json& data, const std::string&) {
    Logger::info(kPrefix, "Game finished!", LogColor::ORANGE);
    if (!game)
        return;
    // Set before decoding, so the game counts as over even if its record cannot be read. The
    // object is kept, because loadRewardsFromPvPBattle() reads the notification from it later.
    game->finished = true;
    const auto content = JsonTools::extractContent(data);
    auto record = BattleBridge::current().extractGameOverNotification(content);
    if (!record) {
        Logger::error(kPrefix, "Failed to decode gameOverNotification!");
        return;
    }
    game->gameOverNotification = std::move(record);
}

void WSController::onBackendMessageResultReceived(const nlohmann::json& data,
                                                  const std::string& message) {
    // The content field is text holding escaped JSON, so it is unescaped and parsed a second time.
    // Missing or empty content is passed over quietly, while content that cannot be read is
    // logged.
    const auto text = jsonText(data, "content");
    if (!text || text->empty())
        return;
    const auto content = platform::readJsonOrDiscarded(unescape(*text));
    if (content.is_discarded()) {
        Logger::error(kPrefix, "Received backend content that is not JSON");
        return;
    }
    const auto inner = jsonText(content, "message");
    if (!inner) {
        Logger::error(kPrefix, "Received message from backend content without 'message'");
        return;
    }
    // Claims are answered from this class's own callback map. Any other name is looked up in the
    // connector under the backend prefix plus that name, and its handler receives the outer push,
    // not the unpacked content.
    if (*inner == "claim") {
        onClaimResultReceived(data, content);
        return;
    }
    if (ws)
        ws->callHandler(std::string(NodeConnector::BACKEND_MESSAGE_PREFIX_PATH) + *inner, message,
                        data);
}

// Connection reactions.

void WSController::onWSClose() {
    const auto& hooks = SessionHooks::current();
    // The login screen leaves a single drop to the start-up, which waits for the connector to
    // give up; a connection that keeps failing shows the popup there too, so the player sees
    // why nothing happens while the reconnects back off.
    if (!hooks.isOnLoginScreen() || (ws && ws->isBackingOff()))
        hooks.showConnectivityPopup();
}

void WSController::onWSReconnectFailed() {
    SessionHooks::current().checkMaintenance();
}

void WSController::onWSFailedToSendMessage() {
    SessionHooks::current().showConnectivityPopup();
}

void WSController::onReconnectToGameFailed() {
    // Calls removeGame() rather than leaveGame(), so no "leaveGame" message is sent for a game
    // that could not be rejoined.
    removeGame();
    if (ws)
        ws->clearMessageQueue();
}

void WSController::onGameServerDisconnected() {
    // Must be tested before the removal. A finished game is left alone, so its rewards can still
    // be read after the server has gone.
    if (!isInGame())
        return;
    removeGame();
    // Posted after the removal, so observers that ask isInGame() already get false.
    NotificationManager::post(BATTLE_FINISHED_ABRUPTLY);
}

}  // namespace qm
