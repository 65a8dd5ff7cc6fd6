#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace qm::engine {

bool CanvasGroup::allowsInteraction(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->parent())
        for (CanvasGroup* group : g->getComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled())
                continue;
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                return true;
        }
    return true;
}

}  // namespace qm::engine
