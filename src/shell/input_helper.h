#pragma once
// The touches of the current frame, as a new list in the engine's order.
#include <vector>

#include "engine/input/pointer_input.h"

namespace qm {

class InputHelper {
  public:
    static std::vector<engine::Touch> GetTouches();
};

}  // namespace qm
