/*
 * Moves, turns and resizes rectangles in the engine's scene. Placement beside a source aligns the
 * two in world space, adds an offset in the target's parent space and finishes with the on-screen
 * correction, so the screen limit wins over the requested gap. That correction brings both the
 * screen and the target's corners into the parent space before comparing them. The group variant
 * works instead from the pixel size of the screen and a box around the children.
 */
#include "core/services/transform_utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"

namespace qm {
namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Has no empty state: add only widens the box, so the starting values must already be a point that
// belongs in it.
struct Box {
    float minX, minY, maxX, maxY;
    void add(Vector3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

// Without a parent, local positions are world positions, so the point is returned unchanged.
Vector3 worldToParent(const engine::Transform& target, Vector3 world) {
    const engine::Transform* parent = target.parent();
    return parent ? parent->inverseTransformPoint(world) : world;
}

// The target's rectangle and the visible screen, both in the target's parent space.
// World points of a screen point: an overlay canvas's world is the screen's pixels.
Vector3 screenToWorld(const RectTransform& target, Vector2 point) {
    auto* canvas = target.gameObject().getComponentInParent<engine::Canvas>(true);
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // The root canvas decides, not the nearest one, as canvases can be nested. A target with no
    // canvas goes through the main camera.
    if (root && root->renderMode == engine::RenderMode::ScreenSpaceOverlay)
        return {point.x, point.y, 0.f};
    return engine::Camera::main().screenToWorldPoint(point);
}

// Shared by the two public variants; with horizontal false, x keeps its value even when the target
// sticks out sideways.
void keepOnScreen(RectTransform& target, float padding, bool horizontal) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const Vector3 a = worldToParent(target, screenToWorld(target, {0.f, 0.f}));
    const Vector3 b = worldToParent(target, screenToWorld(target, {width, height}));
    // Starts at one corner and adds the opposite one, so minimum and maximum come out in order
    // even if the parent's space is mirrored.
    Box screen{a.x, a.y, a.x, a.y};
    screen.add(b);

    Vector3 corners[4];
    target.getLocalCorners(corners);
    Box box{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = target.toParent(corners[i]);
        // The first corner replaces the zero box; otherwise the parent's origin would count as
        // part of the target.
        if (i == 0)
            box = {p.x, p.y, p.x, p.y};
        box.add(p);
    }

    // Both boxes are in parent space, so the shifts add directly to the local position. With room
    // from -960 to 960 and padding 20, a target 100 wide at x -1000 spans -1050 to -950, is
    // shifted by 110 and lands at -890. z is kept.
    Vector3 position = target.localPosition();
    if (horizontal)
        position.x +=
            TransformUtils::shiftInside(box.minX, box.maxX, screen.minX, screen.maxX, padding);
    position.y +=
        TransformUtils::shiftInside(box.minY, box.maxY, screen.minY, screen.maxY, padding);
    target.setLocalPosition(position);
}

}  // namespace

// This and the wrappers below differ only in direction: 0 leaves the target level with the source
// on that axis, 1 or -1 moves it right or left, up or down.
void TransformUtils::placeAbove(const RectTransform& source, RectTransform& target, float padding) {
    setPosition(source, target, 0, 1, padding);
}
void TransformUtils::placeBelow(const RectTransform& source, RectTransform& target, float padding) {
    setPosition(source, target, 0, -1, padding);
}
void TransformUtils::placeLeft(const RectTransform& source, RectTransform& target, float padding) {
    setPosition(source, target, -1, 0, padding);
}
void TransformUtils::placeRight(const RectTransform& source, RectTransform& target, float padding) {
    setPosition(source, target, 1, 0, padding);
}
// A diagonal applies the full offset on both axes, so the gap is kept horizontally and vertically.
void TransformUtils::placeAboveLeft(const RectTransform& source, RectTransform& target,
                                    float padding) {
    setPosition(source, target, -1, 1, padding);
}
void TransformUtils::placeAboveRight(const RectTransform& source, RectTransform& target,
                                     float padding) {
    setPosition(source, target, 1, 1, padding);
}
void TransformUtils::placeBelowLeft(const RectTransform& source, RectTransform& target,
                                    float padding) {
    setPosition(source, target, -1, -1, padding);
}
void TransformUtils::placeBelowRight(const RectTransform& source, RectTransform& target,
                                     float padding) {
    setPosition(source, target, 1, -1, padding);
}

void TransformUtils::setPosition(const RectTransform& source, RectTransform& target, float x,
                                 float y, float padding) {
    // Goes through world space because the target may have a different parent; only then does its
    // local position stand for the source's place.
    target.setPosition(source.position());
    const Vector2 sourceSize = source.rect().size();
    const Vector2 targetSize = target.rect().size();
    const Offset offset =
        besideOffset(sourceSize.x, sourceSize.y, targetSize.x, targetSize.y, x, y, padding);
    const Vector3 local = target.localPosition();
    target.setLocalPosition({local.x + offset.x, local.y + offset.y, 0.f});
    // May undo part of the offset. On a screen whose top is at 540, a target 40 high placed above
    // a source 60 high at y 500 with padding 10 first goes to 560, then back to 510, where it
    // overlaps the source.
    forceInsideScreen(target, padding);
}

void TransformUtils::forceInsideScreen(RectTransform& target, float padding) {
    keepOnScreen(target, padding, true);
}

void TransformUtils::ForceInsideScreenVertically(RectTransform& target, float padding) {
    keepOnScreen(target, padding, false);
}

void TransformUtils::ForceInsideScreen(RectTransform& target,
                                       const std::vector<const RectTransform*>& childsToFit,
                                       float padding) {
    // Returns before anything is written, so the target keeps its z too; any other call sets z to
    // 0.
    if (childsToFit.empty())
        return;
    Box box{0, 0, 0, 0};  // always holds the target's pivot
    for (const RectTransform* child : childsToFit) {
        if (!child)
            continue;
        Vector3 corners[4];
        child->getWorldCorners(corners);
        // World corners are taken into the target's own space, so children at any depth below it
        // are measured relative to its pivot.
        for (const Vector3& corner : corners)
            box.add(target.inverseTransformPoint(corner));
    }
    const Vector3 local = target.localPosition();
    const float x = groupPositionInside(local.x, box.minX, box.maxX,
                                        static_cast<float>(engine::Screen::width()), padding);
    const float y = groupPositionInside(local.y, box.minY, box.maxY,
                                        static_cast<float>(engine::Screen::height()), padding);
    target.setLocalPosition({x, y, 0.f});
}

void TransformUtils::pointTowards(engine::Transform& transform, Vector3 sourceWorldPosition,
                                  Vector3 targetWorldPosition) {
    Vector3 local = transform.localPosition();
    local.z = 0.f;
    transform.setLocalPosition(local);
    const float dx = targetWorldPosition.x - sourceWorldPosition.x;
    const float dy = targetWorldPosition.y - sourceWorldPosition.y;
    // Zero when the points share x and y, and dividing by it would give NaN. The clamp below is
    // needed because rounding can push the ratio just past 1, where acos also yields NaN.
    const float length = std::hypot(dx, dy);
    // Angle from the x axis, 0 to 180; 0 when the points coincide.
    const float angle = length > 0.f ? std::acos(std::clamp(dx / length, -1.f, 1.f)) * 180.f /
                                           std::numbers::pi_v<float>
                                     : 0.f;
    // acos cannot tell up from down, so the sign comes from y: from (10, 10) to (20, 0) the angle
    // is 45 and the rotation -45. Equal heights take the negative branch, so a target straight to
    // the left gives -180.
    transform.setLocalRotationZ(targetWorldPosition.y > sourceWorldPosition.y ? angle : -angle);
}

// Rewrites both components of the size delta, passing the current y back so that the height stays
// as it was.
void TransformUtils::setWidth(RectTransform& rectTransform, float width) {
    rectTransform.setSizeDelta({width, rectTransform.sizeDelta().y});
}

// Only x and y count: (1, 2, 100) to (4, 6, -50) is 5.
float TransformUtils::distanceIgnoreZ(Vector3 origin, Vector3 target) {
    return std::hypot(target.x - origin.x, target.y - origin.y);
}

}  // namespace qm
