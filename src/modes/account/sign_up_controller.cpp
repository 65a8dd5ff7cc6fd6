/*
 * Runs the registration form: it validates the fields together with the consent switch, sends the
 * sign-up and hands the typed values to the verification dialog. The loading state begins in
 * doMainAction and ends in the dialog's callback on success. The address is stored under the
 * sign-in screen's preference key, so both forms share one remembered e-mail. The verification
 * screen comes back here through setUserName when the player wants another address.
 */
#include "modes/account/sign_up_controller.h"

#include <any>

#include "core/services/user_prefs.h"
#include "core/services/utf8.h"
#include "modes/account/sign_in_controller.h"
#include "modes/account/verification_code_controller.h"
#include "net/login_manager.h"
#include "shell/menu_manager.h"
#include "shell/shell_settings.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
// Cuts ASCII blanks at both ends and keeps inner ones: " Ann Lee\n" gives "Ann Lee". For a text of
// blanks alone, from reaches to and the result is empty.
std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t from = 0, to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return std::string(text.substr(from, to - from));
}
}  // namespace

void SignUpController::start() {
    AccountController::start();
    listen(LoginManager::SIGN_UP_SUCCESS, &SignUpController::onSignUpSuccess);
    listenFailure(LoginManager::SIGN_UP_FAILED);
}

bool SignUpController::areValidLogFields(bool checkEmpty) {
    LogToggle* consent = toggle.get();
    // The consent mark is refreshed only on a full check, and before the base check, so it shows
    // even when a field is already invalid. Without a toggle, the fields alone decide.
    if (checkEmpty && consent)
        consent->updateIsValidImage();
    const bool fields = AccountController::areValidLogFields(checkEmpty);
    return fields && (!consent || consent->checkIsValid());
}

void SignUpController::doMainAction() {
    showLoading("creating_account_wait");
    const std::string email = utf8::toLower(getLogFieldText(LogField::type::Email));
    UserPrefs::SetString(SignInController::KEY_SAVE_EMAIL, email);
    UserPrefs::Save();
    if (LoginManager* login = LoginManager::Instance())
        login->signUp(trimmed(getLogFieldText(LogField::type::UserName)), email,
                      getLogFieldText(LogField::type::Password));
}

void SignUpController::onSignUpSuccess() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    const std::string email = getLogFieldText(LogField::type::Email);
    const std::string password = getLogFieldText(LogField::type::Password);
    const std::string name = getLogFieldText(LogField::type::UserName);
    menus->goToDialog<VerificationCodeController>(
        ViewType::VERIFICATION_CODE, [email, password, name](VerificationCodeController* screen) {
            // Runs ahead of the null test, so the loading state ends even if no screen is passed.
            AccountController::hideLoading();
            if (screen)
                screen->init(email, password, name);
        });
}

void SignUpController::onClickGoToSignIn() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    menus->removeViewFromHistory(ViewType::SIGN_UP);
    menus->goToDialog(ViewType::SIGN_IN);
}

void SignUpController::onClickTermsOfService() {
    if (auto& open = UiHooks::current().openUrl)
        open(ShellSettings::get().links.makerHome + std::string(kTermsPath));
}

void SignUpController::setUserName(const std::string& name) {
    // An empty name leaves the form as it is. Otherwise the name is filled in and input moves to
    // the e-mail, the field the player came back to change.
    if (name.empty())
        return;
    if (LogField* user = getLogField(LogField::type::UserName)) {
        user->setText(name);
        user->setToActivateInput(false);
    }
    if (LogField* email = getLogField(LogField::type::Email)) {
        email->setToActivateInput(true);
        email->select();
    }
}

}  // namespace qm
