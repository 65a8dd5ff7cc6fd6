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

std::int32_t AIPlayer::BestForEmpower(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForSerpentsCommand(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::FlightOfTheValkyrieSummonBonus(const AIAttacker&) {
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

// Blood abilities: Strengthen the own champion.

AIResult AIPlayer::Conviction() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ChannelPower() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Ignite() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Foresight() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::HellfireSurge() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::InvokeTheDjinn() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::TowerShield() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Strengthen or protect one own ally.

AIResult AIPlayer::AmazonianGuard() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Ambuscade() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BattleFrenzy() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Empower() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::WingsOfHonor() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::PromiseOfEternity() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SavageShout() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::TribalWisdom() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SerpentsCommand() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::RegenerateMinionToFullHealth() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Reanimate() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Strengthen all own allies.

AIResult AIPlayer::ArmyOfDoom() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Exterminate() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FistsOfFury() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::MartialAnimus() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::MorticiansElixir() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SeismicRage() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SealedOrders() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::HolyWard() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Lifeforce() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Heal the own champion.

AIResult AIPlayer::DivineTrumpet() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::LightsBlessing() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Rapture() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SageStaff() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Scavenge() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::StealLife() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Summon a token ally.

AIResult AIPlayer::FalconCrest() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SculptSand() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::AvatarOfTorment() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Creation() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Eruption() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ArcaneConstruction() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FlightOfTheValkyrie() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::HorrorSpawn() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Incubate() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::WarCountenance() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::PortalOfOlympus() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Help to play allies from the hand.

AIResult AIPlayer::SummonPets() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::PharoahsNeedle() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::AegisOfTheAmazon() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BruteForce() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Mutate() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Gain or draw cards.

AIResult AIPlayer::ChannelInsight() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::RingOfInsight() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ScrollOfInsight() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::HeroOfTheHighlands() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::RideTheLightning() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Mana and blood.

AIResult AIPlayer::Diplomacy() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::FeatherOfMaat() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::ArcaneInfusion() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SiphonMana() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::HarnessTheSource() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BloodHarvest() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Defile() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Mischief() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Sacrifice or transform an own ally.

AIResult AIPlayer::DeathHarvest() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::UnholySacrifice() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::SoulAmulet() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Blood abilities: Fixed valuations.

AIResult AIPlayer::Trigger() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BreakingWheel() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::Riddle() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Sorceries: entangle (with the disabling blood abilities).

AIResult AIPlayer::Entangle() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

// Sorceries: grave bond (with the protecting blood abilities).

AIResult AIPlayer::GraveBond() {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

}  // namespace qm
