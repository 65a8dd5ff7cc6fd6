#pragma once
// Placing one screen rectangle beside another and keeping rectangles on screen.
#include <algorithm>

namespace qm {

class TransformUtils {
public:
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
    static constexpr float shiftInside(float low, float high, float min, float max,
                                       float padding) {
        float shift = 0;
        if (low < min + padding) shift = min + padding - low;
        if (high > max - padding) shift = max - padding - high;
        return shift;
    }

    // One axis of keeping a group on screen: `position` is the target's coordinate in a space
    // centred on the screen, [boxMin, boxMax] the group's extent relative to it. Returns the
    // corrected coordinate.
    static constexpr float groupPositionInside(float position, float boxMin, float boxMax,
                                               float screenSize, float padding) {
        const float size = boxMax - boxMin;
        float result = position;
        if (position + boxMin < -screenSize / 2 + padding) result = -screenSize / 2 + padding + size / 2;
        if (position + boxMax > screenSize / 2 - padding) result = screenSize / 2 - padding - size / 2;
        return result;
    }
};

}  // namespace qm
