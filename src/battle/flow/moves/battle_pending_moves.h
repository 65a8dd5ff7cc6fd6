#pragma once
// The moves sent to the server and not answered yet, in sending order.
#include <cstdint>
#include <memory>

#include "battle/flow/moves/battle_moves_list_base.h"

namespace qm {

class BattleMovesExecutor;

class BattlePendingMoves : public BattleMovesListBase {
  public:
    // The executor whose special move a cancellation drops.
    BattleMovesExecutor* executor = nullptr;

    void Add(BattleMovePtr move) override;
    // The pending move with the sequence number of the result's game message; none when the
    // result has no game message or nothing matches.
    BattleMovePtr Find(const GameMessageResult& gmr) const;
    // Takes the answered move out of the list: the first pending move's failure shows its error
    // toast, the result is stored in the move and its handler told. The move, or none.
    BattleMovePtr OnGameMessageResultReceived(const std::shared_ptr<GameMessageResult>& gmr);
    // Tells the move's handler false and removes it.
    void CancelMove(const BattleMovePtr& move);
    // Every pending move, last to first; then the special move is dropped.
    void CancelAll();
    // For n > 0 every pending move numbered n or more, last to first; the special move is
    // dropped in every case.
    void CancelAllAfter(std::int32_t failedSequenceNumber);
    // The per-frame time-out: the first unanswered move past GAME_MESSAGE_TIMEOUT cancels itself
    // and every later move; at most one such cancellation per call. An unanswered resignation
    // also posts BATTLE_FINISHED_ABRUPTLY, on which a server battle is left.
    void update();
};

}  // namespace qm
