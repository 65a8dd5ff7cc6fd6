#pragma once
// Group settings of a UI subtree: opacity, whether it takes input and whether it blocks
// pointer rays. Each multiplies (alpha) or ands (the flags) with the groups above it, up to a
// group that ignores its parents. The canvas update reads the fields every frame.
#include "engine/ui/ui_behaviour.h"

namespace qm::engine {

class GameObject;

class CanvasGroup : public UIBehaviour {
  public:
    CanvasGroup() : UIBehaviour(kRoleCanvasGroup) {}

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the enabled groups on the object and above it let it take input.
    static bool allowsInteraction(const GameObject& object);
};

}  // namespace qm::engine
