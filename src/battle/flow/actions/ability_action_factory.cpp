#include "battle/flow/actions/ability_action_factory.h"

#include "battle/flow/actions/action_copy.h"
#include "battle/flow/actions/action_peek.h"
#include "battle/flow/actions/action_steal.h"
#include "battle/flow/actions/action_summon.h"
#include "battle/flow/battle_flow_context.h"

namespace qm {

namespace {

// Every playing action takes its controller at construction.
template <class A>
std::shared_ptr<AbilityAction> make(BattleFlowContext& controller) {
    return std::make_shared<A>(&controller);
}

}  // namespace

std::shared_ptr<AbilityAction> makeAbilityAction(BattleActionKind kind,
                                                 BattleFlowContext& controller) {
    switch (kind) {
        case BattleActionKind::ActionSummon:
            return make<ActionSummon>(controller);
        case BattleActionKind::ActionCopy:
            return make<ActionCopy>(controller);
        case BattleActionKind::ActionSteal:
            return make<ActionSteal>(controller);
        case BattleActionKind::ActionPeek:
            return make<ActionPeek>(controller);
        case BattleActionKind::ActionStopPeeking:
            return make<ActionStopPeeking>(controller);
        default:
            (void)controller;
            return nullptr;
    }
}

}  // namespace qm
