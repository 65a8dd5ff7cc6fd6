#pragma once
#include "engine/math.h"

namespace qm {

// A vector of the wanted kind built from the second argument alone; the first only selects the
// overload.
class VectorExtended {
  public:
    static constexpr engine::Vector3 FromVector(engine::Vector3, engine::Vector3 vec2) {
        return vec2;
    }
    static constexpr engine::Vector3 FromVector(engine::Vector3, engine::Vector2 vec2, float z) {
        return {vec2.x, vec2.y, z};
    }
    static constexpr engine::Vector2 FromVector(engine::Vector2, engine::Vector2 vec2) {
        return vec2;
    }
    static constexpr engine::Vector2 FromVector(engine::Vector2, engine::Vector3 vec2) {
        return {vec2.x, vec2.y};
    }
};

}  // namespace qm
