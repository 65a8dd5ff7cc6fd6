#pragma once
// Runs a card's burial abilities on demand (the card stays where it is): one ability command per
// copied DEAD ability, twice over when the owner's champion doubles burials.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionExecuteAbilities : public AbilityAction, public PlayableAction {
  public:
    explicit ActionExecuteAbilities(BattleFlowContext* battleController);

    // `amount` is the value (negated for a restore); the owner of the target slot among the two
    // sides becomes `gameUser`.
    void Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn, bool restoreIn,
              CardSlotPtr target, GameUser* playerIn, GameUser* enemyIn,
              AbilityInstancePtr ability) override;
    void Execute() override;
    std::string ToString() const override { return "ActionExecuteAbilities"; }

    std::int32_t amount = 0;  // not read when played
    GameUser* gameUser = nullptr;
};

}  // namespace qm
