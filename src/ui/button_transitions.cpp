/*
 * Picks a look from two pointer flags and switches the objects over to it.
 */
#include "ui/button_transitions.h"

#include "engine/game_object.h"

namespace qm {

const ButtonTransitions::Look& ButtonTransitions::chosenLook() const {
    // Down outranks over, so leaving the button while pressing keeps this look until release.
    if (_mouseDown)
        return _pressed.empty() ? _highlight : _pressed;
    return _mouseOver ? _highlight : _normal;
}

void ButtonTransitions::showLook(const Look& look) {
    // Hiding comes first because looks may share objects.
    for (const Look* all : {&_normal, &_highlight, &_pressed})
        for (const auto& object : *all)
            if (engine::GameObject* o = object.get())
                o->setActive(false);
    for (const auto& object : look)
        if (engine::GameObject* o = object.get())
            o->setActive(true);
}

}  // namespace qm
