#pragma once
// Takes mana from a champion (never below 0): paid costs and mana-loss abilities; shown with
// "Generic/SpendMana".
#include <cstdint>
#include <memory>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class CardInstanceChampion;

class ActionManaDrain : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionManaDrain(BattleFlowContext* controller);
    ActionManaDrain(BattleFlowContext* controller, const CardInstanceChampion& championInstance,
                    std::int32_t manaCost);

    std::int32_t amount = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
