#include "net/login_verify_data.h"

#include <algorithm>
#include <vector>

#include "core/services/utf8.h"

namespace qm {

namespace {
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == at) {
            parts.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    }
    return parts;
}
}  // namespace

bool LoginVerifyData::verifyEmailAddress(std::string_view address) {
    const auto parts = split(address, '@');
    if (parts.size() != 2)
        return false;
    const auto domain = split(parts[1], '.');
    return domain.size() > 1 && !domain.back().empty();
}

std::optional<std::string> LoginVerifyData::getPasswordError(std::string_view password) {
    if (utf8::length(password) <= 5)
        return std::string(ERROR_PASSWORD_SHORT);
    if (std::none_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string(ERROR_PASSWORD_NUMBER_MISSING);
    return std::nullopt;
}

}  // namespace qm
