#pragma once
// An ordered list of moves, the common part of the pending moves and the executor.
#include <vector>

#include "battle/flow/moves/battle_move.h"
#include "battle/flow/moves/battle_view_component.h"

namespace qm {

struct BattlePendingState;

class BattleMovesListBase : public BattleViewComponent {
  public:
    std::vector<BattleMovePtr> moves;

    // Appends.
    virtual void Add(BattleMovePtr move);
    void Remove(const BattleMovePtr& move);
    BattleMovePtr GetFirstMove() const;
    BattleMovePtr GetLastMove() const;
    bool HasMoves() const { return !moves.empty(); }
    // Applies the listed moves, in order, to the optimistic state: the costs of plays, the end of
    // the turn, a resign, an attack.
    void UpdatePendingState(BattlePendingState& state) const;
};

}  // namespace qm
