/*
 * Forwards to the engine's generator; the double overload draws in single precision and widens the
 * result.
 */
#include "core/services/random_utils.h"

#include "engine/random.h"

namespace qm {

int RandomUtils::Range(int a, int b) {
    return engine::Random::range(a, b);
}

double RandomUtils::Range(double a, double b) {
    return static_cast<double>(engine::Random::range(static_cast<float>(a), static_cast<float>(b)));
}

}  // namespace qm
