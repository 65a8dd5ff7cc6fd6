#pragma once
// The battle screen's feedback when a move is made on this client and when a move executes.
#include "battle/flow/moves/battle_move.h"
#include "battle/flow/moves/battle_view_component.h"

namespace qm {

class BattleMovesInteractions : public BattleViewComponent {
  public:
    void OnPlayerMakesMove(const BattleMove& move);
    void OnMoveExecutes(const BattleMove& move);
};

}  // namespace qm
