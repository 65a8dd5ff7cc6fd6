/*
 * Leaves a screen by one of two routes: the controller's own exit, which takes over `then`, or the
 * exit hook followed by `then` within the same call.
 */
#include "market/buying/close_screen.h"

#include "engine/game_object.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

void closeScreen(engine::GameObject& object, std::function<void()> then) {
    auto* screen = object.getComponent<MenuController>();
    if (screen && MenuManager::Instance()) {
        screen->onExit(std::move(then));
        return;
    }
    if (auto& exit = UiHooks::current().exitScreen)
        exit(&object);
    if (then)
        then();
}

}  // namespace qm
