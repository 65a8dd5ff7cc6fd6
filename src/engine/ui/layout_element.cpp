/*
 * Works out the sizes an object asks for by letting its enabled LayoutSource components bid for
 * each value separately, and decides whether a layout group places the object at all.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/game_object.h"

namespace qm::engine {

LayoutSizes LayoutUtility::sizes(const GameObject& object, int axis) {
    struct Best {
        float value;
        // Starts far below ordinary priorities, so the first valid offer wins, even one of 0 or
        // one with a negative priority.
        int priority = -1 << 30;
        void offer(float v, int p) {
            // Written this way so that NaN is refused along with negative values.
            if (!(v >= 0.f))
                return;
            if (p > priority || (p == priority && v > value)) {
                value = v;
                priority = p;
            }
        }
    } min{0.f}, preferred{0.f}, flexible{0.f};
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        auto* source = dynamic_cast<LayoutSource*>(c);
        if (!source || !c->isActiveAndEnabled())
            continue;
        if (auto* element = dynamic_cast<LayoutElement*>(c); element && element->ignoreLayout)
            continue;
        const int p = source->layoutPriority();
        min.offer(axis == 0 ? source->minWidth() : source->minHeight(), p);
        preferred.offer(axis == 0 ? source->preferredWidth() : source->preferredHeight(), p);
        flexible.offer(axis == 0 ? source->flexibleWidth() : source->flexibleHeight(), p);
    }
    // A minimum of 50 with a preferred size of 30 yields 50 for both.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::takesPart(const GameObject& object) {
    if (!object.activeInHierarchy() || object.isDestroyed() || !object.rectTransform())
        return false;
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* e = dynamic_cast<LayoutElement*>(object.componentAt(i));
            e && e->isActiveAndEnabled() && e->ignoreLayout)
            return false;
    return true;
}

}  // namespace qm::engine
