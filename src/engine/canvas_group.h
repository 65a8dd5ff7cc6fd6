#pragma once
// Group settings of a UI subtree: opacity, whether it takes input and blocks pointer rays.
#include "engine/component.h"

namespace qm::engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace qm::engine
