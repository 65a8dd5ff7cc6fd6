#pragma once
// A side's blood gain (never below 0, no upper bound); shown with "Generic/GainBlood" unless the
// side's blood abilities are hidden.
#include <cstdint>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionGainSkill : public AbilityAction, public PlayableAction {
  public:
    explicit ActionGainSkill(BattleFlowContext* controller);
    ActionGainSkill(BattleFlowContext* controller, GameUser* gameUser, std::int32_t ammountGained);

    GameUser* gameUser = nullptr;
    std::int32_t skillAmount = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
