#include "engine/ui/ui_behaviour.h"

#include "engine/game_object.h"

namespace qm::engine {

UIBehaviour* UIBehaviour::find(const GameObject& object, std::uint32_t role) {
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (UIBehaviour* b = object.componentAt(i)->uiBehaviour();
            b && (b->roles_ & role) && b->isActiveAndEnabled())
            return b;
    return nullptr;
}

RectTransform& UIBehaviour::rectTransform() const {
    return gameObject().ensureRectTransform();
}

}  // namespace qm::engine
