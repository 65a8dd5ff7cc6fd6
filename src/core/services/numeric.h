#pragma once
// The one float-to-integer conversion: truncates towards zero, maps NaN to 0 and clamps to the
// integer type's range, so an outside value never causes undefined behaviour.
#include <cmath>
#include <concepts>
#include <limits>

namespace qm {

template <std::integral I>
constexpr I clampToInt(double value) {
    if (std::isnan(value))
        return 0;
    constexpr auto lo = static_cast<double>(std::numeric_limits<I>::min());
    // The largest double not above the maximum: the maximum itself may not be representable.
    constexpr auto hi = static_cast<double>(std::numeric_limits<I>::max());
    if (value <= lo)
        return std::numeric_limits<I>::min();
    if (value >= hi)
        return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

}  // namespace qm
