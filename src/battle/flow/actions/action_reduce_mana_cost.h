/*
 * Declares two separate actions with the same shape, one lowering and one raising a cost; they
 * differ in their action kind and in the sign used when they play.
 */
#pragma once
// Mana cost changes of any card found by id; no lower bound.
#include <cstdint>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionReduceManaCost : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionReduceManaCost(BattleFlowContext* controller);

    // Filled by Init and subtracted when played; at the default of 0 the cost stays the same.
    std::int32_t amount = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

class ActionIncreaseManaCost : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionIncreaseManaCost(BattleFlowContext* controller);

    // Added to the cost when played, with the sign it was given.
    std::int32_t amount = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
