/*
 * Fetches the rectangle through the owning object on each call, keeping no pointer.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/game_object.h"

namespace qm::engine {

RectTransform& UIBehaviour::rectTransform() const {
    return gameObject().ensureRectTransform();
}

}  // namespace qm::engine
