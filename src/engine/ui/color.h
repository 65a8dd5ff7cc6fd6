#pragma once
// Colours in bytes (`Color32`, what mesh vertices hold) beside the float `Color` of math.h
// (what graphics and tints hold), and colours read from text. Conversions clamp and round;
// byte blends truncate like the vertex pipeline does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace qm::engine {

// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a rich-text colour name ("red", "lightblue").
std::optional<Color> parseColor(std::string_view text);
// "#RRGGBBAA", upper case.
std::string colorHex(const Color& c);
// The contrast of two colours by the web's accessibility rules: 1 (alike) to 21 (black on
// white), alpha ignored. Text wants at least 4.5, large text 3.
double contrastRatio(const Color& a, const Color& b);
constexpr Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Color32&) const = default;
    static Color32 from(const Color& c);
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    static Color32 lerp(Color32 a, Color32 b, float t);
    // Channel-wise product, as a tint applies.
    static Color32 multiply(Color32 a, Color32 b);
};

}  // namespace qm::engine
