#pragma once
// The action of the summon templates: the summon handler does the work, so playing it only
// completes.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionSummon : public AbilityAction, public PlayableAction {
  public:
    explicit ActionSummon(BattleFlowContext* controller)
        : AbilityAction(BattleActionKind::ActionSummon), PlayableAction(controller) {}

    std::string ToString() const override { return "ActionSummon"; }
};

}  // namespace qm
