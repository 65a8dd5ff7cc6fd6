#pragma once
// A colour as red, green, blue and alpha from 0 to 1.

namespace qm {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
};

}  // namespace qm
