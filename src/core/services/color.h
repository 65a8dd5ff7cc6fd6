#pragma once
// A colour as red, green, blue and alpha from 0 to 1: the engine's own, so screens and rules
// code pass colours to the engine unchanged.
#include "engine/math.h"

namespace qm {

using Color = engine::Color;

}  // namespace qm
