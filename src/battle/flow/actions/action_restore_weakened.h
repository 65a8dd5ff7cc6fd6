#pragma once
// The undo of the weakened status: sets the flag from the restore value and shows the strength.
#include <cstdint>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionRestoreWeakened : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionRestoreWeakened(BattleFlowContext* controller);

    std::int32_t restoreValue = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
