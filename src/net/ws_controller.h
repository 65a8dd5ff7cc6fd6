#pragma once
// The request controller: every request service sends through it (it forwards to the message
// layer), and it receives what the server pushes unasked: the message bodies carrying the
// user's status ("fullStatus", "status"), collection ("cards") and battle state ("game"), the
// start and end of games played through the server, and the backend's answers
// ("backendMessageResult"). It turns connection events into the error manager's reactions and
// holds the callbacks of reward claims. One instance, owned by the session object, which calls
// setup() right after creating the connector. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "net/message_handler.h"
#include "net/node_connector.h"
#include "net/ws_game.h"

namespace qm {

class NotificationManager;

class WSController {
  public:
    static constexpr std::string_view WS_GAME_OPPONENT_LEFT = "WS_GAME_OPPONENT_LEFT";
    static constexpr std::string_view WS_GAME_FINISHED = "WS_GAME_FINISHED";
    static constexpr std::string_view WS_GAME_STARTING = "WS_GAME_STARTING";
    static constexpr std::string_view WS_GAME_FAILED_TO_START = "WS_GAME_FAILED_TO_START";
    static constexpr std::string_view WS_RECONNECT_TO_GAME_FAILED = "WS_RECONNECT_TO_GAME_FAILED";
    static constexpr std::string_view GAME_SERVER_DISCONNECTED = "GAME_SERVER_DISCONNECTED";
    static constexpr std::string_view BATTLE_FINISHED_ABRUPTLY = "BATTLE_FINISHED_ABRUPTLY";

    // The session's controller; null without one.
    static WSController* Instance();
    static void setInstanceSource(std::function<WSController*()> source);

    WSController() = default;
    ~WSController();
    WSController(const WSController&) = delete;
    WSController& operator=(const WSController&) = delete;

    void setup(NodeConnector& connector);
    NodeConnector* connector() const { return ws; }

    // Sending; null when there is no connector or the request is refused.
    WSMessagePtr sendMessage(std::string_view messageType, WSMessageLevel level,
                             bool usesGlobalHandler);
    WSMessagePtr sendMessage(std::string_view messageType, ServiceSuccessCallback callback,
                             ServiceErrorCallback errorCallback, WSMessageLevel level);
    WSMessagePtr sendMessage(JsonBuilder& builder, WSMessageLevel level, bool usesGlobalHandler);
    WSMessagePtr sendMessage(JsonBuilder& builder, ServiceSuccessCallback callback,
                             ServiceErrorCallback errorCallback, WSMessageLevel level);
    WSMessagePtr sendMessageToBackend(JsonBuilder& content, ServiceSuccessCallback callback,
                                      ServiceErrorCallback errorCallback);
    void resend(const WSMessagePtr& message);
    void setMessageLevel(WSMessageLevel level);
    void stopConecting();
    void resetReconnections();

    // Games played through the server.
    bool isInGame() const;
    bool isGameFinished() const;
    void removeGame();
    void leaveGame();
    void loadRewardsFromPvPBattle(std::any& gameOverInfo) const;
    // Games against the server's bots; a battle info without a deck (or a training without an
    // enemy deck) is refused with "Received null deck".
    void pvpTrain(const std::any& battleInfo, const std::optional<std::string>& enemyDeckId);
    void playVersusWithBots(const std::any& battleInfo);
    void startGameWithBots(const std::any& battleInfo, const std::string& opponentInfo,
                           const std::string& leaderboardId);

    // Backend claims.
    void claimPendingReward(const std::string& rewardId, const std::string& rewardKey,
                            std::function<void()> notifySuccess,
                            std::function<void(const std::string&)> notifyError);
    void addBackendCallbacks(const std::string& message, std::function<void()> notifySuccess,
                             std::function<void(const std::string&)> notifyError);
    std::optional<BackendMessageHandler> getBackendMessageHandler(const std::string& message,
                                                                  bool removeHandler);
    void runBackendSuccessCallback(const std::string& message);
    void runBackendErrorCallback(const std::string& message, const std::string& error);

    // Every backslash-quote becomes a quote, then every double backslash one backslash.
    static std::string unescape(std::string_view text);
    void logStatus() const;

    // Receivers.
    void onMessageBodyReceived(const std::optional<std::string>& bodyType, const std::string& body);
    void processStatusBody(const std::string& body, bool fullBody);
    void processCardsBody(const std::string& body);
    void processGameBody(const std::string& body);
    void onGameStartedReceived(const nlohmann::json& data, const std::string& message);
    void onGameFinishedReceived(const nlohmann::json& data, const std::string& message);
    void onBackendMessageResultReceived(const nlohmann::json& data, const std::string& message);
    void onClaimResultReceived(const nlohmann::json& data, const nlohmann::json& content);
    // True for "OK".
    bool defaultHandler(const nlohmann::json& data, const nlohmann::json& content,
                        const std::string& message, const std::string& name);

    void onWSClose();
    void onWSReconnectFailed();
    void onWSFailedToSendMessage();
    void onReconnectToGameFailed();
    void onGameServerDisconnected();

    std::shared_ptr<WSGame> game;

  private:
    NodeConnector* ws = nullptr;
    std::map<std::string, BackendMessageHandler, std::less<>> backendMessageHandlers;
    NotificationManager* bus_ = nullptr;
};

}  // namespace qm
