#include "battle/opponent/ai_player.h"

namespace qm {

// Measures of the blood-ability handlers.

std::int32_t AIPlayer::BestForGraveBond(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
