/*
 * Click handlers and loading helpers that pass work on to the login manager, the menu manager and
 * the popups. Targets held in references or fetched through Instance() are tested for null first,
 * so an unwired template skips the step or takes a fallback. The sign-out button settles in
 * start() what its later clicks will do.
 */
#include "modes/account/account_buttons.h"

#include "core/services/data_store.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "net/hm_config.h"
#include "net/login_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/shell_settings.h"

namespace qm {

// The user is read once, here. A user stored or removed later changes neither the label nor
// canSignOut until start() runs again.
void SignInOutButton::start() {
    const auto user = DataStore::session().GetData<User>();
    canSignOut = user && !user->isGuest();
    if (engine::Text* label = childText.get())
        label->setText(std::string(canSignOut ? kSignOut : kSignUp));
}

void SignInOutButton::onClick() {
    if (!canSignOut)
        return;
    if (LoginManager* login = LoginManager::Instance())
        login->signOut();
}

void SignUpOrSignInButton::onClick() {
    MenuController* menu = _menuController.get();
    const ViewType target = _goTo == GoTO::SignUP ? ViewType::SIGN_UP : ViewType::SIGN_IN;
    // Captures only the target by value, not the button: onExit may run it when the button's
    // screen is already gone.
    const auto open = [target] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(target);
    };
    if (menu)
        menu->onExit(open);
    else
        open();
}

void ShowSignUp::OnClick() {
    if (engine::GameObject* object = signUp.get())
        object->setActive(true);
}

std::string ImportExistingAccountLink::getUrl() const {
    return HMConfig::serverUrl + ShellSettings::get().links.importExistingAccountPath;
}

void LoginLoadingController::show(const std::string& text, std::function<void()> onCancel) {
    // Every show() replaces the handler, so an empty one also drops the handler of an earlier call
    // and hides the button.
    cancelHandler = std::move(onCancel);
    if (engine::GameObject* cancel = cancelButton.get())
        cancel->setActive(static_cast<bool>(cancelHandler));
    if (engine::Text* label = loadingText.get())
        label->setText(text);
    gameObject().setActive(true);
}

void LoginLoadingController::hide() {
    gameObject().setActive(false);
}

void LoginLoadingController::onClickCancel() {
    if (cancelHandler)
        cancelHandler();
}

// hideLoading() repeats this choice, so loadingView must not change between the two calls.
void HomeAndMenuPopup::showLoading(const std::string& text) {
    if (LoginLoadingController* panel = loadingView.get())
        panel->show(text, {});
    else
        FactoryPopups::showTopmostLoading(text, {});
}

void HomeAndMenuPopup::hideLoading() {
    if (LoginLoadingController* panel = loadingView.get())
        panel->hide();
    else
        FactoryPopups::hideTopmostLoading();
}

}  // namespace qm
