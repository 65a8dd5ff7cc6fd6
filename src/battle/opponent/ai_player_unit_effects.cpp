#include "battle/opponent/ai_player.h"

namespace qm {

// Unit effect scores.

std::int32_t AIPlayer::GainPowerScore(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainHealthScore(const AttackCardPtr&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainPowerHealthScore(const AttackCardPtr&, std::int32_t, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainLoseBloodScore(std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::DrawCardScore(bool, std::int32_t, std::int32_t, bool, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

float AIPlayer::ChampionHealthRatio(GameUser*) {
    return 0.0f;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ChampionShieldBonus(std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::DamageMinionScore(const AIAttacker&, std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::DamageUnitScore(const AIAttacker&, std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScoreStunOneTurn(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::CorruptScore(const AIAttacker&, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::RemoveCorruptScore(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ValueOfDestroyingMinion(const AIAttacker&, bool, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScorePathOfPeace() {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScorePathOfWar() {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScoreConsume(const AIAttacker&, const AllyPtr&, const CardSlotPtr&) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
