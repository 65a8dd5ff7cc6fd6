/*
 * Runs one side's move as a task on the battle screen and keeps that task's handle in turnTask,
 * which stops a second move from starting while one runs. PlayNextMove launches the virtual
 * PlayTurn, and every PlayTurn body here clears the handle before it ends. The two overrides first
 * ask busyOutsidePlayState whether a move may be made at all. The remote side then merely waits
 * for the local player's turn, while the end-turn side sends one message through the moves
 * controller.
 */
#include "battle/flow/opponent.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/rules/state/game_instance.h"
#include "engine/component.h"

namespace qm {

Opponent::Opponent(BattleController& controller)
    : battleController(&controller), gameInstance(controller.gameInstance.get()) {}

Opponent::~Opponent() {
    // A suspended PlayTurn still uses this object's members, so it must be stopped before they are
    // destroyed.
    auto task = std::move(turnTask);
    task.stop();
}

engine::Task Opponent::PlayTurn() {
    clearTurnTask();
    co_return;
}

GameMessagePtr Opponent::selectThreeStartingCards(GameUser*) {
    return nullptr;
}

GameMessagePtr Opponent::selectFromRevealedCards(GameUser*) {
    return nullptr;
}

GameMessagePtr Opponent::getNextMove() {
    return nullptr;
}

void Opponent::InitializePerMove() {
    InitializePerMove(gameInstance ? gameInstance->GetUserOfTurn() : nullptr);
    if (gameInstance)
        enemyOfTurn = gameInstance->GetEnemyOfTurn();
}

void Opponent::InitializePerMove(GameUser* player) {
    playerOfTurn = player;
    // Cleared before the early return, so a null player leaves no enemy or slots from the previous
    // move.
    enemyOfTurn = nullptr;
    emptySlots.clear();
    if (!gameInstance || !player)
        return;
    // Compared by user id, not by pointer, so another object for the same user still counts as the
    // challenger.
    const bool isChallenger =
        gameInstance->challenger && player->userId() == gameInstance->challenger->userId();
    enemyOfTurn = isChallenger ? gameInstance->challenged.get() : gameInstance->challenger.get();
    for (const auto& slot : player->slots)
        if (slot && slot->IsEmpty())
            emptySlots.push_back(slot);
}

void Opponent::PlayNextMove() {
    if (turnTask.running())
        return;
    BattleView* view = battleController->getBattleView();
    engine::Component* host = view ? view->taskHost() : nullptr;
    if (!host)
        return;
    auto handle = host->startTask(PlayTurn());
    // PlayTurn may finish inside startTask, having already cleared turnTask; storing its handle
    // then would bring back a finished task.
    if (handle.running())
        turnTask = handle;
}

bool Opponent::busyOutsidePlayState() {
    // An idle queue outside the play state does not hold the move back; only a queue with work
    // does.
    if (battleController->IsInPlayingState() || battleController->serviceHandler.IsIdle())
        return false;
    if (gameInstance)
        battleController->serviceHandler.HandleExecuteActionResponse(gameInstance);
    return true;
}

engine::Task MultiplayerOpponent::PlayTurn() {
    if (busyOutsidePlayState()) {
        clearTurnTask();
        co_return;
    }
    while (gameInstance && !gameInstance->IsPlayerTurn())
        co_await engine::nextFrame();
    clearTurnTask();
}

GameMessagePtr MultiplayerOpponent::selectThreeStartingCards(GameUser*) {
    return nullptr;
}

engine::Task EndTurnOpponent::PlayTurn() {
    if (busyOutsidePlayState()) {
        clearTurnTask();
        co_return;
    }
    InitializePerMove();
    if (playerOfTurn && gameInstance) {
        // With a separate attack phase the side attacks first and ends its turn afterwards;
        // otherwise ending the turn runs the attack phase.
        const bool separateAttack = gameInstance->config && gameInstance->config->separateAttack;
        // One message per call: with a separate attack phase the first call sends ATTACK, and a
        // later one, once the side has attacked, sends END_TURN.
        const GameMessageType type = separateAttack && !gameInstance->UserOfTurnAlreadyAttacked()
                                         ? GameMessageType::ATTACK
                                         : GameMessageType::END_TURN;
        // The message takes a shared pointer, so the raw playerOfTurn is matched back to its
        // owner.
        const auto side = playerOfTurn == gameInstance->challenger.get() ? gameInstance->challenger
                                                                         : gameInstance->challenged;
        battleController->getMovesController()->ExecuteGameMessage(
            std::make_shared<GameMessage>(side, type), nullptr);
    }
    clearTurnTask();
}

}  // namespace qm
