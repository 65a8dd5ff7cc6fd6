#include "battle/flow/actions/ability_action_factory.h"

#include "battle/flow/actions/combat_actions.h"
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
        case BattleActionKind::ActionAllyBlock:
            return make<ActionAllyBlock>(controller);
        default:
            (void)controller;
            return nullptr;
    }
}

}  // namespace qm
