/*
 * Hands the action to the MenuController when the view manager runs; otherwise closes the dialog
 * itself and then calls the action at once, if there is one.
 */
#include "progression/view/glory/glory_bonus_info_controller.h"

#include "engine/game_object.h"
#include "progression/view/dialog_exit.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

void GloryBonusInfoController::onExit(std::function<void()> action) {
    auto* controller = gameObject().getComponent<MenuController>();
    if (controller && MenuManager::Instance()) {
        controller->onExit(std::move(action));
        return;
    }
    exitDialog(*this);
    if (action)
        action();
}

}  // namespace qm
