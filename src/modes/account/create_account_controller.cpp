/*
 * Ties Escape and Return on the popup's MenuController to the close and create handlers, and sends
 * a guest on by opening the chosen dialog before the popup itself exits.
 */
#include "modes/account/create_account_controller.h"

#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

void CreateAccountController::start() {
    if (!menuController)
        menuController = gameObject().getComponent<MenuController>();
    MenuController* menu = menuController.get();
    if (!menu)
        return;
    // The listeners hold a Ref instead of this, so a key press that arrives once the popup is gone
    // finds null and does nothing.
    engine::Ref<CreateAccountController> self(this);
    menu->addKeyListener(engine::KeyCode::Escape, [self](engine::KeyCode) {
        if (auto* popup = self.get())
            popup->onClickClose();
    });
    menu->addKeyListener(engine::KeyCode::Return, [self](engine::KeyCode) {
        if (auto* popup = self.get())
            popup->onClickCreate();
    });
}

void CreateAccountController::openThenClose(ViewType type) {
    // Without a MenuManager no dialog opens, yet the popup still closes.
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(type);
    onClickClose();
}

void CreateAccountController::onClickCreate() {
    openThenClose(ViewType::SIGN_UP);
}

void CreateAccountController::onClickSignIn() {
    openThenClose(ViewType::SIGN_IN);
}

void CreateAccountController::onClickClose() {
    if (MenuController* menu = menuController.get())
        menu->onExit({});
}

}  // namespace qm
