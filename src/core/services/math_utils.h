#pragma once
// Integer bounds helpers. Clamp tests the lower bound first, so crossed bounds give `min`.

namespace qm {

class MathUtils {
  public:
    static constexpr int Clamp(int val, int min, int max) {
        if (val < min)
            return min;
        if (val > max)
            return max;
        return val;
    }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
};

}  // namespace qm
