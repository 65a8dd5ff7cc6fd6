#include "battle/opponent/ai_player.h"

namespace qm {

// Training choice.

GameMessagePtr AIPlayer::ConsiderTraining(const CardList&) {
    return nullptr;  // Not built yet: answers no message.
}

}  // namespace qm
