/*
 * Checks for Return in each frame while its own field is active and enabled, whether focused or
 * not, and activates nextImput if there is one.
 */
#include "shell/input_mobile_navigation.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/input_field.h"

namespace qm {

void InputMobileNavigation::start() {
    input = getComponent<engine::InputField>();
}

void InputMobileNavigation::update() {
    if (!input || !input->isActiveAndEnabled())
        return;
    if (!engine::Input::getKey(engine::KeyCode::Return))
        return;
    if (engine::InputField* next = nextImput.get())
        next->activateInputField();
}

}  // namespace qm
