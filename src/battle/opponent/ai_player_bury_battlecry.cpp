#include "battle/opponent/ai_player.h"

namespace qm {

// Bury and battlecry valuation by card name.

std::int32_t AIPlayer::CalculateBuryScore(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ValueOfBattlecry(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
