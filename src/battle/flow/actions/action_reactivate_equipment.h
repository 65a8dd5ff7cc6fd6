#pragma once
// Makes the equipment in the target slot usable again this turn.
#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionReactivateEquipment : public AbilityAction, public PlayableAction {
  public:
    explicit ActionReactivateEquipment(BattleFlowContext* controller);

    GameUser* gameUser = nullptr;

    // The ability's target; the side is the player when the player owns that slot, else the
    // enemy.
    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
    std::string ToString() const override { return "ActionReactivateEquipment"; }
};

}  // namespace qm
