#pragma once
// World-space rectangle of a rect transform.
#include "engine/math.h"
#include "engine/transform.h"

namespace qm {

class RectTransformExt {
  public:
    // The rectangle spanned by the world corners, from the bottom-left corner. `scale` is kept
    // for callers that pass one; it changes nothing.
    static engine::Rect GetWorldRect(const engine::RectTransform& rectTransform,
                                     engine::Vector2 scale = {1.f, 1.f});
};

}  // namespace qm
