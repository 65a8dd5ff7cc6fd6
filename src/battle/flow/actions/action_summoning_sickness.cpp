/*
 * Holds only constructors, each passing its own action kind to AbilityAction and the controller to
 * ActionSingleTarget; the classes add no behaviour of their own.
 */
#include "battle/flow/actions/action_summoning_sickness.h"

namespace qm {

ActionSummoningSickness::ActionSummoningSickness(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionSummoningSickness), ActionSingleTarget(controller) {}

ActionStagger::ActionStagger(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionStagger), ActionSingleTarget(controller) {}

ActionCleanse::ActionCleanse(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionCleanse), ActionSingleTarget(controller) {}

}  // namespace qm
