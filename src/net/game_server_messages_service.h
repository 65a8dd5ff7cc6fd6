#pragma once
// The control messages around the moves of a game played through the server: the client says it
// joined, which starting cards it put back, that an attack finished playing and that a selection
// appeared, and asks for the battle's state; the server pushes timer resets, the battle-state
// answer ("clientsInGameMessage") and the start of the battle ("battleStarted"). Errors of
// game-server messages never open a popup; only "PlayerNotInAGame" (17) changes anything: the
// game is cancelled and removed. Malformed pushes and replies are logged and ignored. Main thread
// only.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/message_handler.h"

namespace qm {

class JsonBuilder;
class NodeConnector;

class GameServerMessagesService : public WebsocketServiceBase {
  public:
    static constexpr std::string_view BATTLE_STATE_RECEIVED = "BATTLE_STATE_RECEIVED";

    static void init(NodeConnector& ws);

    // {"message":"gameServerMessage", "content":<inner frame>}, answered by
    // "gameServerMessageResult".
    static void sendMessageToGameServer(const JsonBuilder& contents);
    static void sendSimpleMessageToGameServer(std::string_view message);
    static void sendGameJoined();
    // `selectedCardsArray`: the put-back cards' ids, each in double quotes, joined by ", ".
    static void sendStartingCardsSelected(const std::string& selectedCardsArray);
    // The same frame with the list written by the JSON writer, so that any id stays valid.
    static void sendStartingCardsSelected(const std::vector<std::string>& cardIds);
    // Both only while a game record exists that is not finished.
    static void sendAttackFinished();
    static void sendSelectionAppeared();
    static void getBattleState();

    // Marks the record started and posts "REMOTE_BATTLE_STARTED_EVENT", once.
    static void onBattleStarted();

    static void onGameServerMessageResult(const nlohmann::json& data, const std::string& message);
    // Always handled here: true is never answered, so no popup follows.
    static bool onGameServerMessageError(const std::string& error, int code);
    static void onMessageFromGameServerReceived(const nlohmann::json& data,
                                                const std::string& message);
    static void onBattleStartedReceived(const nlohmann::json& data, const std::string& message);
    static void onTimerReset(const nlohmann::json& json);
    static void onBattleStateResultReceived(const nlohmann::json& content);
};

// "battleCancelled" and the "battleStarted" frame of a battle on the local engine.
class BattleService : public WebsocketServiceBase {
  public:
    static void init(NodeConnector& ws);
    // The battle controller's frame, at user level, no reply handler.
    static void sendBattleStarted(const nlohmann::json& battleStartedFrame);
    static void onBattleCancelled(const nlohmann::json& data, const std::string& message);
};

// "gameServerDisconnected": posts "GAME_SERVER_DISCONNECTED"; the request controller reacts.
class GameServerDisconnectedService : public WebsocketServiceBase {
  public:
    static void init(NodeConnector& ws);
    static void onGameServerDisconnectedReceived(const nlohmann::json& data,
                                                 const std::string& message);
};

}  // namespace qm
