#include "battle/opponent/ai_player.h"

namespace qm {

// Summon lane terms.

void AIPlayer::ScoreSummonLane(AIAttacker&, const AllyPtr&, const CardSlotPtr&, bool, std::int32_t&,
                               std::int32_t&) {
    // Not built yet: does nothing.
}

}  // namespace qm
