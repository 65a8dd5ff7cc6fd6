#pragma once
// The rules-facing side of the battle controller a command is bound to: the controller derives
// from both the flow's and the rules' contexts. None for a flow context without rules.
#include "battle/flow/battle_flow_context.h"
#include "battle/rules/context/battle_context.h"

namespace qm {

inline BattleContext* rulesOf(BattleFlowContext* controller) {
    return dynamic_cast<BattleContext*>(controller);
}

}  // namespace qm
