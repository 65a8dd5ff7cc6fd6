/*
 * Gives an action its battle, its screen and a text for logs, with the class name as the default.
 */
#include "battle/flow/playable_action.h"

#include <typeinfo>

#include "battle/flow/battle_flow_context.h"
#include "engine/type_name.h"

namespace qm {

PlayableAction::PlayableAction(BattleFlowContext* controller)
    : battleController(controller), battleView(controller ? controller->flowView() : nullptr) {}

std::string PlayableAction::ToString() const {
    return engine::typeName(typeid(*this));
}

std::string describeAction(const BattleAction* action) {
    if (!action)
        return {};
    // PlayableAction is not derived from BattleAction, so this casts across to the object's other
    // base.
    if (const auto* p = dynamic_cast<const PlayableAction*>(action))
        return p->ToString();
    return engine::typeName(typeid(*action));
}

}  // namespace qm
