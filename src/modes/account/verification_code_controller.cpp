/*
 * Takes the mailed code, has it verified and then signs the player in with the same credentials.
 * Control runs through notifications: doMainAction leads to VERIFIED_EMAIL, which starts a login,
 * and LOGIN_SUCCESS ends the flow with a toast and the main menu. The credentials are static, so
 * init() can fill them without an instance, and the exit callbacks can still read them once the
 * screen is closing. They must stay set until that login succeeds, because both requests use them.
 */
#include "modes/account/verification_code_controller.h"

#include <any>

#include "core/services/data_store.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "modes/account/sign_up_controller.h"
#include "net/login_manager.h"
#include "progression/rewards_manager.h"
#include "shell/factory_popups.h"
#include "shell/game_platform.h"
#include "shell/menu_manager.h"
#include "shell/startup/init_game.h"
#include "shell/toast_text.h"

namespace qm {

void VerificationCodeController::init(const std::string& email, const std::string& password,
                                      const std::string& name) {
    // start() puts emailValue into the subtitle, so these values must be set before it runs for
    // the address to appear.
    emailValue = email;
    passwordValue = password;
    userName = name;
}

void VerificationCodeController::clearValues() {
    emailValue.clear();
    passwordValue.clear();
    userName.clear();
}

void VerificationCodeController::start() {
    AccountController::start();
    if (engine::Text* subtitle = _subTitle.get())
        subtitle->setText(TextManager::getText("verify_email_description", FormatArgs{emailValue}));
    listenFailure(LoginManager::EMAIL_VALIDATION_FAILED);
    listenFailure(LoginManager::RESEND_CODE_FAILED);
    // A resent code has nothing more to do than end the loading state, so a plain observer without
    // this is enough. A failed resend goes through listenFailure instead.
    NotificationListenerBehaviour::addTo(*this).addObserver(
        LoginManager::RESEND_CODE_SUCCESS, [] { AccountController::hideLoading(); });
    listen(LoginManager::LOGIN_SUCCESS, &VerificationCodeController::onLoginSuccess);
    listen(LoginManager::VERIFIED_EMAIL, &VerificationCodeController::onVerifiedEmail);
    showWindowSwitches();
}

void VerificationCodeController::showWindowSwitches() {
    const bool shown = engine::Screen::fullScreen() && !GamePlatform::isMobileDevice();
    if (engine::GameObject* group = _toggleGroup.get())
        group->setActive(shown);
    if (!shown)
        return;
    // The group shows only in full screen, so the full-screen toggle starts on and the window
    // toggle off. Both are set without notifying, and before their listeners are added, so opening
    // the screen does not change the display mode. The listeners ignore a toggle that is being
    // switched off.
    if (engine::Toggle* full = _toggleFullScreen.get()) {
        full->setIsOnWithoutNotify(true);
        full->onValueChanged.addListener([](bool on) {
            if (on)
                engine::Screen::setFullScreen(true);
        });
    }
    if (engine::Toggle* window = _toggleWindow.get()) {
        window->setIsOnWithoutNotify(false);
        window->onValueChanged.addListener([](bool on) {
            if (on)
                engine::Screen::setFullScreen(false);
        });
    }
}

void VerificationCodeController::doMainAction() {
    // Typing "ab12c" sends "AB12C", so the player need not match the case.
    const std::string code = utf8::toUpper(getLogFieldText(LogField::type::CODE));
    showLoading("Verifying code");
    if (LoginManager* login = LoginManager::Instance())
        login->verifyEmail(emailValue, passwordValue, code);
}

void VerificationCodeController::onVerifiedEmail() {
    // Uses the stored credentials, not form fields: this screen's form supplies only the code.
    if (LoginManager* login = LoginManager::Instance())
        login->doEmailLogin(emailValue, passwordValue, false);
}

void VerificationCodeController::onLoginSuccess() {
    _loginSuccess = true;
    // The credentials are not needed once their login went through.
    clearValues();
    // Queued first: the main menu serves the queue when it takes the focus.
    const auto user = DataStore::session().GetData<User>();
    // Without a user in the session the toast is still queued, with an empty name.
    ToastText::addToShowToast(
        TextManager::getText("toast_welcome", FormatArgs{user ? user->getNickName() : std::string()}));
    // While the start-up is still running, only the toast is queued and no view is opened from
    // here.
    if (InitGame::finishInit)
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(ViewType::MAIN);
}

void VerificationCodeController::onClickResendCode() {
    // The loading state set here is ended by the RESEND_CODE_SUCCESS observer or by the failure
    // path, both registered in start().
    showLoading("requesting_new_code");
    if (LoginManager* login = LoginManager::Instance())
        login->doResendCode(emailValue);
}

void VerificationCodeController::onClickChangeEmail() {
    // Captures nothing: userName is static, so the callback does not depend on the closing screen.
    // The name is kept for the new form, and the player only has to enter another address.
    exitDialog([] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog<SignUpController>(ViewType::SIGN_UP, [](SignUpController* screen) {
                if (!screen)
                    return;
                screen->setBackToPopupOnClose(ViewType::VERIFICATION_CODE);
                screen->setUserName(userName);
            });
    });
}

void VerificationCodeController::onClickClose() {
    exitDialog([] {
        // Copied when the exit callback runs and then held by the popup, so Yes restores these
        // values even if the static ones have changed meanwhile. The reopened screen's pointer is
        // not needed, since init() is static.
        const std::string email = emailValue, password = passwordValue, name = userName;
        FactoryPopups::CreateYesOrNoPopup(
            TextManager::getText("confirm_close_verification_title"),
            TextManager::getText("confirm_close_verification_body"),
            [email, password, name] {
                if (MenuManager* menus = MenuManager::Instance())
                    menus->goToDialog<VerificationCodeController>(
                        ViewType::VERIFICATION_CODE,
                        [email, password, name](VerificationCodeController*) {
                            init(email, password, name);
                        });
            },
            // continueAsGuest: the player stays on the previous view.
            [] {}, TextManager::getText("confirm_close_verification_btn1"),
            TextManager::getText("confirm_close_verification_btn2"));
    });
}

void VerificationCodeController::onExitFromRegistrationComplete() {
    // Checks for a pending login reward only when the player is back on SETTINGS; on other views,
    // or without a menu manager, nothing happens.
    MenuManager* menus = MenuManager::Instance();
    if (menus && menus->getCurrentViewType() == ViewType::SETTINGS)
        RewardsManager::checkShowPendingLoginRewardDialog();
}

}  // namespace qm
