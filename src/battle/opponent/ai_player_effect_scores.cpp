#include "battle/opponent/ai_player.h"

namespace qm {

// Effect score primitives.

std::int32_t AIPlayer::DiscardCardScore(bool, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::DiscardFromVoidScore(std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::SinkScore(std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::SinkAllScore() {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainShieldScore(const AttackCardPtr&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainFullHealthScore(const AttackCardPtr&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ChampionShieldScore(double) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::DamageRandomEnemy(std::int32_t, bool, bool, const AllyFilter&, GameUser*) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScoreReachDamage(const AIAttacker&, std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

AIResult AIPlayer::DestroyMinion(bool, const AllyMeasure&) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DestroyFriendlyOrEnemyMinion(const AllyMeasure&) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

std::int32_t AIPlayer::DestroyMinions(const CardFilter&, bool) {
    return 0;  // Not valued yet: answers 0.
}

SlotList AIPlayer::GetCorruptTargets(const AIAttacker&) {
    return {};  // Not built yet: answers an empty list.
}

std::int32_t AIPlayer::CalculateCorruptAttackScore(const AIAttacker&, const SlotList&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::CalculateRandomTargetScore(const SlotList&, const AllyMeasure&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ReduceManaCostScore(const CardInstancePtr&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainVeilScore(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainEvadeScore(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainSpeedScore(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::GainStealthScore(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScoreFeastEnhancement(const AIAttacker*) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScoreFamineEnhancement(const AIAttacker*) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForAcidSpray(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForAcidSpraySacrifice(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

AIResult AIPlayer::AcidSpray() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

}  // namespace qm
