#pragma once
// Health changes of one attack card that keep within its maximum (heal) or set both the maximum
// and the current health (set health).
#include <cstdint>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionHeal : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionHeal(BattleFlowContext* controller);

    std::int32_t amount = 0;
    bool playEffect = true;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

class ActionSetHealth : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionSetHealth(BattleFlowContext* controller);

    std::int32_t newHealth = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
