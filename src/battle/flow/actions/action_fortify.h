/*
 * Declares the two actions that give one card a health bonus and take it away; both can get their
 * target through Init, and ActionFortify can also be built directly from a target id and an
 * amount.
 */
#pragma once
// Raises a card's maximum and current health; its undo only reports completion, as the handler
// restores the maximum itself.
#include <cstdint>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionFortify : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionFortify(BattleFlowContext* controller);
    ActionFortify(BattleFlowContext* controller, std::string targetId, std::int32_t amount);

    std::int32_t amount = 0;
    // Cleared by Init when the slot is not on the field; the health change itself happens either
    // way.
    bool playEffect = true;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

// Has no Execute and no amount of its own: Init passes the value to the base and keeps just the
// target id.
class ActionReduceMaxHealth : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionReduceMaxHealth(BattleFlowContext* controller);

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
};

}  // namespace qm
