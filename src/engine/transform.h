#pragma once
// Placement of a GameObject relative to its parent: position, scale and a rotation about z (in
// degrees, counter-clockwise). A point p of the object maps to its parent as
// localPosition + rotateZ(localScale * p). World values compose these up to the root; nothing
// is cached, so they are always current.
//
// The changed flag (hasChanged) is set by every change of placement, rectangle or parent of
// the transform or of any transform above it, and is only ever cleared by its user: a
// component that looks at it now and then instead of every frame.
//
// RectTransform adds the UI layout of a rectangle inside its parent's rectangle: anchors (as
// fractions of the parent's rectangle), pivot (as a fraction of its own), sizeDelta (its size
// minus the anchors' span) and anchoredPosition (the pivot's offset from the anchor reference
// point). Its localPosition follows from these; setting it moves anchoredPosition. A parent
// without a RectTransform counts as an empty rectangle at its origin.
#include <cstddef>
#include <cstdint>

#include "engine/math.h"

namespace qm::engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    std::size_t childCount() const;
    Transform* getChild(std::size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vector3 p) {
        if (localPosition_ == p)
            return;
        localPosition_ = p;
        touch();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        if (localScale_ == s)
            return;
        localScale_ = s;
        touch();
    }
    float localRotationZ() const { return localRotationZ_; }
    void setLocalRotationZ(float degrees) {
        if (localRotationZ_ == degrees)
            return;
        localRotationZ_ = degrees;
        touch();
    }

    // True after a change here or above since the flag was last cleared; a new transform
    // starts changed.
    bool hasChanged() const;
    void setHasChanged(bool value);
    // Marks a change of this transform (its setters, when the value differs, and re-parenting
    // call it).
    void touch() { changedAt_ = ++changeClock_; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    float rotationZ() const;
    void setRotationZ(float degrees);
    // Product of the scales up to the root.
    Vector3 lossyScale() const;

    // Own space to world space and back. The inverse of a zero scale maps to 0 on that axis.
    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    // One step: own space to the parent's space and back.
    Vector3 toParent(Vector3 local) const;
    Vector3 fromParent(Vector3 inParent) const;

    // Copies the placement values (not the owner) from another transform.
    virtual void copyFrom(const Transform& o);

  protected:
    GameObject* owner_;
    // One counter for all transforms: a transform has changed when it, or one above it, was
    // touched after its flag was cleared. Main thread only, as the whole tree.
    static inline std::uint64_t changeClock_ = 0;
    std::uint64_t changedAt_ = ++changeClock_;
    std::uint64_t clearedAt_ = 0;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::one();
    float localRotationZ_ = 0.f;
};

class RectTransform final : public Transform {
  public:
    using Transform::Transform;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchorMin(Vector2 v) {
        if (anchorMin_ == v)
            return;
        anchorMin_ = v;
        touch();
    }
    void setAnchorMax(Vector2 v) {
        if (anchorMax_ == v)
            return;
        anchorMax_ = v;
        touch();
    }
    void setPivot(Vector2 v) {
        if (pivot_ == v)
            return;
        pivot_ = v;
        touch();
    }
    void setSizeDelta(Vector2 v) {
        if (sizeDelta_ == v)
            return;
        sizeDelta_ = v;
        touch();
    }
    void setAnchoredPosition(Vector2 v) {
        if (anchoredPosition_ == v)
            return;
        anchoredPosition_ = v;
        touch();
    }

    // Corner offsets from the anchors: bottom-left and top-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    // Own rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // The same, and the local position, for a given parent rectangle: a walk down the tree
    // passes each parent's rectangle instead of recomputing it from the root.
    Rect rectIn(const Rect& parentRect) const;
    Vector2 localPositionIn(const Rect& parentRect) const;
    // Sets the size on one axis (0: x, 1: y) to `size`, whatever the anchors span.
    void setSizeWithCurrentAnchors(int axis, float size);
    // The parent's rectangle in the parent's space.
    Rect parentRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void getLocalCorners(Vector3 (&corners)[4]) const;
    void getWorldCorners(Vector3 (&corners)[4]) const;

    Vector3 localPosition() const override;
    void setLocalPosition(Vector3 p) override;
    void copyFrom(const Transform& o) override;

  private:
    Vector2 anchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    Vector2 anchoredPosition_;
};

class Camera;

class RectTransformUtility {
  public:
    // A screen point (pixels, origin bottom-left) to a point in the rectangle's local space.
    // With no camera the screen point is taken as a world point (an overlay canvas). False,
    // with `local` untouched, when the rectangle has a zero scale on the way.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector2& local);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                             const Camera* camera);
};

}  // namespace qm::engine
