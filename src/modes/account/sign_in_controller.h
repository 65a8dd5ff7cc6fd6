#pragma once
// The sign-in screen (SIGN_IN, "Sign In View"): e-mail and password. The e-mail is sent and kept
// (preference "KEY_SAVE_EMAIL") in lower case and pre-fills the next sign-in. A login refused for
// an unverified e-mail (code 8) opens VERIFICATION_CODE with what was typed; other failures show
// the code's text. After a successful login the screen's exit removes every popup.
#include <string_view>

#include "modes/account/account_controller.h"

namespace qm {

class SignInController : public AccountController {
  public:
    static constexpr std::string_view KEY_SAVE_EMAIL = "KEY_SAVE_EMAIL";

    bool _hasLogin = false;

    void doMainAction() override;
    void onServiceFailed(const std::any& param) override;
    void onLoginSuccess();
    void onFinishExit();
    void showVerification();
    void onClickForgotPassword();
    void onClickGoToSignUp();

    void start() override;
};

}  // namespace qm
