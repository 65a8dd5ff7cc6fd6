/*
 * Finds the player's side and lets DrawService carry out the draw action that GameEngine gives for
 * the round. An unknown side is logged and a full hand is passed over silently; neither sets
 * cardsDrawn.
 */
#include "battle/flow/commands/draw_cards_command.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/draw_service.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

void DrawCardsCommand::DoCommand(BattleController& battleController, BasicUser* player,
                                 GameInstance& instance, const GameParameters*) {
    GameUser* gameUser = player ? instance.GetGameUser(*player) : nullptr;
    if (!gameUser) {
        Logger::warn("DrawCardsCommand", "No side of the battle to draw for.");
        return;
    }
    // A side without hand slots has a full hand.
    if (gameUser->IsHandFull())
        return;
    // Must come before the draw, which takes its cards from the side sorted here.
    if (instance.tutorial)
        BattleTutorialHooks::current().sortCards(instance, *gameUser);
    const DrawAction action = GameEngine::GetDrawActionAtRound(instance);
    DrawService::executeDrawAction(battleController, instance, *gameUser, action);
    // With SELECT_THREE the flag is left as it was, because executing that action does not count
    // as having drawn.
    if (action != DrawAction::SELECT_THREE)
        gameUser->cardsDrawn = true;
}

}  // namespace qm
