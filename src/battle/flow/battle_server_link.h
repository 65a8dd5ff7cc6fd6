#pragma once
// What a battle asks of the server: the "battleStarted" frame, moves to send, the poll for queued
// results, and requests answered by a reply (the end-of-battle requests). Frames are JSON objects
// whose "message" key names them. The network layer implements it; tests and local battles use
// RecordingServerLink (recording_server_link.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/rules/rng/rng_generator.h"

namespace qm {

class GameMessageResult;
class GameOverNotification;

class BattleServerLink {
  public:
    using Frame = nlohmann::json;
    using ReplyHandler = std::function<void(const Frame& reply)>;

    virtual ~BattleServerLink() = default;

    // The battle controller's "battleStarted" frame, sent at user level.
    virtual void sendBattleStarted(const Frame& frame) = 0;
    // One encoded move.
    virtual void sendGameMessage(const Frame& frame) = 0;
    // Asks for the results queued after `lastSequenceNumber`.
    virtual void pollGameMessages(std::int32_t lastSequenceNumber) = 0;
    // A request whose reply is handed to `onReply` (not called when no reply comes).
    virtual void sendRequest(const Frame& frame, ReplyHandler onReply) = 0;

    // Turns and the end of a battle.
    // The game-server message "attackFinished", sent only while a remote game is not finished.
    virtual void sendAttackFinished() = 0;
    // No remote game, or its game is finished.
    virtual bool isGameFinished() const = 0;
    // Leaves the remote game (a "leaveGame" frame unless it is finished or cancelled).
    virtual void leaveGame() = 0;

    // Moves of a battle played through the server: the remote game's result callback and its
    // queue of results in sequence order. Without a remote game there is neither.
    using ResultHandler = std::function<void(std::shared_ptr<GameMessageResult> result)>;
    virtual bool hasRemoteGame() const { return false; }
    virtual void setGameMessageHandler(ResultHandler) {}
    // The next queued result; none when the queue is empty.
    virtual std::shared_ptr<GameMessageResult> receiveGameMessage() { return nullptr; }

    // The start of a battle played through the server and the screen's duties read the remote
    // game's flags; none without a remote game.
    struct RemoteGameFlags {
        bool joined = false;
        bool started = false;
        bool finished = false;
        bool cancelled = false;
    };
    virtual std::optional<RemoteGameFlags> remoteGameFlags() const { return std::nullopt; }
    // The game-server messages "gameJoined" and "getBattleState".
    virtual void sendGameJoined() {}
    virtual void requestBattleState() {}
    // Marks the remote game started and posts "REMOTE_BATTLE_STARTED_EVENT", once.
    virtual void declareBattleStarted() {}
    // The random values the battle's start drew on the server, which the start here replays
    // before the first result: lists of the link's own, for the replay consumes them. Unset
    // lists without a remote game or when the server sent none.
    virtual RngLists remoteStartDraws() const { return {}; }
    // Asks for more results (the poll of the remote game's own number).
    virtual void pollRemoteGame() {}
    // The game-server message "selectionAppeared": the local player chooses among revealed cards
    // outside its turn.
    virtual void sendSelectionAppeared() {}
    // The game-server message "startingCardsSelected": the ids of the starting cards the local
    // player has marked so far, in their order.
    virtual void sendStartingCardsSelected(const std::vector<std::string>&) {}

    // The end-of-battle request ("EndGame" or "GetBattleResult"). The reply is read once, here:
    // `onResult` gets the stored game-over record when it names a winner without an error, and
    // is not called otherwise. The default sends it with sendRequest.
    using EndBattleHandler = std::function<void(std::shared_ptr<GameOverNotification>)>;
    virtual void sendEndBattle(const Frame& frame, EndBattleHandler onResult);
};

}  // namespace qm
