#include "battle/opponent/ai_player.h"

namespace qm {

// Starting-hand and revealed-card choice.

GameMessagePtr AIPlayer::selectThreeStartingCards(GameUser*) {
    return nullptr;  // Not built yet: answers no message.
}

GameMessagePtr AIPlayer::selectFromRevealedCards(GameUser*) {
    return nullptr;  // Not built yet: answers no message.
}

CardList AIPlayer::CheckSelectedCards(GameUser*) {
    return {};  // Not built yet: answers an empty list.
}

}  // namespace qm
