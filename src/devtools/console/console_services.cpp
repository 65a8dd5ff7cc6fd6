/*
 * Builds the table of operations the console may call and keeps it in one static instance that
 * callers edit in place. The menu and session entries look up their owner when called, so the
 * table can be built before either exists.
 */
#include "devtools/console/console_services.h"

#include "devtools/console/device_console.h"
#include "net/game_session.h"
#include "shell/menu_manager.h"

namespace qm {
namespace {

ConsoleServices defaults() {
    ConsoleServices s;
    s.goToDialog = [](ViewType view) {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(view);
    };
    s.goToMainAndRemoveAll = [](bool transitioning) {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToMainAndRemoveAll(transitioning);
    };
    s.hasMenuManager = [] { return MenuManager::Instance() != nullptr; };
    s.closeWindow = [] { DeviceConsole::closeWindow(); };
    s.resetGame = [] {
        if (GameSession::Exists())
            GameSession::Instance()->resetGame(true);
    };
    return s;
}

}  // namespace

ConsoleServices& ConsoleServices::current() {
    static ConsoleServices services = defaults();
    return services;
}

void ConsoleServices::restoreDefaults() {
    // Assigns into the same object, so references from current() stay valid.
    current() = defaults();
}

}  // namespace qm
