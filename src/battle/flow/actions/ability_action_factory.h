#pragma once
// The playing class of each action kind that ability templates name. The battle controller builds
// the rules' actions through it.
#include <memory>

#include "battle/rules/context/ability_actions.h"

namespace qm {

class BattleFlowContext;

// The kind's playing action bound to the controller; none for a kind without one.
std::shared_ptr<AbilityAction> makeAbilityAction(BattleActionKind kind,
                                                 BattleFlowContext& controller);

}  // namespace qm
