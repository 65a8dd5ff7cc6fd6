#include "engine/ui/gradient.h"

#include <algorithm>
#include <cmath>

namespace qm::engine {
namespace {

template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Get get) {
    if (keys.empty())
        return none;
    if (t <= keys.front().time)
        return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time)
            continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (mode == Gradient::Mode::Fixed)
            return t == b.time ? get(b) : get(a);
        const float span = b.time - a.time;
        const float f = span > 0.f ? (t - a.time) / span : 1.f;
        return Value{get(a) + (get(b) - get(a)) * f};
    }
    return get(keys.back());
}

}  // namespace

void Gradient::setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    for (auto& k : colors)
        k.time = std::isfinite(k.time) ? std::clamp(k.time, 0.f, 1.f) : 0.f;
    for (auto& k : alphas)
        k.time = std::isfinite(k.time) ? std::clamp(k.time, 0.f, 1.f) : 0.f;
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

Color Gradient::evaluate(float t) const {
    if (!std::isfinite(t))
        t = 0.f;
    t = std::clamp(t, 0.f, 1.f);
    const auto channel = [&](auto pick) {
        return sample(colors_, t, mode, 1.f,
                      [&](const GradientColorKey& k) { return pick(k.color); });
    };
    Color c{channel([](const Color& x) { return x.r; }),
            channel([](const Color& x) { return x.g; }),
            channel([](const Color& x) { return x.b; }), 1.f};
    c.a = sample(alphas_, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace qm::engine
