#pragma once
// Runs an equipment on a target slot for the user of turn.
#include <memory>
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/castable_cards.h"

namespace qm {

class SummonEquipmentCommand : public BattleCommand {
  public:
    SummonEquipmentCommand(BattleFlowContext& controller,
                           std::shared_ptr<EquipmentInstance> equipment, CardSlotPtr targetSlot);

    void Execute() override;
    std::string ToString() const override { return "SummonEquipmentCommand"; }

    std::shared_ptr<EquipmentInstance> equipment;
    CardSlotPtr targetSlot;
};

}  // namespace qm
