#include "battle/opponent/ai_player.h"

namespace qm {

// Measures of the sorcery handlers.

std::int32_t AIPlayer::BestForAmbush(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForBerzerk(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForBulwark(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForInfiltrate(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForSanctify(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForTrialByFire(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForForceShield(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForEnemyRampage(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForRampage(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForCircleOfLife(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::ScoreDeathKnell(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForRetreat(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForSoulSpear(const CardInstanceAttack&) {
    return 0;  // Not valued yet: answers 0.
}

float AIPlayer::OrderCardsRatio(const CardList&) {
    return 0.0f;  // Not valued yet: answers 0.
}

float AIPlayer::CalculateWeigth(const CardList&, std::int32_t, std::int32_t) {
    return 0.0f;  // Not valued yet: answers 0.
}

// Sorceries: one own ally.

AIResult AIPlayer::Ambush() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Berzerk() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BlessedBond() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BorrowedDivinity() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Bulwark() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::CombatTraining() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FeastOrFamine() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ForceShield() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FoolsValor() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Gigantify() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::GladiatorsGlory() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Infiltrate() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Infuse() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Miracle() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::PixieDust() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Rampage() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Reckoning() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Regrowth() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Sanctify() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::TrialByFire() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Sorceries: the whole own side or the own champion.

AIResult AIPlayer::BrawlersShield() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Camouflage() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Charge() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Conditioning() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::CoverOfFog() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DecomposedSpirit() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DesperateCharge() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DivineIntervention() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::InspireToArms() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::MusteringGrounds() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::PhalanxFormation() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Sanctuary() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SoulFury() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SpellShield() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::TauricFrenzy() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Sorceries: healing, return, sacrifice and summoning.

AIResult AIPlayer::Apotheosis() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BeaconOfHope() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BloodBane() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::CircleOfLife() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DarkSacrifice() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DeathKnell() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::MergeWithNature() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::MortalExchange() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Retreat() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::RiseOfTheUndead() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SoulSpear() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SpiritSurge() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Sorceries: cards, mana and blood.

AIResult AIPlayer::BloodRite() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ByLightsGrace() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DailyDevotion() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FarSight() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FourLeafClover() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::GaiasBlessing() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::MagicScroll() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ManaOrb() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ManaRot() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::MonasticDevotion() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::PaganHarvest() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::RestoreOrder() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ThoughtMist() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Transmute() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::VoidGrasp() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Wish() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

}  // namespace qm
