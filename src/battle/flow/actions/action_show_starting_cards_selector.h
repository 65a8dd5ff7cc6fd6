#pragma once
// Opens a side's starting-card selector on the battle screen and completes at once.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class BattleController;
class GameUser;

class ActionShowStartingCardsSelector : public BattleAction, public PlayableAction {
  public:
    ActionShowStartingCardsSelector(BattleController* battleController, GameUser* gameUser);

    GameUser* gameUser;

    void Execute() override;
    std::string ToString() const override { return "ActionShowStartingCardsSelector"; }
};

}  // namespace qm
