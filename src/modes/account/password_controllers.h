#pragma once
// The password screens, each an account screen: forgot (FORGOT_PASSWORD, "ForgotPassword View":
// the e-mail; "requestPasswordReset" with it as typed, then RESET_PASSWORD for that e-mail),
// reset (RESET_PASSWORD, "ResetPassword View": the mailed code as typed and the new password in
// "resetPassword", then the e-mail login with the new one) and change (CHANGE_PASSWORD,
// "ChangePassword View": "changePassword" with the signed-in user's e-mail, the previous and the
// new password; the server's wrong-password code 12 is shown as code 102). Every failure keeps
// the screen and its texts.
#include <string>

#include "modes/account/account_controller.h"

namespace qm {

class ForgotPasswordController : public AccountController {
  public:
    void doMainAction() override;
    void onRequestSuccess();

    void start() override;
};

class ResetPasswordController : public AccountController {
  public:
    std::string email;

    void init(const std::string& address) { email = address; }
    void doMainAction() override;
    void onResetSuccess();

    void start() override;
};

class ChangePasswordController : public AccountController {
  public:
    // The previous password was wrong: shown with the text of this code.
    static constexpr int kWrongPasswordShownAs = 102;

    void doMainAction() override;
    void onChangeError(const std::string& error, int code);
    void onChangeSuccess();
};

}  // namespace qm
