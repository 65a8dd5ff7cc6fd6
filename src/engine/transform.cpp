/*
 * Computes placement on demand by walking the parent links that GameObject owns. Points go to
 * world space one toParent step at a time and come back through fromParent, starting at the root.
 * RectTransform overrides localPosition to derive it from anchors, pivot and the parent's
 * rectangle, so the shared walks work for both kinds. Changes stamp a counter common to all
 * transforms, which hasChanged compares along the parent chain. The screen helpers at the end
 * reuse the inverse walk for hit tests.
 */
#include "engine/transform.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/screen.h"

namespace qm::engine {
namespace {

Vector2 rotate(Vector2 v, float degrees) {
    // Returning early keeps unrotated points exact, with no rounding from sine and cosine.
    if (degrees == 0.f)
        return v;
    const double r = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float inverse(float s) {
    return s == 0.f ? 0.f : 1.f / s;
}

// Only x and y matter here, because screen hits ignore depth; a zero z scale is accepted.
bool invertible(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        const Vector3 s = p->localScale();
        if (s.x == 0.f || s.y == 0.f)
            return false;
    }
    return true;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const {
    return owner_->childCount();
}

Transform* Transform::getChild(std::size_t index) const {
    GameObject* c = owner_->child(index);
    return c ? &c->transform() : nullptr;
}

int Transform::siblingIndex() const {
    return owner_->siblingIndex();
}
void Transform::setSiblingIndex(int index) {
    owner_->setSiblingIndex(index);
}

// Scale comes first, then rotation, then translation. With scale 2, rotation 90 and position (10,
// 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Transform::toParent(Vector3 p) const {
    const Vector3 lp = localPosition();
    const Vector2 xy = rotate({p.x * localScale_.x, p.y * localScale_.y}, localRotationZ_);
    return {lp.x + xy.x, lp.y + xy.y, lp.z + p.z * localScale_.z};
}

// Undoes toParent in the opposite order, so (10, 2) in that example returns to (1, 0).
Vector3 Transform::fromParent(Vector3 p) const {
    const Vector3 lp = localPosition();
    const Vector2 xy = rotate({p.x - lp.x, p.y - lp.y}, -localRotationZ_);
    return {xy.x * inverse(localScale_.x), xy.y * inverse(localScale_.y),
            (p.z - lp.z) * inverse(localScale_.z)};
}

Vector3 Transform::transformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent())
        p = t->toParent(p);
    return p;
}

// Recurses up first, so the root's step is undone before those below it.
Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    return fromParent(up ? up->inverseTransformPoint(world) : world);
}

// Starts at the parent because the own scale and rotation do not move the own origin.
Vector3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->transformPoint(localPosition()) : localPosition();
}

void Transform::setPosition(Vector3 world) {
    const Transform* up = parent();
    setLocalPosition(up ? up->inverseTransformPoint(world) : world);
}

float Transform::rotationZ() const {
    float r = 0.f;
    for (const Transform* t = this; t; t = t->parent())
        r += t->localRotationZ_;
    // A plain sum that is not wrapped: 350 and 20 give 370.
    return r;
}

void Transform::setRotationZ(float degrees) {
    const Transform* up = parent();
    const float local = degrees - (up ? up->rotationZ() : 0.f);
    if (local == localRotationZ_)
        return;
    localRotationZ_ = local;
    touch();
}

bool Transform::hasChanged() const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->changedAt_ > clearedAt_)
            return true;
    return false;
}

// Clearing takes a fresh number, which is higher than any earlier touch on this transform or above
// it.
void Transform::setHasChanged(bool value) {
    if (value)
        touch();
    else
        clearedAt_ = ++changeClock_;
}

// Multiplies axis by axis and leaves rotations out.
Vector3 Transform::lossyScale() const {
    Vector3 s = Vector3::one();
    for (const Transform* t = this; t; t = t->parent())
        s = Vector3::scale(s, t->localScale_);
    return s;
}

void Transform::copyFrom(const Transform& o) {
    // The virtual call gives the derived position when the source is a RectTransform, whose stored
    // x and y are not in use.
    localPosition_ = o.localPosition();
    localScale_ = o.localScale_;
    localRotationZ_ = o.localRotationZ_;
    touch();
}

Rect RectTransform::parentRect() const {
    GameObject* p = owner_->parent();
    const RectTransform* pr = p ? p->rectTransform() : nullptr;
    return pr ? pr->rect() : Rect{};
}

Rect RectTransform::rect() const {
    return rectIn(parentRect());
}

// A parent 200 wide with anchors 0.25 to 0.75 and sizeDelta 20 gives 100 + 20 = 120; with pivot
// 0.5 the rectangle runs from -60 to 60.
Rect RectTransform::rectIn(const Rect& parent) const {
    const Vector2 size = Vector2::scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPositionIn(const Rect& parent) const {
    return parent.position() +
           Vector2::scale(parent.size(), Vector2::lerp(anchorMin_, anchorMax_, pivot_)) +
           anchoredPosition_;
}

// For a parent 200 wide and anchors 0 to 1, a size of 150 stores a delta of -50. The position is
// left alone, so the rectangle grows or shrinks around its pivot.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = parentRect();
    Vector2 delta = sizeDelta_;
    if (axis == 0)
        delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(delta);
}

// The pivot picks the point between the anchors. It is measured from the parent's pivot, since the
// parent's rectangle has its origin there.
Vector2 RectTransform::anchorReference() const {
    const Rect pr = parentRect();
    return pr.position() + Vector2::scale(pr.size(), Vector2::lerp(anchorMin_, anchorMax_, pivot_));
}

Vector3 RectTransform::localPosition() const {
    return {anchorReference() + anchoredPosition_, localPosition_.z};
}

void RectTransform::setLocalPosition(Vector3 p) {
    if (localPosition() == p)
        return;
    anchoredPosition_ = p.xy() - anchorReference();
    // Only z is read from this field; x and y live in anchoredPosition_.
    localPosition_ = {0.f, 0.f, p.z};
    touch();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::scale(sizeDelta_, Vector2{1.f, 1.f} - pivot_);
}

// Moves the bottom-left corner and keeps the top-right. With sizeDelta 100, pivot 0.5 and position
// 0, changing -50 to -30 gives size 80 and position 10, so the other offset stays 50.
void RectTransform::setOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    if (offset == Vector2{})
        return;
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::scale(offset, Vector2{1.f, 1.f} - pivot_);
    touch();
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    if (offset == Vector2{})
        return;
    // Mirror case: shifting by the pivot's share of the change keeps the bottom-left corner in
    // place.
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::scale(offset, pivot_);
    touch();
}

void RectTransform::getLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.f};
    corners[1] = {r.xMin(), r.yMax(), 0.f};
    corners[2] = {r.xMax(), r.yMax(), 0.f};
    corners[3] = {r.xMax(), r.yMin(), 0.f};
}

// The order follows the rectangle's own corners, so after a rotation the first need not be the
// lowest left in the world.
void RectTransform::getWorldCorners(Vector3 (&corners)[4]) const {
    getLocalCorners(corners);
    for (auto& c : corners)
        c = transformPoint(c);
}

void RectTransform::copyFrom(const Transform& o) {
    // Between two rectangles the layout values are copied, not the resulting position, so the copy
    // adapts to its own parent.
    if (const auto* r = dynamic_cast<const RectTransform*>(&o)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        sizeDelta_ = r->sizeDelta_;
        anchoredPosition_ = r->anchoredPosition_;
        localPosition_ = r->localPosition_;
        localScale_ = r->localScale_;
        localRotationZ_ = r->localRotationZ_;
        touch();
        return;
    }
    Transform::copyFrom(o);
    // The base copy sets a position this class does not read for x and y, so it is converted to
    // anchoredPosition_ here; anchors, pivot and size stay.
    setLocalPosition(o.localPosition());
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* camera,
                                                              Vector2& local) {
    // Must come before the inverse, which would map a collapsed axis to 0 and make a distant point
    // look like a hit.
    if (!invertible(rect))
        return false;
    const Vector3 world = camera ? camera->screenToWorldPoint(screen) : Vector3(screen);
    local = rect.inverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    if (!screenPointToLocalPointInRectangle(rect, screen, camera, local))
        return false;
    const Rect r = rect.rect();
    // Tested in local space, so rotated rectangles need no special case; points on an edge count
    // as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace qm::engine
