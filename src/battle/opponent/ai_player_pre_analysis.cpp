#include "battle/opponent/ai_player.h"

namespace qm {

// Board pre-analysis.

void AIPlayer::DoPreanalysis() {
    // Not built yet: does nothing.
}

std::int32_t AIPlayer::DoScratchDamage(AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::CalculateUsefulness(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
