#pragma once
// Strength changes of one attack card: gained (flashed on the attack icon), lost (no lower bound)
// and set (never below 0).
#include <cstdint>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionGainStrength : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionGainStrength(BattleFlowContext* controller);
    ActionGainStrength(BattleFlowContext* controller, std::string targetId, std::int32_t amount);

    std::int32_t amount = 0;
    bool playEffect = true;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

class ActionLoseStrength : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionLoseStrength(BattleFlowContext* controller);

    std::int32_t amount = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

class ActionSetStrength : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionSetStrength(BattleFlowContext* controller);

    std::int32_t newStrength = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

// Shows the card's strength (0 while weakened) on its view, when it has one.
void refreshStrength(BattleView* view, const CardInstanceAttack& card);
// Shows the card's health on its view, when it has one.
void refreshHealth(BattleView* view, const CardInstanceAttack& card);
// Whether a change to the card in the slot is flashed: only on a field slot of either side.
bool flashesOnField(const CardSlotPtr& slot, const GameUser* player, const GameUser* enemy);

}  // namespace qm
