#pragma once
// Small result rules shared by the blood-ability handlers.
#include <cstdint>
#include <optional>
#include <utility>

#include "battle/opponent/ai_result.h"
#include "core/services/numeric.h"

namespace qm::ai_handlers {

// The price of the card being valued, 0 without a record.
inline std::int32_t priceOf(const std::optional<AIEvaluationData>& data) {
    return data ? data->cost : 0;
}

// A score worth playing only when above 0.
inline AIResult whenPositive(std::int64_t score, CardSlotPtr target) {
    if (score <= 0)
        return NO_AIRESULT;
    return AIResult(clampToInt<std::int32_t>(static_cast<double>(score)), std::move(target));
}

}  // namespace qm::ai_handlers
