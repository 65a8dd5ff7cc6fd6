#pragma once
// The battle screen's duties towards the move controller and a battle played through the server:
// it holds the battle's move controller, executes moves as if the player had made them, and
// takes the server's surrender and end-of-turn results.
#include <memory>

namespace qm {

class BattleMovesController;
class GameMessage;
class GameMessageResult;

class BattleServerDutiesView {
  public:
    virtual ~BattleServerDutiesView() = default;

    // Whether a move of the player is pending at the server or waiting for execution.
    virtual bool hasPendingOrWaitingMoves() const = 0;
    // Executes a move as if the player had made it (the screen's move controller).
    virtual void executeGameMessage(std::shared_ptr<GameMessage> message) = 0;
    // The battle controller hands the screen its move controller; the screen's gestures, the
    // refresh of available actions and executeGameMessage go through it.
    virtual void attachMoveController(BattleMovesController* moves) = 0;
    virtual BattleMovesController* moveController() const = 0;
    // Server results: the battle stopped for a surrender (actions and commands stopped, the move
    // number set just before the result's unless it is the next one); the end of the turn
    // confirmed.
    virtual void interruptGameOnSurrender(const GameMessageResult& result) = 0;
    virtual void onEndTurnReceivedFromGameServer() = 0;
};

}  // namespace qm
