#pragma once
// Random ranges from the engine's global, seeded source. Only presentation, the computer
// opponent and automatic deck completion draw from here; battle rules never do, they have a
// replayable generator of their own.

namespace qm {

class RandomUtils {
  public:
    // From a (inclusive) to b (exclusive).
    static int Range(int a, int b);
    // Both bounds narrowed to single precision; the result lies between them, both included.
    static double Range(double a, double b);
};

}  // namespace qm
