#pragma once
// Starts a peek at the target card, or stops one when the ability's cost is 2.
#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class PeekHandler : public AbilityHandler {
  public:
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    // A peek is stopped by a second ability, not by an undo.
    void RunRestore(BattleContext&, const CardSlotPtr&, const AbilityTemplate&,
                    const AbilityInstancePtr&, GameInstance&, ExecutionTime, GameUser*,
                    GameUser*) override {}
};

}  // namespace qm
