#pragma once
// A particle effect made of the particle systems on its object and below: shown (activated and
// restarted after its start delay), tinted, and alive while any of them plays. The battle view
// completes this class.
#include "engine/component.h"
#include "engine/math.h"

namespace qm {

class MultiParticleEffect : public engine::Component {
  public:
    MultiParticleEffect() = default;
    MultiParticleEffect(const MultiParticleEffect&) = default;

    // Seconds after show() before the particles play.
    float startDelay = 0.f;

    // Activates the object if inactive, stops and clears its particles and plays them again
    // after the start delay.
    void show();
    // The start colour of every particle system.
    void tint(engine::Color color);
    bool isAlive() const;

    engine::Color tintColor() const { return tint_; }
    int shownCount() const { return shown_; }

  protected:
    virtual float computeStartDelay() const { return startDelay; }

  private:
    engine::Color tint_ = engine::Color::white();
    int shown_ = 0;
};

}  // namespace qm
