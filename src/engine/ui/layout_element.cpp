#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/game_object.h"

namespace qm::engine {

LayoutSizes LayoutUtility::sizes(const GameObject& object, int axis) {
    struct Best {
        float value;
        int priority = -1 << 30;
        void offer(float v, int p) {
            if (!(v >= 0.f))
                return;
            if (p > priority || (p == priority && v > value)) {
                value = v;
                priority = p;
            }
        }
    } min{0.f}, preferred{0.f}, flexible{0.f};
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        UIBehaviour* b = object.componentAt(i)->uiBehaviour();
        LayoutSource* source = b ? b->layoutSource() : nullptr;
        if (!source || !b->isActiveAndEnabled())
            continue;
        if ((b->uiRoles() & kRoleLayoutElement) && static_cast<LayoutElement*>(b)->ignoreLayout)
            continue;
        const int p = source->layoutPriority();
        min.offer(axis == 0 ? source->minWidth() : source->minHeight(), p);
        preferred.offer(axis == 0 ? source->preferredWidth() : source->preferredHeight(), p);
        flexible.offer(axis == 0 ? source->flexibleWidth() : source->flexibleHeight(), p);
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::takesPart(const GameObject& object) {
    if (!object.activeInHierarchy() || object.isDestroyed() || !object.rectTransform())
        return false;
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (UIBehaviour* b = object.componentAt(i)->uiBehaviour();
            b && (b->uiRoles() & kRoleLayoutElement) && b->isActiveAndEnabled() &&
            static_cast<LayoutElement*>(b)->ignoreLayout)
            return false;
    return true;
}

}  // namespace qm::engine
