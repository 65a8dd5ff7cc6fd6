/*
 * Checks credentials by splitting the address into parts and by decoding the password from UTF-8,
 * so that its length and digits are judged by character and not by byte.
 */
#include "net/login_verify_data.h"

#include <algorithm>
#include <vector>

#include <unicode/uchar.h>

#include "core/services/utf8.h"

namespace qm {

namespace {
// Empty parts are kept, so "b." gives "b" and "". The parts are views into `text` and must not
// outlive it.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // Runs one step past the end to close the last part.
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
    // Length comes first, so an empty password is reported as short.
    if (utf16Length(password) <= 5)
        return std::string(ERROR_PASSWORD_SHORT);
    if (!hasDecimalDigit(password))
        return std::string(ERROR_PASSWORD_NUMBER_MISSING);
    return std::nullopt;
}

std::size_t LoginVerifyData::utf16Length(std::string_view text) {
    std::size_t units = 0;
    // Code points above 0xFFFF take a surrogate pair in UTF-16, hence two units.
    for (const auto& cp : utf8::decode(text))
        units += cp.value > 0xFFFF ? 2 : 1;
    return units;
}

bool LoginVerifyData::hasDecimalDigit(std::string_view text) {
    const auto points = utf8::decode(text);
    return std::any_of(points.begin(), points.end(), [](const utf8::CodePoint& cp) {
        return u_charType(static_cast<UChar32>(cp.value)) == U_DECIMAL_DIGIT_NUMBER;
    });
}

}  // namespace qm
