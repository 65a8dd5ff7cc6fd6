#pragma once
// The controller of one side of a battle, made by the battle controller for the whole battle.
// The flow asks the side of turn to play one move at a time (PlayNextMove); the battle screen asks
// it for its starting-hand and revealed-card choices. The computer player lives in the layer
// above the flow and is made through Opponent::computerPlayerFactory; a remote human is a
// MultiplayerOpponent, whose moves arrive from the server.
#include <functional>
#include <memory>
#include <vector>

#include "battle/rules/state/card_slot.h"
#include "engine/task.h"

namespace qm {

class BattleController;
class GameInstance;
class GameMessage;
class GameUser;

using GameMessagePtr = std::shared_ptr<GameMessage>;

class Opponent {
  public:
    explicit Opponent(BattleController& battleController);
    virtual ~Opponent();
    Opponent(const Opponent&) = delete;
    Opponent& operator=(const Opponent&) = delete;

    // The work of one move, run as a task on the battle screen. The base ends at once.
    virtual engine::Task PlayTurn();
    // The starting-hand choice as a move; none in the base.
    virtual GameMessagePtr selectThreeStartingCards(GameUser* gameUser);
    // The choice among revealed cards as a move; none in the base.
    virtual GameMessagePtr selectFromRevealedCards(GameUser* gameUser);
    virtual void setAlternateAI() {}
    // The next move, chosen but not executed; none in the base.
    virtual GameMessagePtr getNextMove();
    virtual bool shouldDelayCardSelection() const { return false; }

    // The side of turn and its enemy, and the side's empty field slots.
    void InitializePerMove();
    // `player` and its enemy (the challenged when `player` is the challenger by user id).
    void InitializePerMove(GameUser* player);
    // Starts PlayTurn on the battle screen unless a turn task is running.
    void PlayNextMove();
    bool isTurnTaskRunning() const { return turnTask.running(); }

    // Builds the computer player of a side; the computer-opponent layer sets it. Without it the
    // battle controller makes an EndTurnOpponent.
    using Factory = std::function<std::unique_ptr<Opponent>(BattleController&)>;
    static inline Factory computerPlayerFactory;

    engine::TaskHandle turnTask;
    BattleController* battleController;
    GameInstance* gameInstance;
    GameUser* playerOfTurn = nullptr;
    GameUser* enemyOfTurn = nullptr;
    std::vector<CardSlotPtr> emptySlots;
    int mostExpensiveEquipment = 0;
    int equipmentCount = 0;

  protected:
    // A task body ends through this, so a task that ends in its first step leaves no handle.
    void clearTurnTask() { turnTask = {}; }
    // True (after restarting the queue) when the battle is busy outside its play state, so no
    // move may be made now; the flow asks again once the queue is idle.
    bool busyOutsidePlayState();
};

// A remote player: it makes no move, it only waits for the local player's turn.
class MultiplayerOpponent : public Opponent {
  public:
    using Opponent::Opponent;
    engine::Task PlayTurn() override;
    GameMessagePtr selectThreeStartingCards(GameUser* gameUser) override;
    bool shouldDelayCardSelection() const override { return false; }
};

// The computer side of this build until the computer player is installed: every move it makes is
// the end of its turn (the end-turn move's rules step: the attack phase, or the end of the turn
// once it has attacked with a separate attack phase).
class EndTurnOpponent : public Opponent {
  public:
    using Opponent::Opponent;
    engine::Task PlayTurn() override;
};

using OpponentPtr = std::unique_ptr<Opponent>;

}  // namespace qm
