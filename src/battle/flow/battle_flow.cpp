/*
 * Drives a battle from setup to its end, one evaluation at a time. UpdateBattleState reads the
 * controller's state, runs the action that belongs to it and, where the next step must not wait,
 * sets the new state and evaluates again in the same call. Several states first wait for the
 * command queue to be idle, so an evaluation made too early changes nothing and a later one picks
 * the step up. A playing turn goes to onUserEnabled, where the one-player and multiplayer flows
 * decide between the computer, the remote side and the player's own input.
 */
#include "battle/flow/battle_flow.h"

#include <memory>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/battle_start_command.h"
#include "battle/flow/draw_service.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/game_service.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

namespace {

// A missing side becomes -1, so the actions below can be given an id without a null check at every
// call.
std::int64_t userIdOf(const GameUser* side) {
    return side ? side->userId() : -1;
}

// Needs both sides present, since it dereferences them; the STATE_DRAW_CARDS case checks that
// before calling. The tutorial's sorting has to follow the shuffle, which would otherwise undo the
// scripted order.
void startBattle(BasicBattleFlow& flow, GameInstance& gameInstance,
                 BattleController& battleController) {
    for (GameUser* side : {gameInstance.challenger.get(), gameInstance.challenged.get()})
        DrawService::ShufflePile(battleController, *side);
    if (BattleTutorialHooks::isActive())
        for (GameUser* side : {gameInstance.challenger.get(), gameInstance.challenged.get()})
            BattleTutorialHooks::current().sortCards(gameInstance, *side);
    flow.InitBattle(battleController);
}

}  // namespace

void BasicBattleFlow::UpdateBattleState(GameInstance& gameInstance,
                                        BattleController& battleController) {
    BattleServiceHandler& queue = battleController.serviceHandler;
    // Asked for only where a case needs them: most calls find nothing to do.
    const auto userOfTurn = [&gameInstance] { return gameInstance.GetUserOfTurn(); };
    switch (battleController.GetBattleState()) {
        case BattleState::STATE_INIT: {
            // This command holds the queue until onSetupComplete, which is called last, after both
            // sides' start and draw actions and the tutorial hook have run.
            auto setup = std::make_shared<TutorialSetupCommand>(battleController);
            queue.InsertCommand(setup, &gameInstance);
            battleController.refreshAvailableMoves();
            // Set ahead of the actions, so an evaluation made while they run finds the drawing
            // state and does not set the battle up a second time.
            battleController.SetBattleState(BattleState::STATE_DRAW_CARDS);
            const std::int64_t challenger = userIdOf(gameInstance.challenger.get());
            const std::int64_t challenged = userIdOf(gameInstance.challenged.get());
            GameService::ExecuteAction(battleController, ActionType::GAME_START, challenger);
            GameService::ExecuteAction(battleController, ActionType::GAME_START, challenged);
            GameService::ExecuteAction(battleController, ActionType::DRAW_CARDS, challenger);
            GameService::ExecuteAction(battleController, ActionType::DRAW_CARDS, challenged);
            BattleTutorialHooks::current().battleStarted(battleController);
            setup->onSetupComplete();
            return;
        }
        case BattleState::STATE_BEGIN_TURN:
            // The state moves on before the action runs, so an evaluation made during it cannot
            // begin the same turn twice.
            battleController.SetBattleState(BattleState::STATE_PLAY_TURN);
            GameService::ExecuteAction(battleController, ActionType::BEGIN_TURN,
                                       userIdOf(userOfTurn()));
            return;
        case BattleState::STATE_DRAW_CARDS:
            // One drawn hand is not enough: the state stays as it is until an evaluation finds
            // both flags set.
            if (gameInstance.challenger && gameInstance.challenged &&
                gameInstance.challenger->cardsDrawn && gameInstance.challenged->cardsDrawn)
                startBattle(*this, gameInstance, battleController);
            return;
        case BattleState::STATE_PLAY_TURN:
            onUserEnabled(battleController, gameInstance, userOfTurn());
            return;
        case BattleState::STATE_ATTACK_PHASE_START:
            // The state is not changed in this case; with commands still queued nothing happens
            // and a later evaluation tries again.
            if (queue.IsIdle())
                GameService::ExecuteAction(battleController, ActionType::ATTACK_START,
                                           userIdOf(userOfTurn()));
            return;
        case BattleState::STATE_ATTACK: {
            if (!queue.IsIdle())
                return;
            GameUser* attacker = userOfTurn();
            GameUser* defender = gameInstance.GetEnemyOfTurn();
            // Leaving STATE_ATTACK before any ability is queued makes this case run once per
            // attack. The next evaluation waits in STATE_ATTACK_PHASE_END until those commands are
            // done.
            battleController.SetBattleState(BattleState::STATE_ATTACK_PHASE_END);
            battleController.removeSummoningSickness(attacker);
            // Both insert at the head: the enemy's after-defence work lands in front of the
            // attacker's after-attack work.
            AbilityLifeCycleController::RunAbilitiesIn(
                battleController, ExecutionTime::AFTER_ATTACK_PHASE, gameInstance, attacker,
                defender, nullptr, true, nullptr);
            AbilityLifeCycleController::RunAbilitiesIn(
                battleController, ExecutionTime::AFTER_DEFENSE_PHASE, gameInstance, defender,
                attacker, nullptr, true, nullptr);
            return;
        }
        case BattleState::STATE_ATTACK_PHASE_END:
            if (!queue.IsIdle())
                return;
            // With separate attacks the attack does not end the turn: the same user goes back to
            // playing. The nested evaluation hands the turn out at once; without it a computer's
            // turn would stand still until the next evaluation.
            if (gameInstance.config && gameInstance.config->separateAttack) {
                battleController.SetBattleState(BattleState::STATE_PLAY_TURN);
                UpdateBattleState(gameInstance, battleController);
                return;
            }
            GameService::ExecuteAction(battleController, ActionType::END_TURN,
                                       userIdOf(userOfTurn()));
            return;
        case BattleState::STATE_TURN_FINISHED:
            if (!queue.IsIdle())
                return;
            battleController.refreshAvailableMoves();
            if (BattleView* view = battleController.getBattleView())
                view->stopHighlight();
            // The user of turn is read again in the nested call, so BEGIN_TURN goes to whoever has
            // the turn by then.
            battleController.SetBattleState(BattleState::STATE_BEGIN_TURN);
            UpdateBattleState(gameInstance, battleController);
            return;
        // Resting states: no evaluation leads out of them, so something else has to set the next
        // state.
        case BattleState::STATE_CHANGE_TURN:
        case BattleState::STATE_GAME_OVER:
            return;
    }
}

// The start command is queued before the first turn begins, so it is in the queue ahead of the
// evaluation that runs BEGIN_TURN. Without a battle the command and the state are still set, but
// nothing is evaluated.
void BasicBattleFlow::InitBattle(BattleController& battleController) {
    GameInstance* instance = battleController.gameInstance.get();
    battleController.serviceHandler.AddCommand(
        std::make_shared<BattleStartCommand>(battleController), instance);
    battleController.SetBattleState(BattleState::STATE_BEGIN_TURN);
    if (instance)
        UpdateBattleState(*instance, battleController);
}

// The switch flips in every case, even with no battle running. If the battle is busy or not in a
// playing state, nothing is played now and the flag takes effect at the next hand-out.
void BasicBattleFlow::ChangeAutoplayMode() {
    autoPlay = !autoPlay;
    if (!autoPlay)
        return;
    BattleController* current = GameEngine::battleController;
    if (!current || current->battleFinished || !current->gameInstance ||
        current->gameInstance->gameOver)
        return;
    if (current->serviceHandler.isIdleOrWaitingForSelection() && current->IsInPlayingState())
        StartAutoplayTurn();
}

void BasicBattleFlow::onUserEnabled(BattleController&, GameInstance&, GameUser*) {}

// Works on the engine's current battle, not on one passed in, and does nothing without it. The
// available moves are refreshed before the action that plays the turn.
void BasicBattleFlow::StartAutoplayTurn() {
    BattleController* current = GameEngine::battleController;
    if (!current || !current->gameInstance)
        return;
    current->refreshAvailableMoves();
    current->SetBattleState(BattleState::STATE_PLAY_TURN);
    GameService::ExecuteAction(*current, ActionType::PLAY_OPPONENT_TURN,
                               userIdOf(current->gameInstance->GetUserOfTurn()));
}

// Autoplay is asked first, so while it is on both sides' turns go through StartAutoplayTurn. With
// it off, the enemy's turn is played for it and the player's turn just waits for input.
void OnePlayerFlow::onUserEnabled(BattleController& battleController, GameInstance& gameInstance,
                                  GameUser* userOfTurn) {
    if (!battleController.serviceHandler.isIdleOrWaitingForSelection())
        return;
    if (autoPlay)
        StartAutoplayTurn();
    else if (!gameInstance.IsPlayerTurn())
        GameService::ExecuteAction(battleController, ActionType::PLAY_OPPONENT_TURN,
                                   userIdOf(userOfTurn));
    else
        battleController.SetBattleState(BattleState::STATE_PLAY_TURN);
}

// Whose turn it is comes first here, unlike in the one-player flow: autoplay must not play for the
// remote side, whose turn goes to its opponent object even with the switch on.
void MultiPlayerFlow::onUserEnabled(BattleController& battleController, GameInstance& gameInstance,
                                    GameUser* userOfTurn) {
    if (!battleController.serviceHandler.isIdleOrWaitingForSelection())
        return;
    if (!gameInstance.IsPlayerTurn()) {
        GameService::ExecuteAction(battleController, ActionType::PLAY_OPPONENT_TURN,
                                   userIdOf(userOfTurn));
    } else if (!autoPlay) {
        battleController.SetBattleState(BattleState::STATE_PLAY_TURN);
    } else {
        // A move still pending or waiting blocks autoplay, so a second one is not started on top
        // of it. Without a view there is nothing to wait for.
        BattleView* view = battleController.getBattleView();
        if (!view || !view->hasPendingOrWaitingMoves())
            StartAutoplayTurn();
    }
}

}  // namespace qm
