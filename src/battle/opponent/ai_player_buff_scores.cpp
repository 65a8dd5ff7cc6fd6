#include "battle/opponent/ai_player.h"

namespace qm {

// Buff, summon and sacrifice scores.

std::int32_t AIPlayer::GainPowerScoreOneTurn(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::AlliesGainPowerScore(GameUser*, std::int32_t, std::string_view, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::AlliesGainShieldScore(std::int32_t, std::string_view) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::AlliesGainHealthScore(GameUser*, std::int32_t, std::string_view) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::AlliesGainLethalScore() {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::PlayMinionsFirstPenalty(const CardFilter&) {
    return 0;  // Not valued yet: answers 0.
}

AIResult AIPlayer::Summon(std::string_view, const AllyMeasure&) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

std::int32_t AIPlayer::defaultBonus(const AIAttacker&, bool, bool, bool, bool, bool, bool, bool,
                                    bool, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

AIResult AIPlayer::SacrificeForReward(const CardRewardFunction&, bool) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

std::int32_t AIPlayer::DeathHarvestReward(const CardInstanceAttack&) {
    return 0;  // Not valued yet: answers 0.
}

AIResult AIPlayer::Transform(std::int32_t) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

std::int32_t AIPlayer::ValueOfRetreat(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

}  // namespace qm
