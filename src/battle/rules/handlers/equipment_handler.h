#pragma once
// Blood-cost changes and equipment reactivation: the value and the choice of action are made
// here, the change itself by the queued action.
#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class EquipmentHandler : public AbilityHandler {
  public:
    // The signed value passed to the action (negative for a reduction).
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    void RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
                    GameInstance& instance, ExecutionTime time, GameUser* player,
                    GameUser* enemy) override;

    // The ability's special animation on the widget of every unlocked equipment of the owner.
    static void PlayEquipmentEffect(BattleContext& battleController, const Ability& ability,
                                    const GameUser* owner);
};

}  // namespace qm
