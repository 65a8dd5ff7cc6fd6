#pragma once
// Base of the UI's components. The canvas update finds them by their role (one cast per
// component when the tree changes, not one per type per frame) and tells them when their
// rectangle's size changed, after that frame's layout.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace qm::engine {

class RectTransform;

enum UiRole : std::uint32_t {
    kRoleNone = 0,
    kRoleCanvas = 1u << 0,
    kRoleGraphic = 1u << 1,
    kRoleCanvasGroup = 1u << 2,
    kRoleRectMask = 1u << 3,
    kRoleLayoutGroup = 1u << 4,
    kRoleSizeFitter = 1u << 5,
    kRoleSelectable = 1u << 6,
    kRoleRaycaster = 1u << 7,
    kRoleScaler = 1u << 8,
};

class UIBehaviour : public Component {
  public:
    std::uint32_t uiRoles() const { return roles_; }
    // The object's RectTransform, made on first use for an object that had a plain one.
    RectTransform& rectTransform() const;

    // After the layout of a frame in which the rectangle's size changed.
    virtual void onRectTransformDimensionsChange() {}

  protected:
    explicit UIBehaviour(std::uint32_t roles = kRoleNone) : roles_(roles) {}
    UIBehaviour(const UIBehaviour&) = default;

  private:
    friend class CanvasSystem;
    std::uint32_t roles_;
    Vector2 lastSize_;
    bool sizeKnown_ = false;
};

}  // namespace qm::engine
