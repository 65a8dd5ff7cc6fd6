#pragma once
// A champion's mana gain (signed), capped at the fixed 100 whatever the battle's maximum; shown
// with "Generic/GainMana" at the side's mana display.
#include <cstdint>
#include <memory>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class CardInstanceChampion;

class ActionChampionGainedMana : public AbilityAction, public PlayableAction {
  public:
    static constexpr std::int32_t MANA_CAP = 100;

    explicit ActionChampionGainedMana(BattleFlowContext* controller);
    ActionChampionGainedMana(BattleFlowContext* controller,
                             std::shared_ptr<CardInstanceChampion> champion, std::int32_t mana);

    std::int32_t manaAmount = 0;
    std::shared_ptr<CardInstanceChampion> championInstance;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
};

}  // namespace qm
