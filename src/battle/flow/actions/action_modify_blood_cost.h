#pragma once
// Changes the blood cost of the equipment in a slot (negated for the undo) and refreshes that
// side's blood-ability buttons and the available moves.
#include <cstdint>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionModifyBloodCost : public AbilityAction, public PlayableAction {
  public:
    explicit ActionModifyBloodCost(BattleFlowContext* controller);

    std::int32_t amount = 0;
    GameUser* gameUser = nullptr;
    // targetSlot is the carrier's.

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
