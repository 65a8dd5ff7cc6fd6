#pragma once
// Exchanges the strength of the target slot's card with that of the first attack card its
// ability's secondary condition names.
#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionSwapStrength : public AbilityAction, public PlayableAction {
  public:
    explicit ActionSwapStrength(BattleFlowContext* controller);

    GameUser* gameUser = nullptr;
    GameUser* opponent = nullptr;
    // targetSlot and abilityInstance are the carrier's.

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
