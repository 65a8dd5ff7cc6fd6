#pragma once
// Combat actions that carry no sequencing of their own.
#include <string>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

// Completes at once; nothing in a battle builds it.
class ActionAttackPhaseFinish : public BattleAction, public PlayableAction {
  public:
    explicit ActionAttackPhaseFinish(BattleFlowContext* battleController)
        : PlayableAction(battleController) {}
    std::string ToString() const override { return "ActionAttackPhaseFinish"; }
};

// The base behaviour on its target card: completes at once; nothing in a battle builds it.
class ActionAttackTwice : public BattleAction, public ActionSingleTarget {
  public:
    explicit ActionAttackTwice(BattleFlowContext* battleController)
        : ActionSingleTarget(battleController) {}
    std::string ToString() const override { return "ActionAttackTwice"; }
};

// The action of the blocker template: the property handler has already written the card's
// blocker flag, so the action only marks the step in the playback.
class ActionAllyBlock : public AbilityAction, public PlayableAction {
  public:
    explicit ActionAllyBlock(BattleFlowContext* battleController)
        : AbilityAction(BattleActionKind::ActionAllyBlock), PlayableAction(battleController) {}
    std::string ToString() const override { return "ActionAllyBlock"; }
};

}  // namespace qm
