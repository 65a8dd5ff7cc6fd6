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
    // The text key of what is wrong, or none: at least 6 UTF-16 units, and a decimal digit of
    // any script.
    static std::optional<std::string> getPasswordError(std::string_view password);
    // UTF-16 code units of a UTF-8 text: the unit lengths are counted in.
    static std::size_t utf16Length(std::string_view text);
    static bool hasDecimalDigit(std::string_view text);
    static bool verifyPasswords(std::string_view password) { return !getPasswordError(password); }
};

}  // namespace qm
