#pragma once
// Shared steps of the card-move actions: the rules side of the controller, a checked random
// index, the queue inserts and the local-player test.
#include <cstdint>
#include <string>

#include "battle/flow/battle_flow_context.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"

namespace qm::cardmoves {

// The controller as the rules see it; none for a flow context without rules (queue tests).
inline BattleContext* rulesOf(BattleFlowContext* controller) {
    return dynamic_cast<BattleContext*>(controller);
}

// An index in [0, count) from the battle's random source; a replayed value outside the range is
// logged and clamped, so it can never index past the list.
std::int32_t randomIndex(BattleFlowContext* controller, std::int32_t count, const char* who);

// A new card id from the battle's random source (a local id without one).
std::string newCardId(BattleFlowContext* controller);

// Inserts the commands at the head of the queue, in order, each followed by its playback.
void insertCommands(BattleFlowContext* controller, const CommandList& commands);

// Whether the side is the local player of the controller's battle.
bool isLocalPlayer(BattleFlowContext* controller, const GameUser* side);

}  // namespace qm::cardmoves
