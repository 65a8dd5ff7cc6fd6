#pragma once
// The move exchange of a game played through the server: the client's own moves go out, and
// every result the server pushes ("gameMessageResult") or hands back on a poll
// ("pollGameMessagesResult") is admitted into the current game record strictly in sequence order.
// A result ahead of its turn polls (live) or is dropped (poll answer); one already held is
// dropped; a failed one goes to the record's handler and is never queued. Frames that cannot be
// used are logged and dropped, the numbering unchanged. Main thread only.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/message_handler.h"

namespace qm {

class GameMessage;
class NodeConnector;
class WSGame;

class GameMessageService : public WebsocketServiceBase {
  public:
    // Registers the two result handlers, errors disabled so a failed result still arrives.
    static void init(NodeConnector& ws);
    static std::shared_ptr<WSGame> getGame();
    // Sent only while a game is in progress; the encoding's exceptions reach the caller.
    static void sendGameMessage(const GameMessage& gm);
    // The same for a move already encoded as a JSON object.
    static void sendGameMessageFrame(const nlohmann::json& frame);
    // {"message":"pollGameMessages", "lastSequenceNumber":N}, N the record's number.
    static void pollGameMessages();

    static void onGameMessageResultReceived(const nlohmann::json& data, const std::string& message);
    static void onPollGameMessagesResult(const nlohmann::json& data, const std::string& message);
    static void addGameMessageResult(const nlohmann::json& data, const std::string& message,
                                     bool pollIfError);
    static void handleError(const nlohmann::json& data, const std::string& message);

    // Polls sent since the process started, for tools that report them.
    static inline int pollsSent = 0;
};

}  // namespace qm
