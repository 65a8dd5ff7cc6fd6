/*
 * Keeps two static flags: start() clears values left by an earlier instance, and a press and
 * release within one frame end as released.
 */
#include "shell/input_open_pack.h"

#include "engine/input.h"

namespace qm {

void InputOpenPack::start() {
    overCardOnLastClick = false;
    pressedMouse = false;
}

void InputOpenPack::update() {
    if (engine::Input::getMouseButtonDown(0))
        pressedMouse = true;
    if (engine::Input::getMouseButtonUp(0))
        pressedMouse = false;
}

void InputOpenPack::onPointerUp(engine::PointerEventData&) {
    overCardOnLastClick = false;
}

}  // namespace qm
