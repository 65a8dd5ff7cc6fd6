#pragma once
// Queues the custom actions (copy, steal, swap, split buffs and the like) whose logic lives in
// the action itself, each in its own add-action command.
#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class CustomAbilityHandler : public AbilityHandler {
  public:
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    void RunRestore(BattleContext&, const CardSlotPtr&, const AbilityTemplate&,
                    const AbilityInstancePtr&, GameInstance&, ExecutionTime, GameUser*,
                    GameUser*) override {}
};

}  // namespace qm
