#pragma once
// The end of a turn: queues the end-of-turn triggers of the side that ends (its hand's before its
// field's) and hands the turn to the other side before they run.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class ActionEndTurn : public BattleAction, public PlayableAction {
  public:
    explicit ActionEndTurn(BattleFlowContext* battleController);

    void Execute() override;
    std::string ToString() const override { return "ActionEndTurn"; }
};

}  // namespace qm
