#pragma once
// The arithmetic of an ally's summon score: how much of a lane duel's death score counts (the
// later the duel ends, the less it is trusted) and the final score of one slot.
#include <cstdint>

#include "battle/opponent/ai_config.h"

namespace qm {

// The percentage of the death score kept when the duel ends in half-turn `halfTurn`.
inline std::int32_t laneDeathFactor(std::int32_t halfTurn) {
    const std::int32_t initial =
        AIConfig::summonBonus[BonusEnum::X_DEATH_INITIAL_WEIGHT_PERCENTAGE];
    if (halfTurn < 3)
        return initial;
    const std::int64_t kept =
        100 - std::int64_t{AIConfig::summonBonus[BonusEnum::X_DEATH_SCALE_PERCENTAGE]} *
                  ((halfTurn - 1) / 2);
    if (kept < 1)
        return 0;
    return static_cast<std::int32_t>(static_cast<float>(initial) * static_cast<float>(kept) /
                                     100.0f);
}

// The final score of a slot: the card's mana (1 for a free card) weighs both the flat mana term
// and the slot score; the death score adds as it is.
inline std::int32_t summonFinalScore(std::int32_t mana, std::int32_t slotScore,
                                     std::int32_t death) {
    const std::int64_t m = mana == 0 ? 1 : mana;
    const std::int32_t product = wrapScore(
        m * slotScore * AIConfig::summonBonus[BonusEnum::X_BONUS_SCORE_WEIGHT_PERCENTAGE]);
    return wrapScore(m * AIConfig::summonBonus[BonusEnum::X_MANA_WEIGHT] +
                     static_cast<std::int64_t>(static_cast<double>(product) / 100.0) + death);
}

}  // namespace qm
