#pragma once
// Clips the graphics of its object and of everything below it to its rectangle (on screen):
// what lies outside is neither drawn nor hit.
#include "engine/ui/ui_behaviour.h"

namespace qm::engine {

class RectMask2D : public UIBehaviour {
  public:
    RectMask2D() : UIBehaviour(kRoleRectMask) {}
};

}  // namespace qm::engine
