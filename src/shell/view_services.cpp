/*
 * Connects the hooks declared by the network, session and UI layers to the menu manager and the
 * popup factory. install() writes lambdas into the shared hook tables, and these look up
 * MenuManager::Instance() when they run, so the manager may be created, replaced or gone after
 * installation. Hooks that act on a single screen first find its controller through
 * screenController(). Three UI hooks fall back to what was installed before the first install()
 * when they find no manager, controller or panel.
 */
#include "shell/view_services.h"

#include <memory>

#include "core/services/logger.h"
#include "engine/engine.h"
#include "net/net_popups.h"
#include "net/session_hooks.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/memory_manager.h"
#include "shell/menu_manager.h"
#include "shell/shell_net_popups.h"
#include "shell/view_data.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Returns null for a null screen as well as for one without a controller, so callers need a single
// test.
MenuController* screenController(engine::GameObject* screen) {
    return screen ? screen->getComponentInParent<MenuController>(true) : nullptr;
}

}  // namespace

void ViewServices::install() {
    NetPopups::install(std::make_unique<ShellNetPopups>());

    auto& session = SessionHooks::current();
    session.hideLoadingPopup = [] { FactoryPopups::hideTopmostLoading(); };
    // The hook and the factory order their arguments differently: title comes first here, message
    // first there, and the button text moves behind its action. Swapping title and message would
    // still compile, since both are strings.
    session.showMessagePopup = [](const std::string& title, const std::string& message,
                                  const std::string& button, std::function<void()> onButton) {
        FactoryPopups::CreateMessagePopupNoClose(message, title, std::move(onButton), button);
    };
    session.loadMainScene = [] { MenuManager::LoadMainScene(); };
    session.goToMainAndRemoveAll = [] {
        if (MenuManager* manager = MenuManager::Instance())
            manager->goToMainAndRemoveAll(false);
    };

    MemoryManager::clearCacheDialogs = [] {
        if (MenuManager* manager = MenuManager::Instance())
            manager->clearCacheDialogs();
    };

    auto& ui = UiHooks::current();
    // What ran before the first install serves screens without a controller.
    static const UiHooks defaults = UiHooks::current();
    ui.backView = [] {
        if (MenuManager* manager = MenuManager::Instance())
            manager->backView();
    };
    ui.goToDialog = [](int viewType) {
        MenuManager* manager = MenuManager::Instance();
        const auto type = viewTypeFromInt(viewType);
        // The number is checked before the manager, so an unknown one such as 95 is logged even
        // when there is no manager to open anything.
        if (!type) {
            Logger::error("ViewServices", "No view type {0}", viewType);
            return;
        }
        if (manager)
            manager->goToDialog(*type);
    };
    // The result tells the caller whether a popup was asked to exit; false covers no manager, no
    // popup and a popup without a controller.
    ui.exitTopPopup = [] {
        MenuManager* manager = MenuManager::Instance();
        engine::GameObject* top = manager ? manager->getTopPopup() : nullptr;
        MenuController* controller = screenController(top);
        if (!controller)
            return false;
        controller->onExit({});
        return true;
    };
    // The fallback is captured by value and may be empty, in which case a screen without a
    // controller is left alone.
    ui.exitScreen = [fallback = defaults.exitScreen](engine::GameObject* screen) {
        if (MenuController* controller = screenController(screen))
            controller->onExit({});
        else if (fallback)
            fallback(screen);
    };
    ui.registerKeyListener = [](engine::GameObject* screen, engine::KeyCode key,
                                std::function<void(engine::KeyCode)> onKey) {
        MenuController* controller = screenController(screen);
        // On false nothing was registered and onKey is dropped, so the caller has to handle the
        // key in another way.
        if (!controller)
            return false;
        controller->addKeyListener(key, std::move(onKey));
        return true;
    };
    ui.dialogViewType = [](engine::GameObject* dialog) {
        const MenuController* controller = screenController(dialog);
        // The number is the enumerator's value, 80 for ViewType::MAIN. -1 stands for no controller
        // or no view data and matches no view type.
        return controller && controller->viewData ? static_cast<int>(controller->viewData->type())
                                                  : -1;
    };
    // onComplete isn't called for an unknown number or without a manager, so a caller must not
    // wait for it unconditionally.
    ui.goToDialogForced = [](int viewType, std::function<void(engine::GameObject*)> onComplete) {
        MenuManager* manager = MenuManager::Instance();
        const auto type = viewTypeFromInt(viewType);
        if (!type) {
            Logger::error("ViewServices", "No view type {0}", viewType);
            return;
        }
        if (!manager)
            return;
        // The manager reports a controller while the hook promises a screen object, so the wrapper
        // converts one to the other.
        manager->goToDialog(
            *type,
            [onComplete = std::move(onComplete)](MenuController* controller) {
                if (onComplete)
                    onComplete(MenuManager::screenObject(controller));
            },
            true);
    };
    ui.destroyDialog = [fallback = defaults.destroyDialog](engine::GameObject* dialog) {
        if (MenuManager* manager = MenuManager::Instance())
            manager->destroyDialog(dialog);
        else if (fallback)
            fallback(dialog);
    };
    ui.showYesOrNo = [](UiHooks::YesOrNo popup) {
        // Its texts come localised; both buttons show, each closing before its action.
        PopupMessages::showYesNo(popup.title, popup.message, std::move(popup.onYes),
                                 std::move(popup.onNo), popup.yesText, popup.noText);
    };
    ui.modalViews = [fallback = defaults.modalViews]() -> engine::GameObject* {
        // A manager whose panel isn't set counts as no manager here, and the earlier hook is asked
        // instead.
        if (MenuManager* manager = MenuManager::Instance(); manager && manager->ModalViews)
            return manager->ModalViews.get();
        return fallback ? fallback() : nullptr;
    };
}

// The copy of the UI hooks held inside install() outlives this call, so a later install() falls
// back to the same earlier hooks.
void ViewServices::uninstall() {
    NetPopups::install(nullptr);
    MemoryManager::clearCacheDialogs = nullptr;
    // SessionHooks and UiHooks go back to their defaults with the rest of the shell's services.
}

}  // namespace qm
