#pragma once
// Shared steps of the card-move actions: the rules side of the controller, a checked random
// index, the queue inserts and the local-player test.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/view/battle_card_motion_view.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"

namespace qm {
class BattleController;
class SummonCardCommand;
}  // namespace qm

namespace qm::cardmoves {

// The controller as the rules see it; none for a flow context without rules (queue tests).
inline BattleContext* rulesOf(BattleFlowContext* controller) {
    return dynamic_cast<BattleContext*>(controller);
}

// The battle controller behind the context; none for other contexts.
BattleController* controllerOf(BattleFlowContext* controller);

// An index in [0, count) from the battle's random source; a replayed value outside the range is
// logged and clamped, so it can never index past the list.
std::int32_t randomIndex(BattleFlowContext* controller, std::int32_t count, const char* who);

// A new card id from the battle's random source (a local id without one).
std::string newCardId(BattleFlowContext* controller);

// Inserts the commands at the head of the queue, in order, each followed by its playback.
void insertCommands(BattleFlowContext* controller, const CommandList& commands);

// Whether the side is the local player of the controller's battle.
bool isLocalPlayer(BattleFlowContext* controller, const GameUser* side);

// The completion callback handed to the screen: it keeps the action alive until it is called and
// completes it.
template <class A>
std::function<void()> finisher(A* action) {
    auto keep = action->weak_from_this().lock();
    return [action, keep] { action->ActionFinished(); };
}

// Steps owned by the draw service, the ability runs and the pause, as the card moves use them.
bool shouldCycleCard(GameInstance& instance, const CardInstance& card);
void addCopyToGraveyard(BattleFlowContext* controller, GameUser* side, CardInstancePtr card);
void addCopyToGraveyardInsertActionDirectly(BattleFlowContext* controller, GameUser* side,
                                            CardInstancePtr card, bool buildNewCard);
// The abilities of that time on every card of the sides (RunAbilityCommand).
CommandPtr runAbilityCommand(BattleFlowContext* controller, ExecutionTime time, bool isUserOfTurn);
// The card shown going back into its hand slot at slow speed.
std::shared_ptr<BattleAction> animateBackToHand(BattleFlowContext* controller, GameUser* side,
                                                CardInstancePtr card, CardSlotPtr slot);
// The card shown going into its hand slot: from the revealed place, with a pause.
std::shared_ptr<BattleAction> animateToHandSlot(BattleFlowContext* controller, GameUser* side,
                                                CardInstancePtr card, CardSlotPtr slot,
                                                DrawAnimationType animationType, bool fromRevealed);
// The side's empty-pile draw behaviour (a shuffle refills the pile from the void).
void runEmptyDeckDraw(BattleFlowContext* controller, GameUser* side);
// The draw sound, picked with the engine's random source.
void playDrawSound(BattleFlowContext* controller);
// Tells the summon that the consumed card's view is the one with that id.
void rememberConsumedView(const std::shared_ptr<SummonCardCommand>& summon,
                          const std::string& cardId);
// A pause of that many seconds at the head of the action list.
void insertPause(BattleFlowContext* controller, float seconds);
// A draw of the top pile card without the loss check, the on-draw reveal or the draw-time
// abilities; with a full hand the card stays on top of the pile and is shown going back.
CommandPtr drawCommand(BattleFlowContext* controller, GameUser* receiver,
                       DrawAnimationType animationType);
// Refreshes the status of the card with that id (UpdateCardStatusCommand).
CommandPtr updateCardStatusCommand(BattleFlowContext* controller, const std::string& cardId);
// Validates the slot, which resolves a dead card in it.
void validateSlot(BattleFlowContext* controller, const CardSlotPtr& slot);
// That draw, inserted at the head of the queue.
void queueDraw(BattleFlowContext* controller, GameUser* receiver, DrawAnimationType animationType);

}  // namespace qm::cardmoves
