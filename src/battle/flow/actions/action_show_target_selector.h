#pragma once
// Shows the battle screen's second-target selector and completes once the selector is gone,
// checking once per frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "engine/task.h"

namespace qm {

// What the target selector shows: the card, the ability needing a second target, what to do with
// the chosen slot, and the valid targets (filled by the screen's target selector).
struct BattleSelectTargetData {
    CardInstancePtr card;
    AbilityInstancePtr ability;
    std::function<void(const CardSlotPtr&)> handler;
    std::vector<CardSlotPtr> targets;
};

class ActionShowTargetSelector : public BattleAction, public PlayableAction {
  public:
    ActionShowTargetSelector(BattleFlowContext* controller, BattleSelectTargetData data);
    ~ActionShowTargetSelector() override;

    BattleSelectTargetData data;

    void Execute() override;
    std::string ToString() const override { return "ActionShowTargetSelector"; }

  private:
    engine::TaskHandle waitTask_;
};

}  // namespace qm
