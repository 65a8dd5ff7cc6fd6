/*
 * Passes the component's chosen view to the view manager, when one exists.
 */
#include "devtools/tools/menu_manager_example.h"

#include "shell/menu_manager.h"

namespace qm {

void MenuManagerExample::onClickButton() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->goToDialog(type);
}

}  // namespace qm
