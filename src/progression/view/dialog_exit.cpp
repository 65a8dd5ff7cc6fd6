/*
 * Both a MenuController on the dialog and a running MenuManager are needed for the regular exit;
 * with either missing, the object is destroyed.
 */
#include "progression/view/dialog_exit.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

void exitDialog(engine::Component& dialog) {
    auto* controller = dialog.gameObject().getComponent<MenuController>();
    if (controller && MenuManager::Instance())
        controller->onExit(nullptr);
    else
        engine::Object::destroy(&dialog.gameObject());
}

}  // namespace qm
