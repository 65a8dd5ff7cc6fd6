#include "battle/opponent/ai_player.h"

namespace qm {

// Curse and riddle choice.

GameMessagePtr AIPlayer::ConsiderCurses(const CardList&) {
    return nullptr;  // Not built yet: answers no message.
}

GameMessagePtr AIPlayer::ConsiderRiddles(const CardList&) {
    return nullptr;  // Not built yet: answers no message.
}

std::int32_t AIPlayer::ScoreAllies(GameUser*, const AllyMeasure&) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
