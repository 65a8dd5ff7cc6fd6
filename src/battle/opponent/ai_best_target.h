#pragma once
// The choice rule of the computer player's single-target pickers: the best of a list of
// candidate slots with their values, as AIPlayer::BestTarget applies it to the board.
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/opponent/ai_result.h"

namespace qm {

// maximum: the strictly highest value above 0 wins; otherwise the strictly lowest value that is
// not 0, starting from 99999. Ties keep the earlier candidate. With returnRealValue -1 the
// result carries the best value (and possibly no slot); otherwise NO_AIRESULT when the best
// value is 0 or less, else returnRealValue + evaluationCost.
AIResult ChooseBestTarget(const std::vector<std::pair<CardSlotPtr, std::int32_t>>& candidates,
                          bool maximum, std::int32_t returnRealValue, std::int32_t evaluationCost);

}  // namespace qm
