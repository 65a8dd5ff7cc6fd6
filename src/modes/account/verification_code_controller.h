#pragma once
// The e-mail verification screen (VERIFICATION_CODE, "Verification Code View"): the code sent by
// mail, upper-cased, in "verifyEmail"; a verified e-mail signs in, and that login opens MAIN
// (once the start-up is over) with the welcome toast queued. The e-mail, password and name being
// verified belong to the class, so that a closed and reopened screen keeps them; they are held
// in memory only and dropped after the login that follows the verification. Closing asks for
// confirmation; Yes reopens the screen with the same values.
//
// The windowed / full-screen switches show only in full screen on a desktop, so that the player
// can reach a mail program.
#include <string>

#include "modes/account/account_controller.h"

namespace qm {

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class VerificationCodeController : public AccountController {
  public:
    static inline std::string emailValue;
    static inline std::string passwordValue;
    static inline std::string userName;

    engine::Ref<engine::Text> _subTitle;
    engine::Ref<engine::Toggle> _toggleWindow;
    engine::Ref<engine::Toggle> _toggleFullScreen;
    engine::Ref<engine::GameObject> _toggleGroup;
    bool _loginSuccess = false;

    static void init(const std::string& email, const std::string& password,
                     const std::string& name);
    static void clearValues();

    void doMainAction() override;
    void onClickClose() override;
    void onVerifiedEmail();
    void onLoginSuccess();
    void onClickResendCode();
    void onClickChangeEmail();
    void onExitFromRegistrationComplete();

    void start() override;

  private:
    void showWindowSwitches();
};

}  // namespace qm
