/*
 * Feeds script events straight into the engine's pointer and keyboard, with no frame run here; the
 * caller steps the engine so that it reads them. Mouse and finger 0 are kept at the same point.
 */
#include "modes/script/script_input.h"

#include "engine/engine.h"

namespace qm {

void EngineScriptInput::moveMouse(engine::Vector2 screen) {
    engine::PointerInput& pointer = engine_.pointer();
    pointer.moveMouse(screen);
    // A held left button drags the finger along; without a press, only the mouse moves.
    if (pointer.button(0))
        pointer.touchMove(0, screen);
}

void EngineScriptInput::button(int button, bool down, engine::Vector2 screen, bool finger) {
    engine::PointerInput& pointer = engine_.pointer();
    pointer.moveMouse(screen);
    if (down)
        pointer.pressButton(button);
    else
        pointer.releaseButton(button);
    if (finger && button == 0) {
        if (down)
            pointer.touchDown(0, screen, true);
        else
            pointer.touchUp(0);
    }
}

void EngineScriptInput::key(engine::KeyCode key, bool down) {
    if (down)
        engine_.keyboard().press(key);
    else
        engine_.keyboard().release(key);
}

void EngineScriptInput::text(std::string_view text) {
    engine_.keyboard().type(text);
}

}  // namespace qm
