#pragma once
// Shows the changed long description of a card in play or in a hand (the handler has written the
// text), dropping the card's cached description.
#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionUpdateDescription : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionUpdateDescription(BattleFlowContext* controller);
    ActionUpdateDescription(BattleFlowContext* controller, CardSlotPtr targetSlot);

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
