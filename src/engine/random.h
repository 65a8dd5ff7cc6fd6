#pragma once
// The engine's global random source, seeded and reproducible. Game rules that must replay use
// their own generator; this one serves presentation and the computer opponent.
#include <cstdint>
#include <random>

namespace qm::engine {

class RandomSource {
  public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    explicit RandomSource(std::uint32_t seed = kDefaultSeed) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    // An integer from min (inclusive) to max (exclusive); min when the range is empty. With
    // min > max the roles swap: a value above max, up to min inclusive.
    int range(int min, int max);
    // A float from min to max, both inclusive.
    float range(float min, float max);
    // A float from 0 to 1, both inclusive.
    float value();

  private:
    std::mt19937 gen_;
};

// The current engine's source.
class Random {
  public:
    static void seed(std::uint32_t s);
    static int range(int min, int max);
    static float range(float min, float max);
    static float value();
    static RandomSource& source();
};

}  // namespace qm::engine
