#pragma once
// Uniform choices from a std::mt19937 that every standard library makes alike (the distributions
// of <random> may differ between libraries; the engine's output may not).
#include <cstdint>
#include <random>

namespace qm::sim {

// 0 <= r < n, for n >= 1: the engine's outputs above the last whole multiple of n are drawn again.
inline std::uint32_t uniformBelow(std::mt19937& random, std::uint32_t n) {
    const std::uint32_t limit = 0xFFFFFFFFu - 0xFFFFFFFFu % n;
    for (;;) {
        const auto r = static_cast<std::uint32_t>(random());
        if (r < limit)
            return r % n;
    }
}

}  // namespace qm::sim
