#pragma once
// The standard easing curves of the tween package, by their usual names. An easing maps the
// fraction of a tween's time that has passed (0 to 1) to the fraction of the way travelled;
// every curve gives 0 at 0 and 1 at 1 except the overshooting ones between, and easeOutExpo,
// which reaches only 1 - 2^-10 (the tween itself ends exactly on its end value).
#include <optional>
#include <string_view>

namespace qm::engine::anim {

enum class EaseType {
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};

inline constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

// The fraction of the way at time fraction t; t is clamped to 0..1 (NaN counts as 0).
double ease(EaseType type, double t);
// The easing of a name, case ignored ("easeOutQuad", "EASEOUTQUAD"); none for an unknown name.
std::optional<EaseType> easeTypeFromName(std::string_view name);
std::string_view easeTypeName(EaseType type);

}  // namespace qm::engine::anim
