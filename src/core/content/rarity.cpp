/*
 * Finds rarity rows by name, evaluates level curves and tests numbers against ranges. The row
 * lookup reads the content list, while the curve and range methods work on their own object's
 * fields alone.
 */
#include "core/content/rarity.h"

#include <cmath>

#include "core/content/json_tools.h"
#include "core/services/numeric.h"
#include "core/content/record_json.h"

namespace qm {

std::shared_ptr<Rarity> Rarity::getRarity(std::string_view name) {
    if (auto list = JsonTools::getList<Rarity>(true))
        for (const auto& row : *list)
            if (row && row->rarity == name)
                return row;
    return nullptr;
}

int PropertyGraph::GetValueAtLevel(int level) const {
    if (controlPoints.empty())
        return 0;
    // Below the first point or past the last, low and high end as the same point, so run is 0 and
    // that point's y is returned.
    const PointCoordinate* low = &controlPoints.front();
    const PointCoordinate* high = &controlPoints.back();
    const PointCoordinate* looked = low;
    for (const PointCoordinate& point : controlPoints) {
        looked = &point;
        if (point.x == level)
            return point.y;
        if (point.x > level) {
            high = &point;
            break;
        }
        low = &point;
    }
    // Widened before subtracting, since the difference of two ints can overflow an int.
    const long long run = static_cast<long long>(high->x) - low->x;
    if (run <= 0)
        return looked->y;
    // 32-bit floating point as the curve data expects: the slope first, then the product.
    const float slope =
        static_cast<float>(static_cast<long long>(high->y) - low->y) / static_cast<float>(run);
    const float rise = slope * static_cast<float>(static_cast<long long>(level) - low->x);
    // ceil rounds towards positive infinity on falling curves too: 10 - 3.33 gives 7, not 6.
    return clampToInt<int>(static_cast<double>(low->y) + std::ceil(static_cast<double>(rise)));
}

// The two bounds count as inside; ExactValue compares without tolerance.
bool ValueRange::IsValid(float value) const {
    switch (CompareMethod) {
        case ValueRangeCompareMethod::ValueInsideRange:
            return MinValue <= value && value <= MaxValue;
        case ValueRangeCompareMethod::ValueOutsideRange:
            return value < MinValue || value > MaxValue;
        case ValueRangeCompareMethod::ExactValue:
            return value == ExactValue;
    }
    // Reached when CompareMethod holds a number that names no member.
    return false;
}

QM_RECORD_LIST_DEFINE(Rarity);
QM_RECORD_LIST_DEFINE(FusionCost);

}  // namespace qm
