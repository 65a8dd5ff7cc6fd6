#pragma once
// The battle's server link over the session's connection: moves and polls through the move
// exchange, the start check's game-server messages, "battleStarted", the end-of-battle requests
// through their services, and the remote game record held from the battle's opening, so a game
// the session drops (cancelled, removed) still shows its flags to the battle that played it.
// Main thread only.
#include <memory>

#include "battle/flow/battle_server_link.h"

namespace qm {

class WSGame;

class WSBattleServerLink : public BattleServerLink {
  public:
    // The session's current game record, held for the battle's life; none leaves the link
    // without a remote game.
    explicit WSBattleServerLink(std::shared_ptr<WSGame> game);

    void sendBattleStarted(const Frame& frame) override;
    void sendGameMessage(const Frame& frame) override;
    // The record's own number is sent; the argument is the battle's and may lag behind it.
    void pollGameMessages(std::int32_t lastSequenceNumber) override;
    // Through the backend envelope; the reply is the backend answer's frame.
    void sendRequest(const Frame& frame, ReplyHandler onReply) override;
    void sendAttackFinished() override;
    bool isGameFinished() const override;
    void leaveGame() override;

    bool hasRemoteGame() const override { return game_ != nullptr; }
    void setGameMessageHandler(ResultHandler handler) override;
    std::shared_ptr<GameMessageResult> receiveGameMessage() override;

    std::optional<RemoteGameFlags> remoteGameFlags() const override;
    void sendGameJoined() override;
    void requestBattleState() override;
    void declareBattleStarted() override;
    RngLists remoteStartDraws() const override;
    void pollRemoteGame() override;
    void sendSelectionAppeared() override;
    void sendStartingCardsSelected(const std::vector<std::string>& cardIds) override;
    void sendEndBattle(const Frame& frame, EndBattleHandler onResult) override;

    const std::shared_ptr<WSGame>& game() const { return game_; }

  private:
    std::shared_ptr<WSGame> game_;
};

}  // namespace qm
