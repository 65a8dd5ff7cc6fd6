#pragma once
// Placing one screen rectangle beside another, keeping rectangles on screen, and pointing an
// arrow. Sizes are those of the rectangles; `padding` is in the units of the target's parent.
#include <vector>

#include "engine/math.h"
#include "engine/transform.h"

namespace qm {

class TransformUtils {
  public:
    static void placeAbove(const engine::RectTransform& source, engine::RectTransform& target,
                           float padding);
    static void placeBelow(const engine::RectTransform& source, engine::RectTransform& target,
                           float padding);
    static void placeLeft(const engine::RectTransform& source, engine::RectTransform& target,
                          float padding);
    static void placeRight(const engine::RectTransform& source, engine::RectTransform& target,
                           float padding);
    static void placeAboveLeft(const engine::RectTransform& source, engine::RectTransform& target,
                               float padding);
    static void placeAboveRight(const engine::RectTransform& source, engine::RectTransform& target,
                                float padding);
    static void placeBelowLeft(const engine::RectTransform& source, engine::RectTransform& target,
                               float padding);
    static void placeBelowRight(const engine::RectTransform& source, engine::RectTransform& target,
                                float padding);

    // Moves the target onto the source, then beside it in direction (x, y), then on screen.
    static void setPosition(const engine::RectTransform& source, engine::RectTransform& target,
                            float x, float y, float padding);

    // Keeps the target fully visible, at least `padding` from each screen edge, moving it only
    // along an axis on which it sticks out. The screen is taken through the main camera into
    // the target's parent space.
    static void forceInsideScreen(engine::RectTransform& target, float padding);
    // The same along the vertical axis alone.
    static void ForceInsideScreenVertically(engine::RectTransform& target, float padding);
    // Keeps a group of child rectangles on screen by moving the target. The target's parent
    // space is taken to be screen pixels with the origin at the screen centre.
    static void ForceInsideScreen(engine::RectTransform& target,
                                  const std::vector<const engine::RectTransform*>& childsToFit,
                                  float padding);

    // Turns the transform about z so that its x axis points from source to target.
    static void pointTowards(engine::Transform& transform, engine::Vector3 sourceWorldPosition,
                             engine::Vector3 targetWorldPosition);
    static void setWidth(engine::RectTransform& rectTransform, float width);
    static float distanceIgnoreZ(engine::Vector3 origin, engine::Vector3 target);

    // Offset of a target's centre from a source's centre so that the two rectangles sit side by
    // side in direction (dirX, dirY), `padding` apart.
    struct Offset {
        float x = 0;
        float y = 0;
    };
    static constexpr Offset besideOffset(float sourceWidth, float sourceHeight, float targetWidth,
                                         float targetHeight, float dirX, float dirY,
                                         float padding) {
        return {(sourceWidth / 2 + targetWidth / 2 + padding) * dirX,
                (sourceHeight / 2 + targetHeight / 2 + padding) * dirY};
    }

    // How far a span [low, high] must move to lie within [min + padding, max - padding]; zero
    // when it already does. The low edge is tested first and the high edge against the
    // original span, so a span larger than the room ends against the high edge.
    static constexpr float shiftInside(float low, float high, float min, float max, float padding) {
        float shift = 0;
        if (low < min + padding)
            shift = min + padding - low;
        if (high > max - padding)
            shift = max - padding - high;
        return shift;
    }

    // One axis of keeping a group on screen: `position` is the target's coordinate in a space
    // centred on the screen, [boxMin, boxMax] the group's extent relative to it. Returns the
    // corrected coordinate.
    static constexpr float groupPositionInside(float position, float boxMin, float boxMax,
                                               float screenSize, float padding) {
        const float size = boxMax - boxMin;
        float result = position;
        if (position + boxMin < -screenSize / 2 + padding)
            result = -screenSize / 2 + padding + size / 2;
        if (position + boxMax > screenSize / 2 - padding)
            result = screenSize / 2 - padding - size / 2;
        return result;
    }
};

}  // namespace qm
