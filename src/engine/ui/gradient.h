#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each sorted by time, blended
// linearly between keys (or held at the earlier key in Fixed mode) and held flat before the
// first and after the last key. Without keys it is white.
#include <vector>

#include "engine/ui/color.h"

namespace qm::engine {

struct GradientColorKey {
    Color color = Color::white();
    float time = 0.f;
};
struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

class Gradient {
  public:
    enum class Mode { Blend, Fixed };
    Mode mode = Mode::Blend;

    // Keys are sorted by time; times are clamped to 0..1.
    void setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

    Color evaluate(float t) const;

  private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

}  // namespace qm::engine
