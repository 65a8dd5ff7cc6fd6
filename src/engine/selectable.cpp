/*
 * Lists the current engine's selectables and gives a clicked input field the keyboard focus after
 * taking it from the others.
 */
#include "engine/selectable.h"

#include "engine/engine.h"

namespace qm::engine {

std::vector<Selectable*> Selectable::allSelectables() {
    return Engine::current().findObjectsOfType<Selectable>();
}

void InputField::onPointerClick() {
    // An ignored click leaves the focus where it was.
    if (!isActiveAndEnabled() || !interactable)
        return;
    for (InputField* other : Engine::current().findObjectsOfType<InputField>())
        if (other != this)
            other->focused_ = false;
    focused_ = true;
}

}  // namespace qm::engine
