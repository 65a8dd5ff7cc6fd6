#include "engine/random.h"

#include "engine/engine.h"

namespace qm::engine {

int RandomSource::range(int min, int max) {
    if (min == max)
        return min;
    // Multiply-shift mapping: the same seed gives the same values on every standard library.
    const bool swapped = min > max;
    const std::int64_t span = swapped ? std::int64_t{min} - max : std::int64_t{max} - min;
    const auto offset =
        static_cast<std::int64_t>((std::uint64_t{gen_()} * static_cast<std::uint64_t>(span)) >> 32);
    return static_cast<int>(swapped ? std::int64_t{min} - offset : std::int64_t{min} + offset);
}

float RandomSource::value() {
    constexpr float kScale = 1.0f / 16777215.0f;  // 24 bits: every step is exact in a float
    return static_cast<float>(gen_() >> 8) * kScale;
}

float RandomSource::range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

void Random::seed(std::uint32_t s) {
    source().seed(s);
}
int Random::range(int min, int max) {
    return source().range(min, max);
}
float Random::range(float min, float max) {
    return source().range(min, max);
}
float Random::value() {
    return source().value();
}
RandomSource& Random::source() {
    return Engine::current().random();
}

}  // namespace qm::engine
