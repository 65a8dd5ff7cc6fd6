#include "battle/opponent/ai_tutorial.h"

namespace qm {

std::shared_ptr<GameMessage> AITutorial::playScriptedTutorial(BattleController&, GameInstance&) {
    return nullptr;  // Not built yet: answers no message.
}

std::shared_ptr<GameMessage> AITutorial::calculateMove(GameInstance&) {
    return nullptr;  // Not built yet: answers no message.
}

bool AITutorial::isFightingPixieQueen(const GameInstance&) {
    return false;  // Not built yet: answers false.
}

bool AITutorial::isFightingHighwaymen(const GameInstance&) {
    return false;  // Not built yet: answers false.
}

bool AITutorial::isFightingDerangedSavant(const GameInstance&) {
    return false;  // Not built yet: answers false.
}

bool AITutorial::isFightingHercules(const GameInstance&) {
    return false;  // Not built yet: answers false.
}

CardInstancePtr AITutorial::findCardInHand(const GameInstance&, std::string_view) {
    return nullptr;  // Not built yet: answers no card.
}

CardInstancePtr AITutorial::findCardInField(const GameInstance&, std::string_view) {
    return nullptr;  // Not built yet: answers no card.
}

CardSlotPtr AITutorial::findPlayerOccupiedSlot(const GameInstance&, std::string_view) {
    return nullptr;  // Not built yet: answers no slot.
}

CardSlotPtr AITutorial::findPlayerEmptySlot(const GameInstance&, std::span<const std::int32_t>) {
    return nullptr;  // Not built yet: answers no slot.
}

CardSlotPtr AITutorial::findAIEmptySlotInFrontOfPlayerOccupiedSlot(const GameInstance&,
                                                                   std::span<const std::int32_t>) {
    return nullptr;  // Not built yet: answers no slot.
}

CardSlotPtr AITutorial::findAIEmptySlotInFrontOfPlayerEmptySlot(const GameInstance&,
                                                                std::span<const std::int32_t>) {
    return nullptr;  // Not built yet: answers no slot.
}

std::shared_ptr<GameMessage> AITutorial::playMinion(const GameInstance&, const CardInstancePtr&,
                                                    const CardSlotPtr&) {
    return nullptr;  // Not built yet: answers no message.
}

std::shared_ptr<GameMessage> AITutorial::playMinionInFrontOfSlot(const GameInstance&,
                                                                 const CardInstancePtr&,
                                                                 const CardSlotPtr&) {
    return nullptr;  // Not built yet: answers no message.
}

std::shared_ptr<GameMessage> AITutorial::playSorcery(const GameInstance&, const CardInstancePtr&,
                                                     const CardSlotPtr&) {
    return nullptr;  // Not built yet: answers no message.
}

}  // namespace qm
