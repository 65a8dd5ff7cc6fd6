#pragma once
// The rules side of a flow controller: the battle controller is both, and the commands that build
// rules commands and actions reach it through this.
#include "battle/flow/battle_flow_context.h"
#include "battle/rules/context/battle_context.h"

namespace qm {

// None when the controller does not also serve the rules (a bare queue test).
inline BattleContext* rulesContext(BattleFlowContext* controller) {
    return dynamic_cast<BattleContext*>(controller);
}

}  // namespace qm
