#pragma once
// Pays a relic from its champion's relic well (never below 0).
#include <cstdint>
#include <string>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class AbilityTemplate;
class GameUser;

class ActionRelicWellDrain : public BattleAction, public ActionSingleTarget {
  public:
    // `championId` names the champion instance.
    ActionRelicWellDrain(BattleFlowContext* controller, std::string championId,
                         std::int32_t manaCost);

    std::int32_t amount;

    // From an ability: the target slot's card and the ability's current value.
    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability);
    void Execute() override;
    std::string ToString() const override;
};

}  // namespace qm
