#pragma once
// Damage to one card in play: through its defences (or around the shields), logged for the
// ability, shown as a hit, and the slot validated when the card drops to 0.
#include <cstdint>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionReduceHealth : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionReduceHealth(BattleFlowContext* controller);
    // Damage without an ability (the void's draw damage, say).
    ActionReduceHealth(BattleFlowContext* controller, CardSlotPtr targetSlot, GameUser* gameUser,
                       std::int32_t amount, bool avoidShields);

    std::int32_t healthToReduce = 0;
    bool avoidShields = false;
    // targetSlot and abilityInstance are the carrier's; `player`'s champion is the damage source.

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

// Declared for reflected damage; nothing creates it.
class ActionReflect : public ActionReduceHealth {
  public:
    using ActionReduceHealth::ActionReduceHealth;
};

}  // namespace qm
