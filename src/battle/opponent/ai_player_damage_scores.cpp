#include "battle/opponent/ai_player.h"

namespace qm {

// Damage, healing, mana and card scores.

std::int32_t AIPlayer::DamageChampionScore(GameUser*, std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::DamageEnemies(std::int32_t, bool, bool, const AllyFilter&, GameUser*) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::RandomBoltsScore(std::int32_t, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ChampionHealBonus(std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainManaScore(std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

AIResult AIPlayer::GainManaForBlood(std::int32_t) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

std::int32_t AIPlayer::GainCardScore(bool, std::int32_t, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::totalValue(GameUser*) {
    return 0;  // Not valued yet: answers 0.
}

SlotList AIPlayer::GetUnits(GameUser*, const AllyFilter&) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::UsefulAttackers(GameUser*) {
    return {};  // Not built yet: answers an empty list.
}

std::int32_t AIPlayer::GetSlotOfCard(GameUser*, const CardInstance&) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
