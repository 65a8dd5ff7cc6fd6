#pragma once
// Client-side checks of e-mail addresses and passwords before they are sent.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class LoginVerifyData {
  public:
    static constexpr std::string_view ERROR_PASSWORD_SHORT = "error_log_password_short";
    static constexpr std::string_view ERROR_PASSWORD_NUMBER_MISSING =
        "error_log_password_number_missing";

    // One at sign; the domain has a dot and does not end in one.
    static bool verifyEmailAddress(std::string_view address);
    // The text key of what is wrong, or none.
    static std::optional<std::string> getPasswordError(std::string_view password);
    static bool verifyPasswords(std::string_view password) { return !getPasswordError(password); }
};

}  // namespace qm
