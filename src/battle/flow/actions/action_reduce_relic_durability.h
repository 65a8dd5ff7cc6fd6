#pragma once
// Wears a relic down: lowers its durability by `amount` (no lower bound; at 0 or below its
// passive abilities stop running).
#include <cstdint>
#include <string>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class AbilityTemplate;
class GameUser;

class ActionReduceRelicDurability : public BattleAction, public ActionSingleTarget {
  public:
    // `relicId` names the relic instance.
    ActionReduceRelicDurability(BattleFlowContext* controller, std::string relicId,
                                std::int32_t amount);

    std::int32_t amount;
    // Not read when played.
    bool playEffect = true;

    // From an ability: its current value, the target slot's card; no effect off the fields.
    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability);
    void Execute() override;
    std::string ToString() const override;
};

}  // namespace qm
