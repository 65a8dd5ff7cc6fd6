#include "battle/opponent/ai_player.h"

namespace qm {

// Board queries and target pickers.

SlotList AIPlayer::GetValidTargetsForSpell(const Spell*) {
    return {};  // Not built yet: answers an empty list.
}

CardSlotPtr AIPlayer::GetAnyValidTargetForSpell(const Spell*) {
    return nullptr;  // Not built yet: answers no slot.
}

GameUser* AIPlayer::EnemyOfGameUser(GameUser*) {
    return nullptr;  // Not built yet: answers no side.
}

GameUser* AIPlayer::GetOwnerOfSlot(const CardSlotPtr&) {
    return nullptr;  // Not built yet: answers no side.
}

SlotList AIPlayer::GetOtherAllies(const AIAttacker&) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::GetOtherAllies(const AIAttacker&, const AllyFilter&) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::ChampionAttackers(GameUser*) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::AttackersReachingEnemyChampion(GameUser*) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::UsefulAllies(GameUser*) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::AlliesOfType(GameUser*, std::string_view) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::UsefulAllies(GameUser*, std::string_view) {
    return {};  // Not built yet: answers an empty list.
}

CardSlotPtr AIPlayer::FindAllyTargetingX(GameUser*, const AIAttacker&) {
    return nullptr;  // Not built yet: answers no slot.
}

CardSlotPtr AIPlayer::FindGuard(GameUser*) {
    return nullptr;  // Not built yet: answers no slot.
}

bool AIPlayer::IsStrengthBuffed(const CardInstanceAttack&) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::IsStrengthSapped(const CardInstanceAttack&) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::IsHealthBuffed(const CardInstanceAttack&) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::IsDamaged(const CardInstanceAttack&) {
    return false;  // Not built yet: answers false.
}

float AIPlayer::PileCardRemainingRatio(GameUser*, std::int32_t) {
    return 0.0f;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::CalculateDamage(const AIAttacker&, std::int32_t, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

bool AIPlayer::WillKillAllyImmediately(const AIAttacker&, std::int32_t) {
    return false;  // Not built yet: answers false.
}

std::int32_t AIPlayer::AllyCanFullyUseHeal(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

AIResult AIPlayer::DamageSingleMinion(GameUser*, std::int32_t, bool, bool, bool) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::DamageAny(std::int32_t, bool, bool) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

AIResult AIPlayer::BestResult(const std::optional<AIResult>&, const std::optional<AIResult>&) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

bool AIPlayer::BuffAllAlliesEnoughToKillEnemyChampion(const SlotList&, std::int32_t) {
    return false;  // Not built yet: answers false.
}

AIResult AIPlayer::SummonSpell(std::string_view, const AllyMeasure&) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

std::int32_t AIPlayer::PlayRunesFirstPenalty(const CardFilter&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestUsefulAlly(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestAttackingAlly(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestUsefulAllyThatWillBeKilled(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestUsefulAllyThatWillBeDamaged(const AIAttacker&, std::int32_t, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::PermanentlyCorruptedAlly(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::PermanentlyCorruptedAlly(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::MarkedForDeath(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForMarkedForDeath(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::CalculateSacrificeBonus(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForSacrificing(const AIAttacker&, bool, bool) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForSacrificingWithoutReplacement(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestForSacrificingWithReplacement(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestToGainGuard(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestToGainTrample(const AIAttacker&, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestToGainFlight(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestToGainDangerous(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestToGainRage(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestToGainRegen(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::BestToGainResurrect(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::HighestOriginalManaCost(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::HighestManaCost(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::HighestPower(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::HighestHealth(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::int32_t AIPlayer::MostMissingHealth(const AIAttacker&) {
    return 0;  // Not valued yet: answers 0.
}

std::string AIPlayer::bloodCostString(const EquipmentInstance&) {
    return {};  // Not built yet: answers empty text.
}

}  // namespace qm
