#include "battle/opponent/ai_player.h"

namespace qm {

// Move choice.

GameMessagePtr AIPlayer::Think(const CardList*) {
    return nullptr;  // Not built yet: answers no message.
}

bool AIPlayer::isPlayable(const CardInstance&) {
    return false;  // Not built yet: answers false.
}

}  // namespace qm
