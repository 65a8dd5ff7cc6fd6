#pragma once
// Veils its target card in play.
#include <string>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class ActionVeil : public BattleAction, public ActionSingleTarget {
  public:
    ActionVeil(BattleFlowContext* controller, std::string targetId);
    void Execute() override;
};

}  // namespace qm
