#pragma once
// Draw actions without behaviour of their own: they complete at once. ActionDraw is the action
// the draw templates name; their handler builds its own commands instead, so nothing plays it.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class ActionDraw : public AbilityAction, public PlayableAction {
  public:
    explicit ActionDraw(BattleFlowContext* controller)
        : AbilityAction(BattleActionKind::ActionDraw), PlayableAction(controller) {}
    std::string ToString() const override { return "ActionDraw"; }
};

class ActionDrawEventCard : public BattleAction, public PlayableAction {
  public:
    using PlayableAction::PlayableAction;
    std::string ToString() const override { return "ActionDrawEventCard"; }
};

}  // namespace qm
