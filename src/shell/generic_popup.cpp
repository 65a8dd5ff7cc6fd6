/*
 * Both keys of GenericPopup lead to onClickClose, so they close it just as a direct call does.
 * GenericPopupLoginScreen needs no controller: it polls the keys itself and hides its object,
 * which can be shown again.
 */
#include "shell/generic_popup.h"

#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "net/guarded.h"
#include "shell/menu_controller.h"

namespace qm {

void GenericPopup::addKeyListeners() {
    // Without a controller no keys are bound, and only a direct call closes the popup.
    if (MenuController* controller = menuController.get()) {
        controller->addKeyListener(engine::KeyCode::Escape, [this](engine::KeyCode) { onClickClose(); });
        controller->addKeyListener(engine::KeyCode::Return, [this](engine::KeyCode) { onClickClose(); });
    }
}

void GenericPopup::onClickClose() {
    Logger::debug(this, "GenericPopup.onClickClose");
    if (onCloseCallback)
        guarded("GenericPopup", onCloseCallback, "The close callback failed");
    // Fetched after the callback, so the exit is chosen from the controller as the callback left
    // it.
    MenuController* controller = menuController.get();
    if (controller && controller->playAnim)
        controller->onExit({});
    else
        engine::Object::destroy(&gameObject());
}

void ModalVisible::setText(const std::string& text) {
    if (textoModal)
        textoModal->setText(text);
}

void GenericPopupLoginScreen::update() {
    if (engine::Input::getKeyUp(engine::KeyCode::Return) ||
        engine::Input::getKeyUp(engine::KeyCode::Escape))
        onClickClose();
}

}  // namespace qm
