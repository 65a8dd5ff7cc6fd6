/*
 * Passes rules steps on to the code that runs them. Flow steps, summons, spells, equipment and
 * relics go to LocalGameServiceHandler, while the two card choices pack their cards into
 * GameParameters and call GameEngine directly. The choices run on the battle held by the
 * controller and do nothing when it holds none.
 */
#include "battle/flow/game_service.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/abstract_game_command.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/local_game_service_handler.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void GameService::ExecuteAction(BattleController& battleController, ActionType action,
                                std::int64_t userId) {
    // The opponent's move takes no user id, so `userId` is ignored on this branch.
    if (action == ActionType::PLAY_OPPONENT_TURN)
        LocalGameServiceHandler::PlayOpponentTurn(battleController);
    else
        LocalGameServiceHandler::ExecuteAction(battleController, action, userId);
}

void GameService::SummonAlly(BattleController& battleController, GameInstance& gameInstance,
                             CardInstancePtr card, CardSlotPtr targetSlot, GameUser* gameUser,
                             CardSlotPtr secondarySlot) {
    // The default side is resolved here, so the handler receives the user of turn in place of a
    // null `gameUser`.
    LocalGameServiceHandler::SummonAlly(
        battleController, gameInstance, std::move(card), std::move(targetSlot),
        gameUser ? gameUser : gameInstance.GetUserOfTurn(), std::move(secondarySlot));
}

void GameService::ExecuteSpell(BattleController& battleController, GameInstance& gameInstance,
                               CardInstancePtr spellCard, CardSlotPtr targetSlot,
                               GameUser* gameUser) {
    LocalGameServiceHandler::ExecuteSpell(battleController, gameInstance, std::move(spellCard),
                                          std::move(targetSlot),
                                          gameUser ? gameUser : gameInstance.GetUserOfTurn());
}

void GameService::ExecuteEquipment(BattleController& battleController,
                                   std::shared_ptr<EquipmentInstance> equipment,
                                   CardSlotPtr targetSlot, GameUser* gameUser) {
    // Unlike a summon or a spell, equipment gets no default side: with no battle passed in to ask
    // for the user of turn, a null `gameUser` goes through as it is. ExecuteRelic does the same.
    LocalGameServiceHandler::ExecuteEquipment(battleController, std::move(equipment),
                                              std::move(targetSlot), gameUser);
}

void GameService::ExecuteRelic(BattleController& battleController,
                               std::shared_ptr<RelicInstance> relic, CardSlotPtr targetSlot,
                               GameUser* gameUser) {
    LocalGameServiceHandler::ExecuteRelic(battleController, std::move(relic), std::move(targetSlot),
                                          gameUser);
}

void GameService::SelectStartingCards(BattleController& battleController, GameInstance&,
                                      GameUser* gameUser, std::vector<CardInstancePtr> cards) {
    GameInstance* instance = battleController.gameInstance.get();
    if (!instance)
        return;
    // The parameters live on this stack frame and are passed by address, so a command must not
    // keep the pointer after the step returns.
    const GameParameters parameters{std::move(cards)};
    // A null `gameUser` becomes a null user for the command; it is not replaced by the user of
    // turn.
    GameEngine::ExecuteAction(battleController, ActionType::SELECT_STARTING_CARDS,
                              gameUser ? gameUser->user.get() : nullptr, *instance, &parameters);
}

void GameService::SelectRevealedCard(BattleController& battleController, GameInstance& gameInstance,
                                     CardInstancePtr selectedCard, GameUser* gameUser) {
    GameInstance* instance = battleController.gameInstance.get();
    if (!instance)
        return;
    const GameParameters parameters{std::move(selectedCard)};
    GameEngine::ExecuteAction(battleController, ActionType::SELECT_REVEALED_CARD,
                              gameUser ? gameUser->user.get() : nullptr, *instance, &parameters);
    // Listeners are told after the step, when the choice has been applied, and before the queue is
    // kicked. ExecuteAction reports no result, so both calls also follow a step that validation
    // stopped; just a controller without a battle skips them.
    battleController.serviceHandler.notifyCardSelected();
    battleController.serviceHandler.HandleExecuteActionResponse(&gameInstance);
}

}  // namespace qm
