/*
 * Drives the e-mail and password form from pre-fill to login. The main action sends the request
 * and shows the loading state; a LoginManager notification then decides the path. Success sets
 * _hasLogin, while failure either opens the verification dialog or falls through to the base
 * class. The popups are not removed at success but once the menu has finished exiting, and
 * _hasLogin carries the result from one moment to the other.
 */
#include "modes/account/sign_in_controller.h"

#include <any>

#include "core/services/user_prefs.h"
#include "core/services/utf8.h"
#include "modes/account/verification_code_controller.h"
#include "net/login_manager.h"
#include "net/message_handler.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/startup/init_login_and_download.h"

namespace qm {

void SignInController::start() {
    AccountController::start();
    listen(LoginManager::LOGIN_SUCCESS, &SignInController::onLoginSuccess);
    listenFailure(LoginManager::LOGIN_FAILED);
    // The exit listener holds a Ref and tests it on each call instead of capturing a raw this.
    engine::Ref<SignInController> self(this);
    if (MenuController* controller = menu())
        controller->addFinishExitingListener([self] {
            if (auto* screen = self.get())
                screen->onFinishExit();
        });
    const std::string saved = UserPrefs::GetString(KEY_SAVE_EMAIL);
    if (LogField* email = getLogField(LogField::type::Email); email && !saved.empty())
        email->setText(saved);
}

void SignInController::doMainAction() {
    const std::string email = utf8::toLower(getLogFieldText(LogField::type::Email));
    // Saved before the request goes out, so a refused login also pre-fills the next visit.
    UserPrefs::SetString(KEY_SAVE_EMAIL, email);
    UserPrefs::Save();
    if (LoginManager* login = LoginManager::Instance())
        login->doEmailLogin(email, getLogFieldText(LogField::type::Password),
                            InitLoginAndDownload::startedGame);
    showLoading("signin_wait");
}

void SignInController::onLoginSuccess() {
    hideLoading();
    _hasLogin = true;
}

void SignInController::onFinishExit() {
    // Leaving the screen without a login keeps the other popups open.
    if (!_hasLogin)
        return;
    if (MenuManager* menus = MenuManager::Instance())
        menus->removeAllPopups(true);
}

void SignInController::onServiceFailed(const std::any& param) {
    hideLoading();
    if (serviceErrorCode(param) == WSErrorCode::EmailNotVerified) {
        showVerification();
        return;
    }
    AccountController::onServiceFailed(param);
}

void SignInController::showVerification() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    // Captured by value, so the callback does not read this screen's fields later.
    const std::string email = getLogFieldText(LogField::type::Email);
    const std::string password = getLogFieldText(LogField::type::Password);
    menus->goToDialog<VerificationCodeController>(
        ViewType::VERIFICATION_CODE, [email, password](VerificationCodeController* screen) {
            if (screen)
                screen->init(email, password, "");
        });
}

void SignInController::onClickForgotPassword() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(ViewType::FORGOT_PASSWORD);
}

void SignInController::onClickGoToSignUp() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    // Mirrors SignUpController::onClickGoToSignIn, so switching back and forth does not stack both
    // screens in the history.
    menus->removeViewFromHistory(ViewType::SIGN_IN);
    menus->goToDialog(ViewType::SIGN_UP);
}

}  // namespace qm
