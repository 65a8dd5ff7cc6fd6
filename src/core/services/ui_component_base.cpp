#include "core/services/ui_component_base.h"

#include "engine/game_object.h"

namespace qm {

engine::RectTransform* UIComponentBase::uiRectTransform() {
    // Only a rect transform is kept: an object's rect transform is never replaced, while a plain
    // transform may still become one.
    if (!_uiRectTransform)
        _uiRectTransform = gameObject().rectTransform();
    return _uiRectTransform;
}

engine::CanvasGroup* UIComponentBase::uiCanvasGroup() {
    if (!_uiCanvasGroup)
        _uiCanvasGroup = gameObject().getOrAddComponent<engine::CanvasGroup>();
    return _uiCanvasGroup.get();
}

}  // namespace qm
