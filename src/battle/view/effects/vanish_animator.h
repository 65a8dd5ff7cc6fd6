#pragma once
// Drives the two parameters of a vanish material from animatable fields: each frame both are
// written to the material again, so animating the fields animates the material.
#include <memory>

#include "engine/component.h"

namespace qm {

namespace engine {
class Material;
}

class VanishAnimator : public engine::Component {
  public:
    VanishAnimator() = default;
    VanishAnimator(const VanishAnimator&) = default;

    static constexpr const char* LERP_PROPERTY = "_LerpControl";
    static constexpr const char* CLIP_PROPERTY = "_ClipControl";

    std::shared_ptr<engine::Material> VanishMaterial;
    float Lerp = 0.f;
    float Clip = 1.f;

    float LerpControl() const;
    void setLerpControl(float value);
    float ClipControl() const;
    void setClipControl(float value);
    void update() override;
};

}  // namespace qm
