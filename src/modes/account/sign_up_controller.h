#pragma once
// The sign-up screen (SIGN_UP, "Sign Up View"): user name, e-mail, password and the consent
// switch. "signUp" carries the trimmed name, the lower-case e-mail and the password; on success
// VERIFICATION_CODE gets the fields exactly as typed. Going to sign-in drops SIGN_UP from the
// history.
#include <string>
#include <string_view>

#include "modes/account/account_controller.h"

namespace qm {

class SignUpController : public AccountController {
  public:
    // The terms of service, below the maker's site.
    static constexpr std::string_view kTermsPath = "/footer/terms-of-services/";

    engine::Ref<LogToggle> toggle;

    bool areValidLogFields(bool checkEmpty) override;
    void doMainAction() override;
    void onSignUpSuccess();
    void onClickGoToSignIn();
    void onClickTermsOfService();
    void setUserName(const std::string& name);

    void start() override;
};

}  // namespace qm
