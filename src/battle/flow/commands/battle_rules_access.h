#pragma once
// The rules-facing side of the battle controller a command is bound to: the controller derives
// from both the flow's and the rules' contexts. None for a flow context without rules.
#include "battle/flow/battle_flow_context.h"
#include "battle/rules/context/battle_context.h"

namespace qm {

inline BattleContext* BattleFlowContext::flowRules() {
    if (!rules_.known) {
        rules_.rules = dynamic_cast<BattleContext*>(this);
        rules_.known = true;
    }
    return rules_.rules;
}

inline BattleContext* rulesOf(BattleFlowContext* controller) {
    return controller ? controller->flowRules() : nullptr;
}

}  // namespace qm
