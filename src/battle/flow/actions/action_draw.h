#pragma once
// Draw actions without behaviour of their own: they complete at once.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class ActionDraw : public BattleAction, public PlayableAction {
  public:
    using PlayableAction::PlayableAction;
    bool IsDataUpdater() const override { return false; }
    std::string ToString() const override { return "ActionDraw"; }
};

class ActionDrawEventCard : public BattleAction, public PlayableAction {
  public:
    using PlayableAction::PlayableAction;
    std::string ToString() const override { return "ActionDrawEventCard"; }
};

}  // namespace qm
