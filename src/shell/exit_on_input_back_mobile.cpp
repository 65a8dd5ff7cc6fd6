/*
 * Polls the keys once per frame. In ExitOnInputBackMobile each early return means the press is not
 * meant for the application level, and only a press that passes all the tests reaches
 * moveTaskToBack.
 */
#include "shell/exit_on_input_back_mobile.h"

#include "engine/engine.h"
#include "platform/device_info.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/view_hooks.h"

namespace qm {

void ExitOnInputBackMobile::update() {
    if (!engine::Input::getKeyDown(engine::KeyCode::Escape))
        return;
    if (platform::Device::info().platform != platform::RuntimePlatform::Android)
        return;
    if (MenuManager* manager = MenuManager::Instance()) {
        if (manager->hasPopups())
            return;
        engine::GameObject* view = manager->getCurrentView();
        // No current view, or one without a MenuController, counts as a view that does not ask for
        // this, so the press is ignored.
        const MenuController* controller = view ? view->getComponent<MenuController>() : nullptr;
        if (!controller || !controller->onMobileBackSentToBack)
            return;
        if (ShellViewHooks::current().friendsPanelShowing())
            return;
    }
    ShellViewHooks::current().moveTaskToBack();
}

// Return is tested first, so the application quits if both keys come up in the same frame.
void ExitApp::update() {
    if (engine::Input::getKeyUp(engine::KeyCode::Return))
        exitApp();
    else if (engine::Input::getKeyUp(engine::KeyCode::Escape))
        gameObject().setActive(false);
}

void ExitApp::exitApp() {
    engine::Application::quit();
}

}  // namespace qm
