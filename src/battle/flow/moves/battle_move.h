#pragma once
// One move on its way through the move controller: the move as made on this client, or the
// server's result of a move of either side, and the callback told once whether it succeeded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/flow/messages/game_message.h"

namespace qm {

class AbilityInstance;
class CardInstance;
class GameInstance;

class BattleMove {
  public:
    using ResultHandler = std::function<void(bool success)>;

    // Seconds a move sent to the server waits for its result.
    static constexpr float GAME_MESSAGE_TIMEOUT = 3.0f;

    std::shared_ptr<GameMessage> gameMessage;
    std::shared_ptr<GameMessageResult> result;
    ResultHandler resultHandler;
    // Application running time (seconds) when the move was made.
    float startTime = 0;

    BattleMove(std::shared_ptr<GameMessage> message, ResultHandler handler);
    explicit BattleMove(std::shared_ptr<GameMessageResult> gmr);

    // Of the game message, else of the result's game message (UNKNOWN_MESSAGE without either).
    GameMessageType messageType() const;
    // Of the game message, else of the result.
    std::int32_t sequenceNumber() const;
    // A summon that chooses its secondary target first.
    bool moveType() const { return messageType() == GameMessageType::SUMMON_MINION_SELECT_TARGET; }
    std::shared_ptr<AbilityInstance> selectTargetAbility() const;

    // No result yet and at least GAME_MESSAGE_TIMEOUT seconds old.
    bool CheckTimeout() const;
    // Stores the result and tells the handler whether it succeeded.
    void OnGameMessageResultReceived(std::shared_ptr<GameMessageResult> gmr);
    // Tells the handler once; later calls do nothing.
    void OnResult(bool success);
    // The card the move plays: the message's own, else the one its data names in the battle.
    std::shared_ptr<CardInstance> GetCardInstance(const GameInstance* gameInstance) const;
    // The result answers this move: the same sequence number; a move sent without one (resign,
    // starting cards) is answered by a result of the same type and user.
    bool matches(const GameMessageResult& gmr) const;
    // "{sequence:5, gm:'<move>'}" or "{sequence:5, result:'<result>'}".
    std::string ToString() const;

    // The application's running time in seconds.
    static float now();
};

using BattleMovePtr = std::shared_ptr<BattleMove>;

}  // namespace qm
