/*
 * Turns text into float colours and back, and converts and blends byte colours. Hex digits and
 * named colours both end up as one packed RGBA number, red in the top byte, which is then split
 * into floats. Going the other way, hex text and byte colours share one clamping, rounding
 * conversion, so they agree on each channel.
 */
#include "engine/ui/color.h"

#include "engine/text/hex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace qm::engine {
namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNames{{
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},  {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},    {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},
    {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},   {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

Color fromRgba(std::uint32_t v) {
    return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
            (v & 0xFF) / 255.f};
}

// The negated test also sends NaN to 0. Halves round up: 0.5 gives 127.5, stored as 128.
std::uint8_t toByte(float v) {
    if (!(v > 0.f))
        return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.f) * 255.f));
}

}  // namespace

std::optional<Color> parseColor(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // Names match exactly, so "Red" is rejected.
    if (text[0] != '#') {
        for (const auto& [name, value] : kNames)
            if (name == text)
                return fromRgba(value);
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        // Over eight digits, the top ones shift out harmlessly; the length switch then rejects the
        // text.
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    switch (digits.size()) {
        case 3:
        case 4: {
            // Each digit stands for a doubled pair: #F80 is #FF8800.
            std::uint32_t wide = 0;
            // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88.
            for (char c : digits)
                wide = (wide << 8) | static_cast<std::uint32_t>(hexDigitValue(c) * 17);
            return fromRgba(digits.size() == 3 ? (wide << 8) | 0xFF : wide);
        }
        case 6:
            return fromRgba((value << 8) | 0xFF);
        case 8:
            return fromRgba(value);
        default:
            return std::nullopt;
    }
}

std::string colorHex(const Color& c) {
    // Exactly "#", eight digits and the terminating zero.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", toByte(c.r), toByte(c.g), toByte(c.b),
                  toByte(c.a));
    return buffer;
}

Color32 Color32::from(const Color& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color32 Color32::lerp(Color32 a, Color32 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        // The cast drops the fraction: halfway from 0 to 255 is 127.5, stored as 127. Clamping t
        // keeps the result within a byte.
        return static_cast<std::uint8_t>(static_cast<float>(x) +
                                         (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Color32 Color32::multiply(Color32 a, Color32 b) {
    const auto mul = [](std::uint8_t x, std::uint8_t y) {
        // Adding 127 rounds to the nearest: 1 times 128 gives 1, 1 times 127 gives 0. White leaves
        // the other colour unchanged.
        return static_cast<std::uint8_t>((x * y + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

double contrastRatio(const Color& a, const Color& b) {
    auto luminance = [](const Color& c) {
        auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // Larger over smaller makes the argument order irrelevant. White on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace qm::engine
