#include "battle/opponent/ai_player.h"

namespace qm {

// Ally board queries and follow-up checks.

SlotList AIPlayer::GetAllies(GameUser*, const AllyFilter&) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::AllAllies(GameUser*) {
    return {};  // Not built yet: answers an empty list.
}

SlotList AIPlayer::GetAdjacentAllies(GameUser*, const CardSlotPtr&, const AllyFilter&) {
    return {};  // Not built yet: answers an empty list.
}

CardSlotPtr AIPlayer::FindAlly(GameUser*, const AllyFilter&) {
    return nullptr;  // Not built yet: answers no slot.
}

CardSlotPtr AIPlayer::FindAlly(GameUser*, const AllyPairFilter&) {
    return nullptr;  // Not built yet: answers no slot.
}

CardSlotPtr AIPlayer::FindUnit(GameUser*, const AllyFilter&) {
    return nullptr;  // Not built yet: answers no slot.
}

bool AIPlayer::WillKillAlly(const AIAttacker&, std::int32_t) {
    return false;  // Not built yet: answers false.
}

std::int32_t AIPlayer::DamageEnemiesCount(GameUser*, std::int32_t) {
    return 0;  // Not valued yet: answers 0.
}

CardSlotPtr AIPlayer::FindGuardToBlockAlly(GameUser*, const AIAttacker&, bool) {
    return nullptr;  // Not built yet: answers no slot.
}

AIResult AIPlayer::BestTarget(const AllyMeasure&, bool, bool, bool, std::int32_t) {
    return NO_AIRESULT;  // Not valued yet: answers NO_AIRESULT.
}

CardSlotPtr AIPlayer::BestForLoki() {
    return nullptr;  // Not built yet: answers no slot.
}

bool AIPlayer::CanAlsoPlayCardOrBloodAbility(std::string_view) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::CanAlsoPlayCardsOrBloodAbilities(std::span<const std::string_view>) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::CanBuffStrengthFirst() {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::CanFollowUpWithStrengthBasedEffect() {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::CanPlaySpecificBloodAbility(std::string_view) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::CanPlay(const EquipmentInstance&) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::HasStrengthBasedAbilities() {
    return false;  // Not built yet: answers false.
}

std::string AIPlayer::GetEvaulatedCardName() {
    return {};  // Not built yet: answers empty text.
}

bool AIPlayer::OfType(const CardInstance&, std::string_view) {
    return false;  // Not built yet: answers false.
}

bool AIPlayer::OfRealm(const CardInstance&, std::string_view) {
    return false;  // Not built yet: answers false.
}

std::string AIPlayer::manaCostString(const CardInstance&) {
    return {};  // Not built yet: answers empty text.
}

std::string AIPlayer::strengthHealthString(const CardInstanceAttack&) {
    return {};  // Not built yet: answers empty text.
}

std::string AIPlayer::colorizedStrengthHealthString(const CardInstanceAttack&) {
    return {};  // Not built yet: answers empty text.
}

}  // namespace qm
