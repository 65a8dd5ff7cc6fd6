#pragma once
// Activates a champion's relic on its target: pays its mana cost from the relic well, wears it
// down by one durability and queues its abilities. It runs whoever's turn it is, also when its
// icon cannot be shown (the rules activate passive relics on either side's turn).
#include <string>

#include "battle/flow/actions/action_equipment_use_base.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionActivateRelic : public ActivateRelicAction, public ActionEquipmentUseBase {
  public:
    explicit ActionActivateRelic(BattleFlowContext* controller);
    ActionActivateRelic(BattleFlowContext* controller, std::shared_ptr<RelicInstance> relic,
                        CardSlotPtr targetSlot, GameUser* gameUser);

    void Execute() override;
    std::string ToString() const override;

  protected:
    GameUser* user() const override { return gameUser; }
    CastableInstance* usedCard() const override;
    const CardSlotPtr& usedTarget() const override { return targetSlot; }
    bool hasParameters() const override;
    void runUse() override;
};

}  // namespace qm
