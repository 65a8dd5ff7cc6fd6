#pragma once
// Base of screen widgets that use their rect transform and canvas group often: both are looked
// up once and kept.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"

namespace qm {

class UIComponentBase : public engine::Behaviour {
  public:
    // Null when the object has a plain transform.
    engine::RectTransform* uiRectTransform();
    // The object's canvas group, added when it has none.
    engine::CanvasGroup* uiCanvasGroup();

  protected:
    UIComponentBase() = default;
    // A copy lives on another object, so it looks its parts up again.
    UIComponentBase(const UIComponentBase& other) : engine::Behaviour(other) {}

  private:
    engine::RectTransform* _uiRectTransform = nullptr;
    engine::Ref<engine::CanvasGroup> _uiCanvasGroup;
};

}  // namespace qm
