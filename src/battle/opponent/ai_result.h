#pragma once
// The small records of one valuation of the computer player: the answer of a valuation
// (AIResult), the record of the card being valued with its price in score points
// (AIEvaluationData), and the guard that keeps a valuation from recursing into itself for the
// same card (AIStackManager).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/rules/state/card_slot.h"

namespace qm {

class CardInstanceAlly;
class CardInstanceSpell;
class EquipmentInstance;

// What to play, how good it is and where to aim it. A result without a target slot is not
// playable, whatever its score.
struct AIResult {
    // The start value of every best-result search.
    static constexpr std::int32_t EMPTY_SCORE = -999999;

    CardInstancePtr cardToPlay;
    std::shared_ptr<EquipmentInstance> equipmentToPlay;
    std::int32_t score = EMPTY_SCORE;
    CardSlotPtr targetSlot;
    CardSlotPtr secondaryTargetSlot;

    // The empty result: no card, no target, the lowest score.
    AIResult() = default;
    AIResult(CardInstancePtr card, std::int32_t score, CardSlotPtr target,
             CardSlotPtr secondaryTarget)
        : cardToPlay(std::move(card)),
          score(score),
          targetSlot(std::move(target)),
          secondaryTargetSlot(std::move(secondaryTarget)) {}
    AIResult(std::shared_ptr<EquipmentInstance> bloodAbility, std::int32_t score,
             CardSlotPtr target)
        : equipmentToPlay(std::move(bloodAbility)), score(score), targetSlot(std::move(target)) {}
    AIResult(std::int32_t score, CardSlotPtr target)
        : score(score), targetSlot(std::move(target)) {}

    bool hasTarget() const { return targetSlot != nullptr; }
};

// The shared answer that a card is not to be played: score 0, no target. Never changed.
inline const AIResult NO_AIRESULT{0, nullptr};

// The card whose play is being valued (at most one of the three is set) and its price.
struct AIEvaluationData {
    // Score points of one mana and of one blood.
    static constexpr std::int32_t MANA_VALUE = 10;
    static constexpr std::int32_t BLOOD_VALUE = 13;

    std::shared_ptr<EquipmentInstance> currentEquipment;
    std::shared_ptr<CardInstanceSpell> currentSpell;
    std::shared_ptr<CardInstanceAlly> currentAlly;
    // Blood ability: current blood cost x BLOOD_VALUE; sorcery or ally: printed mana x
    // MANA_VALUE; 0 for an empty record.
    std::int32_t cost = 0;

    AIEvaluationData() = default;
    explicit AIEvaluationData(std::shared_ptr<EquipmentInstance> bloodAbility);
    explicit AIEvaluationData(std::shared_ptr<CardInstanceSpell> sorcery);
    explicit AIEvaluationData(std::shared_ptr<CardInstanceAlly> ally);

    // The ally if set, else the sorcery, else the blood ability.
    CardInstancePtr currentCard() const;
    // The card's text, or "Unknown move" for an empty record.
    std::string ToString() const;
};

// Stops a valuation function from valuing the same card inside itself.
class AIStackManager {
  public:
    void Reset() { cardStacks.clear(); }
    // 0 without calling `handler` when `cardId` is already being valued by `functionName`;
    // otherwise the handler's result.
    std::int32_t ExecuteFunction(const std::string& functionName, const std::string& cardId,
                                 const std::function<std::int32_t()>& handler);

    std::unordered_map<std::string, std::vector<std::string>> cardStacks;
};

}  // namespace qm
