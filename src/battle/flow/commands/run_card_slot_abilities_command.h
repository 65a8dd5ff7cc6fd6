#pragma once
// The second level of an ability trigger: one timing on one slot. It queues one command per
// ability of the slot's card (and, for a champion, the passive equipment and relics of its side)
// at the head of the queue, so the card's abilities run before the next slot's.
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_slot.h"
#include "core/content/ability.h"

namespace qm {

class RunCardSlotAbilitiesCommand : public BattleCommand {
  public:
    RunCardSlotAbilitiesCommand(BattleFlowContext& battleController, ExecutionTime executionTime,
                                GameInstance* gameInstance, CardSlotPtr cardSlot);

    void Execute() override;
    std::string ToString() const override;

    ExecutionTime executionTime;
    // Bound to the slot, not to the card it holds now: it runs whatever card is there when it
    // executes.
    CardSlotPtr cardSlot;
};

}  // namespace qm
