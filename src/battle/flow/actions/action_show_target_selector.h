#pragma once
// Shows the battle screen's second-target selector and completes once the selector is gone,
// checking once per frame.
#include <memory>
#include <string>

#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "engine/task.h"

namespace qm {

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
