#pragma once
// Shows the particle effect of its object at creation and tints it with a constant colour each
// frame.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

class MultiParticleEffect;

class EffectTinter : public engine::Component {
  public:
    EffectTinter() = default;
    EffectTinter(const EffectTinter&) = default;

    engine::Ref<MultiParticleEffect> effect;
    engine::Color tintColor = engine::Color::white();

    void start() override;
    void update() override;
};

}  // namespace qm
