#pragma once
// Test support: reading pixels of a rendered picture by PNG coordinates (top left origin).
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "platform/image_codec.h"

namespace qm::render::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool near(Rgb o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb at(const platform::DecodedImage& image, int x, int y) {
    const std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2]};
}

}  // namespace qm::render::testing
