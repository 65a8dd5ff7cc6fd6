#include "battle/opponent/ai_player.h"

namespace qm {

// Measures of the blood-ability handlers.

std::int32_t AIPlayer::BestForPetrifyingGaze(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForSoulSpores(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForFalseHope(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScoreEnslaveMind(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForReverseTime(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForStillTheSpirit(const AIAttacker&, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForGraveBond(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

// Blood abilities: Damage one enemy unit.

AIResult AIPlayer::SunSlash() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DeadlySnipe() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DivineBolt() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ImpalerOfLegends() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Sting() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ShieldSlam() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SoulTheft() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Damage the enemy champion.

AIResult AIPlayer::PoisonFangs() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::CoverOfNight() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SpiritUnleashed() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::HarpysLash() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Damage or weaken several units.

AIResult AIPlayer::Breakthrough() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Cleave() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DragonFire() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Inferno() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Sandstorm() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ScorchShield() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::AirSuperiority() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Eclipse() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ChaosBolts() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FlameBolts() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Destroy, disable or take an enemy ally.

AIResult AIPlayer::BattleaxeSlash() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FireBrand() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::LightningStrike() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::PetrifyingGaze() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SoulSpores() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FalseHope() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::EnslaveMind() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ReverseTime() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DemonFlame() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::StillTheSpirit() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::CurseOfApophis() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Swallow() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::RitualSacrifice() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Sorceries: entangle (with the disabling blood abilities).

AIResult AIPlayer::Entangle() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

}  // namespace qm
