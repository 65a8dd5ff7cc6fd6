#pragma once
// The server link of tests and local battles: it keeps every frame sent and answers requests from
// a table of replies. Apart from BattleServerLink so that the link's users need only the frame's
// forward declaration.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_server_link.h"

namespace qm {

// Keeps every frame sent, in order; a request is answered at once with the reply set for its
// message name, and left unanswered without one.
class RecordingServerLink : public BattleServerLink {
  public:
    std::vector<Frame> sent;
    std::vector<std::int32_t> polls;
    std::map<std::string, Frame> replies;

    void sendBattleStarted(const Frame& frame) override { sent.push_back(frame); }
    void sendGameMessage(const Frame& frame) override { sent.push_back(frame); }
    void pollGameMessages(std::int32_t lastSequenceNumber) override {
        polls.push_back(lastSequenceNumber);
    }
    void sendRequest(const Frame& frame, ReplyHandler onReply) override;

    // Turns and the end of a battle: a remote game is set by the test; finished by default.
    bool remoteGameFinished = true;
    int gamesLeft = 0;
    void sendAttackFinished() override;
    bool isGameFinished() const override { return remoteGameFinished; }
    void leaveGame() override { ++gamesLeft; }

    // Moves: a remote game when the test sets `remoteGame`; `deliverResult` hands a result in
    // the way the remote game does (a success is queued first, then the handler is called).
    bool remoteGame = false;
    ResultHandler gameMessageHandler;
    std::deque<std::shared_ptr<GameMessageResult>> queuedResults;
    bool hasRemoteGame() const override { return remoteGame; }
    void setGameMessageHandler(ResultHandler handler) override {
        gameMessageHandler = std::move(handler);
    }
    std::shared_ptr<GameMessageResult> receiveGameMessage() override;
    void deliverResult(std::shared_ptr<GameMessageResult> result);

    // The start check: flags of a remote game when set; "gameJoined" and "getBattleState" are
    // recorded in `sent` under those names.
    std::optional<RemoteGameFlags> flags;
    std::optional<RemoteGameFlags> remoteGameFlags() const override { return flags; }
    void sendGameJoined() override { sent.push_back(Frame{{"message", "gameJoined"}}); }
    void requestBattleState() override { sent.push_back(Frame{{"message", "getBattleState"}}); }
    void declareBattleStarted() override;
    // Polls of the remote game's own number, and "selectionAppeared" recorded in `sent`.
    int remotePolls = 0;
    void pollRemoteGame() override { ++remotePolls; }
    void sendSelectionAppeared() override {
        sent.push_back(Frame{{"message", "selectionAppeared"}});
    }
    void sendStartingCardsSelected(const std::vector<std::string>& cardIds) override {
        sent.push_back(Frame{{"message", "startingCardsSelected"}, {"cardIds", cardIds}});
    }

    // The frames sent with that message name.
    std::vector<Frame> sentNamed(const std::string& message) const;
};

}  // namespace qm
