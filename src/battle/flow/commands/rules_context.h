#pragma once
// The battle controller behind a command's flow context: the commands that build rules commands
// and actions, or call the draw service, reach it through this.
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_flow_context.h"

namespace qm {

// None when the context is not a battle controller (a bare queue test).
inline BattleController* battleControllerOf(BattleFlowContext* controller) {
    return dynamic_cast<BattleController*>(controller);
}

}  // namespace qm
