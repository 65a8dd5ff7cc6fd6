#include "battle/opponent/ai_player.h"

namespace qm {

// Ally valuation by card name.

std::int32_t AIPlayer::ValueOfPlacingAllyByName(std::string_view, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
