#pragma once
// Takes a card off its slot and sends it on to the void or limbo as its rules require.
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class RemoveCardCommand : public BattleCommand {
  public:
    RemoveCardCommand(BattleFlowContext& controller, CardSlotPtr targetSlot,
                      AbilityInstancePtr abilityInstance);

    void Execute() override;
    std::string ToString() const override;

    AbilityInstancePtr abilityInstance;
    CardSlotPtr targetSlot;
};

}  // namespace qm
