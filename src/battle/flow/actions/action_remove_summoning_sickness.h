#pragma once
// Lets a recently summoned ally attack: clears its summoning sickness and queues the rebuild of
// its statuses at the head of the action list.
#include <string>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class ActionRemoveSummoningSickness : public BattleAction, public ActionSingleTarget {
  public:
    ActionRemoveSummoningSickness(BattleFlowContext* controller, std::string targetId);
    void Execute() override;
};

}  // namespace qm
