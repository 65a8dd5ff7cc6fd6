/*
 * Runs the forgot, reset and change password screens. Each main action shows a loading notice and
 * sends its request; the answer comes back later, through notifications for forgot and reset and
 * through callbacks for change. Forgot hands its e-mail to the reset screen, which needs it twice:
 * for the reset itself and for the login that follows.
 */
#include "modes/account/password_controllers.h"

#include <any>

#include "core/services/data_store.h"
#include "core/user/user.h"
#include "net/login_manager.h"
#include "net/message_handler.h"
#include "net/requests/account_requests.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/toast_text.h"

namespace qm {

void ForgotPasswordController::start() {
    AccountController::start();
    listen(LoginManager::REQUEST_PASSWORD_RESET_SUCCESS, &ForgotPasswordController::onRequestSuccess);
    listenFailure(LoginManager::REQUEST_PASSWORD_RESET_FAILED);
}

void ForgotPasswordController::doMainAction() {
    showLoading("requesting_new_password");
    if (LoginManager* login = LoginManager::Instance())
        login->requestPasswordReset(getLogFieldText(LogField::type::Email));
}

void ForgotPasswordController::onRequestSuccess() {
    hideLoading();
    // Captured by value below, so the callback that fills the new screen does not depend on this
    // one still existing.
    const std::string email = getLogFieldText(LogField::type::Email);
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog<ResetPasswordController>(
            ViewType::RESET_PASSWORD, [email](ResetPasswordController* screen) {
                if (screen)
                    screen->init(email);
            });
}

void ResetPasswordController::start() {
    AccountController::start();
    listen(LoginManager::RESET_PASSWORD_SUCCESS, &ResetPasswordController::onResetSuccess);
    listenFailure(LoginManager::RESET_PASSWORD_FAILED);
    // A failed login right after the reset shows here.
    listenFailure(LoginManager::LOGIN_FAILED);
}

void ResetPasswordController::doMainAction() {
    // Sent exactly as typed (the verification code is upper-cased, this one is not).
    const std::string code = getLogFieldText(LogField::type::CODE);
    showLoading("reseting_password");
    if (LoginManager* login = LoginManager::Instance())
        login->resetPassword(email, getLogFieldText(LogField::type::Password), code);
}

void ResetPasswordController::onResetSuccess() {
    // The notice changes its text instead of closing, because a login follows at once. That login
    // reads the new password from the field, so the screen has to stay and keep its text until
    // then.
    showLoading("loading_logging");
    if (LoginManager* login = LoginManager::Instance())
        login->doEmailLogin(email, getLogFieldText(LogField::type::Password),
                            InitLoginAndDownload::startedGame);
}

void ChangePasswordController::doMainAction() {
    const auto user = DataStore::session().GetData<User>();
    showLoading("reseting_password");
    // An answer can arrive after the screen is gone. The callbacks then still hide the loading
    // notice, which would otherwise stay up with no screen left to remove it.
    engine::Ref<ChangePasswordController> self(this);
    ChangePasswordService::changePassword(
        user ? user->mail : std::string(), getLogFieldText(LogField::type::PrevPassword),
        getLogFieldText(LogField::type::Password),
        [self] {
            if (auto* screen = self.get())
                screen->onChangeSuccess();
            else
                AccountController::hideLoading();
        },
        [self](const std::string& error, int code) {
            if (auto* screen = self.get())
                screen->onChangeError(error, code);
            else
                AccountController::hideLoading();
        });
}

// Code 12, AuthorizationFailed, becomes 102 so that the text speaks of the current password;
// another code, such as 15, is shown unchanged. The sound is played directly because no field
// check runs here.
void ChangePasswordController::onChangeError(const std::string&, int code) {
    hideLoading();
    showErrorCode(code == WSErrorCode::AuthorizationFailed ? kWrongPasswordShownAs : code);
    LogField::playErrorSound();
}

void ChangePasswordController::onChangeSuccess() {
    hideLoading();
    if (MenuController* controller = menu())
        controller->onClickBack();
    // Shown after the step back, and also when there is no menu to go back with.
    ToastText::showById("toast_changed_password");
}

}  // namespace qm
