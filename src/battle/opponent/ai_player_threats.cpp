#include "battle/opponent/ai_player.h"

namespace qm {

// Threat assessment.

void AIPlayer::DoPreanalysis4(GameUser*) {
    // Not built yet: does nothing.
}

bool AIPlayer::UserOwnsCorruptAbility(GameUser*) {
    return false;  // Not built yet: answers false.
}

}  // namespace qm
