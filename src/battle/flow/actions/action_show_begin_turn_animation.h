#pragma once
// The start of a side's turn on screen: the begin-turn animation (completing when it ends) and
// the upkeep projectiles (completing at once).
#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class GameUser;

class ActionShowBeginTurnAnimation : public BattleAction, public PlayableAction {
  public:
    ActionShowBeginTurnAnimation(BattleFlowContext* controller, GameUser* gameUser);
    GameUser* gameUser = nullptr;
    void Execute() override;
};

class ActionShowUpkeepEffect : public BattleAction, public PlayableAction {
  public:
    ActionShowUpkeepEffect(BattleFlowContext* controller, GameUser* gameUser);
    GameUser* gameUser = nullptr;
    void Execute() override;
};

}  // namespace qm
