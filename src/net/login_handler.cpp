#include "net/login_handler.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>

#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/user.h"
#include "net/login_data.h"

namespace qm {

namespace {
std::optional<std::string> nonEmpty(std::optional<std::string> value) {
    if (value && value->empty())
        return std::nullopt;
    return value;
}
}  // namespace

std::string LoginHandler::newIdentifier() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        Logger::error("LoginHandler", "No strong random source for the guest identity");
        return {};
    }
    // A random identifier of the standard kind: version 4, variant 10.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out.push_back('-');
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 0x0f]);
    }
    return out;
}

std::string LoginHandler::GetUniqueIdentifier() {
    if (auto stored = nonEmpty(LoginData::guestId()))
        return *stored;
    std::string uid = newIdentifier();
    if (!uid.empty())
        LoginData::setGuestId(uid);
    return uid;
}

std::string LoginHandler::getRegisterProvider() {
    if (auto stored = nonEmpty(LoginData::guestProvider()))
        return *stored;
    const auto user = DataStore::session().GetData<User>();
    if (!user)
        return "guest";
    if (!user->facebookId.empty())
        return "facebook";
    if (!user->iosId.empty())
        return "ios";
    return "guest";
}

std::string AndroidLoginHandler::getGuestUID() const {
    if (auto stored = nonEmpty(LoginData::guestId()))
        return *stored;
    if (auto uid = LoginData::userId())
        return *uid;
    return GetUniqueIdentifier();
}

}  // namespace qm
