/*
 * Turns a battle action into one GameEngine step. The action methods pick the acting side, pack
 * the castable and any target slots into an ordered parameter list, run GameEngine::ExecuteAction,
 * and then hand the same game instance to the battle's service handler through SendGameInstance.
 * That order matters, since the response handler has to see the state after the step. An early
 * return skips both the step and the response. PlayOpponentTurn stands apart: it delegates to the
 * opponent object or to the moves controller. No state is kept between calls.
 */
#include "battle/flow/local_game_service_handler.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/abstract_game_command.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "LocalGameServiceHandler";

// A missing side yields a null user, so callers can pass on the result of a failed lookup without
// testing it first.
BasicUser* actingUser(const GameUser* side) {
    return side ? side->user.get() : nullptr;
}

// An explicit side wins; a null `gameUser` means whoever has the turn. The result can still be
// null when the game has no user of turn.
GameUser* sideOrUserOfTurn(GameInstance& gameInstance, GameUser* gameUser) {
    return gameUser ? gameUser : gameInstance.GetUserOfTurn();
}

// The castable's id, then the target slot when there is one.
GameParameters castableParameters(const std::string& id, const CardSlotPtr& targetSlot) {
    // The order is positional: with a slot the list is {id, slot}, without one it is just {id},
    // not {id, null}.
    GameParameters parameters{id};
    if (targetSlot)
        parameters.emplace_back(targetSlot);
    return parameters;
}

}  // namespace

void LocalGameServiceHandler::ExecuteAction(BattleController& battleController, ActionType action,
                                            std::int64_t userId) {
    GameInstance* instance = battleController.gameInstance.get();
    if (!instance)
        return;
    GameUser* side = instance->challenger && instance->challenger->userId() == userId
                         ? instance->challenger.get()
                         : instance->challenged.get();
    // These actions carry no castable and no target, so the parameter pointer is null rather than
    // the address of an empty list.
    GameEngine::ExecuteAction(battleController, action, actingUser(side), *instance, nullptr);
    SendGameInstance(battleController, *instance);
}

void LocalGameServiceHandler::ExecuteEquipment(BattleController& battleController,
                                               std::shared_ptr<EquipmentInstance> equipment,
                                               CardSlotPtr targetSlot, GameUser* gameUser) {
    GameInstance* instance = battleController.gameInstance.get();
    if (!instance || !equipment)
        return;
    const GameParameters parameters = castableParameters(equipment->id, targetSlot);
    GameEngine::ExecuteAction(battleController, ActionType::ACTIVATE_EQUIPMENT,
                              actingUser(sideOrUserOfTurn(*instance, gameUser)), *instance,
                              &parameters);
    SendGameInstance(battleController, *instance);
}

void LocalGameServiceHandler::ExecuteRelic(BattleController& battleController,
                                           std::shared_ptr<RelicInstance> relic,
                                           CardSlotPtr targetSlot, GameUser* gameUser) {
    GameInstance* instance = battleController.gameInstance.get();
    if (!instance || !relic)
        return;
    const GameParameters parameters = castableParameters(relic->id, targetSlot);
    GameEngine::ExecuteAction(battleController, ActionType::ACTIVATE_RELIC,
                              actingUser(sideOrUserOfTurn(*instance, gameUser)), *instance,
                              &parameters);
    SendGameInstance(battleController, *instance);
}

void LocalGameServiceHandler::ExecuteSpell(BattleController& battleController,
                                           GameInstance& gameInstance, CardInstancePtr spellCard,
                                           CardSlotPtr targetSlot, GameUser* gameUser) {
    // The side is settled before the card because the hand to search belongs to it.
    GameUser* user = sideOrUserOfTurn(gameInstance, gameUser);
    CardInstancePtr spell =
        spellCard && user ? GameInstance::GetCardInHand(user, spellCard->id) : nullptr;
    // The looked-up spell takes the first position even when it is null, so a target slot, if
    // given, is the second entry. The step runs in either case.
    GameParameters parameters{spell};
    if (targetSlot)
        parameters.emplace_back(targetSlot);
    GameEngine::ExecuteAction(battleController, ActionType::POWER_CARD, actingUser(user),
                              gameInstance, &parameters);
    SendGameInstance(battleController, gameInstance);
}

void LocalGameServiceHandler::SummonAlly(BattleController& battleController,
                                         GameInstance& gameInstance, CardInstancePtr card,
                                         CardSlotPtr targetSlot, GameUser* gameUser,
                                         CardSlotPtr secondarySlot) {
    GameUser* user = sideOrUserOfTurn(gameInstance, gameUser);
    if (!user || !targetSlot)
        return;
    // Only the index of the passed slot is used. It is mapped onto the acting side's own slots, so
    // the slot object in the parameters is the one held by `user`.
    const auto index = targetSlot->slot;
    // The sign is tested before the cast, because -1 cast to size_t becomes a huge value. With
    // five slots, indexes 0 to 4 select a slot, while -1 and 5 give null.
    CardSlotPtr fieldSlot = index >= 0 && static_cast<std::size_t>(index) < user->slots.size()
                                ? user->slots[static_cast<std::size_t>(index)]
                                : nullptr;
    CardInstancePtr ally = card ? GameInstance::GetCardInHand(user, card->id) : nullptr;
    // Read from the card passed in, not from the copy found in hand, so it holds even when the
    // hand lookup fails.
    const bool consumes = card && card->hasConsume();
    if (fieldSlot && !fieldSlot->IsEmpty() && !consumes) {
        Logger::warn(kPrefix, "SUMMON: Target Slot not empty!");
        return;
    }
    GameParameters parameters;
    if (ally)
        parameters.emplace_back(ally);
    // The slot is added even when null, followed by the flag. A full list reads {ally, fieldSlot,
    // true, secondarySlot}; an ally not found in hand is left out, and the list then starts with
    // the slot.
    parameters.emplace_back(fieldSlot);
    parameters.emplace_back(true);
    if (secondarySlot)
        parameters.emplace_back(secondarySlot);
    GameEngine::ExecuteAction(battleController, ActionType::SUMMON, actingUser(user), gameInstance,
                              &parameters);
    SendGameInstance(battleController, gameInstance);
}

void LocalGameServiceHandler::PlayOpponentTurn(BattleController& battleController) {
    GameInstance* instance = battleController.gameInstance.get();
    Opponent* opponent = battleController.getCurrentUserOpponent();
    if (!instance || !opponent)
        return;
    const GameUser* userOfTurn = instance->GetUserOfTurn();
    // The opponent object executes its own move under the local engine, when nobody has the turn,
    // or when the side of turn is not a player. Only a player's turn without the local engine
    // falls through.
    if (battleController.useLocalEngine || !userOfTurn || !userOfTurn->isPlayer()) {
        opponent->PlayNextMove();
        return;
    }
    // The local player's own side of a server battle under autoplay: its move goes the way of
    // the player's moves.
    if (GameMessagePtr move = opponent->getNextMove())
        battleController.getMovesController()->ExecuteGameMessage(std::move(move), nullptr);
}

// Passes a pointer to the caller's instance, with no copy made here, so the handler works on the
// same object the engine step was given.
void LocalGameServiceHandler::SendGameInstance(BattleController& battleController,
                                               GameInstance& gameInstance) {
    battleController.serviceHandler.HandleExecuteActionResponse(&gameInstance);
}

}  // namespace qm
