#pragma once
// Colours: `Color` in floats 0..1 (what graphics and tints hold) and `Color32` in bytes (what
// mesh vertices hold). Conversions clamp and round; byte blends truncate like the vertex
// pipeline does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::engine {

struct Color32;

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color lerp(const Color& a, const Color& b, float t);

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }

    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a rich-text colour name ("red", "lightblue").
    static std::optional<Color> parse(std::string_view text);
    // "#RRGGBBAA", upper case.
    std::string hex() const;
};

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
