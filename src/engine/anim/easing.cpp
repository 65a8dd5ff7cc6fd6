/*
 * Computes the easing curves as closed formulas of the clamped time fraction and translates
 * between curve types and their names. ease() clamps first, so the formulas may count on t lying
 * in 0..1, which keeps the square roots and fractional powers real. The bounce and elastic shapes
 * are written once as "out" curves, and other forms are derived from them by mirroring. Nothing
 * here keeps state between calls.
 */
#include "engine/anim/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace qm::engine::anim {
namespace {

constexpr double kPi = std::numbers::pi;

struct Named {
    std::string_view name;
    EaseType type;
};

// Both name lookups scan this table, so a new enumerator needs an entry here; without one
// easeTypeName() would answer "linear" for it.
constexpr std::array kNames{
    Named{"linear", EaseType::linear},
    Named{"spring", EaseType::spring},
    Named{"easeInQuad", EaseType::easeInQuad},
    Named{"easeOutQuad", EaseType::easeOutQuad},
    Named{"easeInOutQuad", EaseType::easeInOutQuad},
    Named{"easeInCubic", EaseType::easeInCubic},
    Named{"easeOutCubic", EaseType::easeOutCubic},
    Named{"easeInOutCubic", EaseType::easeInOutCubic},
    Named{"easeInQuart", EaseType::easeInQuart},
    Named{"easeOutQuart", EaseType::easeOutQuart},
    Named{"easeInOutQuart", EaseType::easeInOutQuart},
    Named{"easeInQuint", EaseType::easeInQuint},
    Named{"easeOutQuint", EaseType::easeOutQuint},
    Named{"easeInOutQuint", EaseType::easeInOutQuint},
    Named{"easeInSine", EaseType::easeInSine},
    Named{"easeOutSine", EaseType::easeOutSine},
    Named{"easeInOutSine", EaseType::easeInOutSine},
    Named{"easeInExpo", EaseType::easeInExpo},
    Named{"easeOutExpo", EaseType::easeOutExpo},
    Named{"easeInOutExpo", EaseType::easeInOutExpo},
    Named{"easeInCirc", EaseType::easeInCirc},
    Named{"easeOutCirc", EaseType::easeOutCirc},
    Named{"easeInOutCirc", EaseType::easeInOutCirc},
    Named{"easeInBounce", EaseType::easeInBounce},
    Named{"easeOutBounce", EaseType::easeOutBounce},
    Named{"easeInOutBounce", EaseType::easeInOutBounce},
    Named{"easeInBack", EaseType::easeInBack},
    Named{"easeOutBack", EaseType::easeOutBack},
    Named{"easeInOutBack", EaseType::easeInOutBack},
    Named{"easeInElastic", EaseType::easeInElastic},
    Named{"easeOutElastic", EaseType::easeOutElastic},
    Named{"easeInOutElastic", EaseType::easeInOutElastic},
};

// Folds only A to Z, so the result does not depend on the locale; other bytes must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Four pieces of the same parabola, each shifted in time and raised so that neighbours meet at 1.
// The first reaches 1 at t = 1 / 2.75, since 2.75² = 7.5625. At t = 0.5 the second applies: 0.5 -
// 1.5 / 2.75 = -0.04545, which gives 0.015625 + 0.75 = 0.765625.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Period 0.3 and amplitude 1, the usual elastic shape; the in-out form uses 0.45.
double outElastic(double t) {
    // The formula does not land on 1 by itself: at t = 1 it gives about 1.0005, so the ends are
    // returned exactly.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    constexpr double p = 0.3;
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
}

}  // namespace

double ease(EaseType type, double t) {
    // Written as a negated comparison so that NaN, which compares false, becomes 0 as well.
    if (!(t > 0))
        t = 0;
    if (t > 1)
        t = 1;
    constexpr double s = 1.70158;  // the back curves' overshoot (about 10 %)
    switch (type) {
        case EaseType::linear:
            return t;
        case EaseType::spring:
            // At t = 1 the power term is 0 and the last factor 1, so the swing dies out exactly on
            // 1.
            return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) *
                   (1 + 1.2 * (1 - t));
        case EaseType::easeInQuad:
            return t * t;
        case EaseType::easeOutQuad:
            return -t * (t - 2);
        case EaseType::easeInOutQuad:
            // The halves meet at 0.5: 2 x 0.25 on the left, -0.5 + 2 - 1 on the right.
            return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case EaseType::easeInCubic:
            return t * t * t;
        case EaseType::easeOutCubic:
            return std::pow(t - 1, 3) + 1;
        case EaseType::easeInOutCubic:
            return t < 0.5 ? 4 * t * t * t : 4 * std::pow(t - 1, 3) + 1;
        case EaseType::easeInQuart:
            return std::pow(t, 4);
        case EaseType::easeOutQuart:
            // An even power of t - 1 is positive, so it is taken from 1; the cubic and quintic
            // forms have a negative power and add 1 instead.
            return 1 - std::pow(t - 1, 4);
        case EaseType::easeInOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4);
        case EaseType::easeInQuint:
            return std::pow(t, 5);
        case EaseType::easeOutQuint:
            return std::pow(t - 1, 5) + 1;
        case EaseType::easeInOutQuint:
            return t < 0.5 ? 16 * std::pow(t, 5) : 16 * std::pow(t - 1, 5) + 1;
        case EaseType::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine:
            return (1 - std::cos(kPi * t)) / 2;
        case EaseType::easeInExpo:
            // Without the test the curve would start at 2^-10, not at 0.
            return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
        case EaseType::easeOutExpo:
            return 1 - std::pow(2, -10 * t);
        case EaseType::easeInOutExpo:
            // The halves alone would give 2^-11 at the start and 1 - 2^-11 at the end.
            if (t == 0 || t == 1)
                return t;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case EaseType::easeInCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::easeInOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
        case EaseType::easeInBounce:
            // Turning an "out" curve around in both time and value gives its "in" form;
            // easeInElastic does the same.
            return 1 - outBounce(1 - t);
        case EaseType::easeOutBounce:
            return outBounce(t);
        case EaseType::easeInOutBounce:
            // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 -
            // outBounce(0.5)) / 2 = 0.1171875.
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case EaseType::easeInBack:
            // Negative while t is below s / (s + 1), about 0.63, so callers must accept values
            // outside 0..1.
            return t * t * ((s + 1) * t - s);
        case EaseType::easeOutBack: {
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case EaseType::easeInOutBack: {
            constexpr double s2 = s * 1.525;
            if (t < 0.5)
                return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
            const double u = 2 * t - 2;
            return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
        }
        case EaseType::easeInElastic:
            return 1 - outElastic(1 - t);
        case EaseType::easeOutElastic:
            return outElastic(t);
        case EaseType::easeInOutElastic: {
            if (t <= 0 || t >= 1)
                return t <= 0 ? 0 : 1;
            constexpr double p = 0.45;
            // u runs from -1 to 1. At u = 0 the sine is -1, so both branches give 0.5 and the
            // halves join.
            const double u = 2 * t - 1;
            const double wave = std::sin((u - p / 4) * (2 * kPi) / p);
            return u < 0 ? -0.5 * std::pow(2, 10 * u) * wave
                         : 0.5 * std::pow(2, -10 * u) * wave + 1;
        }
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

std::optional<EaseType> easeTypeFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (sameIgnoringCase(n.name, name))
            return n.type;
    return std::nullopt;
}

std::string_view easeTypeName(EaseType type) {
    for (const auto& n : kNames)
        if (n.type == type)
            return n.name;
    return "linear";
}

}  // namespace qm::engine::anim
