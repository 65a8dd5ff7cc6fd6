#pragma once
// Takes blood from a champion (never below 0): paid blood costs and blood-loss abilities; shown
// with "Generic/SpendBlood".
#include <cstdint>
#include <memory>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class CardInstanceChampion;

class ActionSkillDrain : public AbilityAction, public PlayableAction {
  public:
    explicit ActionSkillDrain(BattleFlowContext* controller);
    ActionSkillDrain(BattleFlowContext* controller, GameUser* player, std::int32_t skillCost);

    std::int32_t amount = 0;
    std::shared_ptr<CardInstanceChampion> championInstance;
    GameUser* gameUser = nullptr;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
