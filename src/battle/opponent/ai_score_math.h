#pragma once
// Arithmetic shared by the computer player's champion-health scores.
#include <cstdint>

#include "core/services/numeric.h"

namespace qm::ai_scores {

// (1.3 - ratio) x (points x 8), in double precision and truncated: a point of a champion's
// health or shield is worth more the lower its health ratio.
inline std::int32_t lowHealthBonus(float ratio, std::int64_t points) {
    return clampToInt<std::int32_t>((1.3 - static_cast<double>(ratio)) *
                                    static_cast<double>(points * 8));
}

}  // namespace qm::ai_scores
