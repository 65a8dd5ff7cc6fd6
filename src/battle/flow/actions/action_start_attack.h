#pragma once
// The two actions that open a side's attack phase: the first marks the phase started and the turn
// in which the side attacked, the second queues the phase triggers of both fields.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class ActionStartAttack : public BattleAction, public PlayableAction {
  public:
    explicit ActionStartAttack(BattleFlowContext* battleController)
        : PlayableAction(battleController) {}
    void Execute() override;
    std::string ToString() const override { return "ActionStartAttack"; }
};

// The defenders' BEFORE_DEFENSE_PHASE abilities run before the attackers' BEFORE_ATTACK_PHASE
// ones: the second list goes in front of the first.
class ActionBeforeAttackPhase : public BattleAction, public PlayableAction {
  public:
    explicit ActionBeforeAttackPhase(BattleFlowContext* battleController)
        : PlayableAction(battleController) {}
    void Execute() override;
    std::string ToString() const override { return "ActionBeforeAttackPhase"; }
};

}  // namespace qm
