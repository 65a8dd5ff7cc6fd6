#pragma once
// Switches its object off once it rises above a world height.
#include "engine/component.h"

namespace qm {

class VFXVisibleLocation : public engine::Component {
  public:
    VFXVisibleLocation() = default;
    VFXVisibleLocation(const VFXVisibleLocation&) = default;

    float maxY = 2.6f;

    void update() override;
};

}  // namespace qm
