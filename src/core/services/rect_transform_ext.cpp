/*
 * Turns the four world corners into a rectangle: position from the first corner, width along the
 * bottom edge, height along the right one.
 */
#include "core/services/rect_transform_ext.h"

#include <cmath>

namespace qm {

engine::Rect RectTransformExt::GetWorldRect(const engine::RectTransform& rectTransform,
                                            engine::Vector2 /*scale*/) {
    engine::Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
    rectTransform.getWorldCorners(corners);
    // The absolute values keep the size non-negative when a negative scale mirrors the corners.
    return {corners[0].x, corners[0].y, std::abs(corners[3].x - corners[0].x),
            std::abs(corners[2].y - corners[3].y)};
}

}  // namespace qm
