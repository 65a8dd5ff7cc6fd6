#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace qm::engine {

bool CanvasGroup::allowsInteraction(const GameObject& object) {
    // Walked by index: selectables ask this every frame and it must not allocate.
    for (const GameObject* g = &object; g; g = g->parent())
        for (std::size_t i = 0; i < g->componentCount(); ++i) {
            auto* group = dynamic_cast<CanvasGroup*>(g->componentAt(i));
            if (!group || !group->isActiveAndEnabled())
                continue;
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                return true;
        }
    return true;
}

}  // namespace qm::engine
