#pragma once
// Runs a champion's equipment (a blood ability) on its target: pays its blood, marks it used this
// turn and queues its abilities.
#include <memory>
#include <string>

#include "battle/flow/actions/action_equipment_use_base.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class EquipmentInstance;

class ActionRunEquipment : public BattleAction, public ActionEquipmentUseBase {
  public:
    ActionRunEquipment(BattleFlowContext* controller, std::shared_ptr<EquipmentInstance> equipment,
                       CardSlotPtr targetSlot, GameUser* gameUserCaster);

    GameUser* gameUser;
    std::shared_ptr<EquipmentInstance> equipInstance;
    CardSlotPtr targetSlot;

    void Execute() override { play(); }
    std::string ToString() const override;

  protected:
    GameUser* user() const override { return gameUser; }
    CastableInstance* usedCard() const override;
    const CardSlotPtr& usedTarget() const override { return targetSlot; }
    bool hasParameters() const override;
    void runUse() override;
};

}  // namespace qm
