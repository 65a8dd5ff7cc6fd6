#include "battle/opponent/ai_player.h"

namespace qm {

// Summon scoring.

AIResult AIPlayer::ScoreSummonAlly(const AllyPtr&) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

std::int32_t AIPlayer::ValueOfPlacingAlly(const AIAttacker&, bool) {
    return 0;  // Not valued yet: answers 0.
}

SlotList AIPlayer::getPlayableSlots(const AllyPtr&) {
    return {};  // Not built yet: answers an empty list.
}

bool AIPlayer::CanPlayMinion(const AllyPtr&, const CardSlotPtr&) {
    return false;  // Not built yet: answers false.
}

SlotList AIPlayer::UpdateScoreBasedOnAdjacentMinionAbilities(const CardSlotPtr&, const AllyFilter&,
                                                             std::int32_t&, BonusEnum, BonusEnum) {
    return {};  // Not built yet: answers an empty list.
}

}  // namespace qm
