#include "net/login_data.h"

#include "core/services/user_prefs.h"
#include "net/hm_config.h"

namespace qm {

std::optional<std::string> LoginData::getData(std::string_view id,
                                              std::optional<std::string> fallback) {
    if (!UserPrefs::HasKey(id))
        return fallback;
    return UserPrefs::GetString(id);
}

void LoginData::setData(std::string_view id, std::string_view value) {
    UserPrefs::SetString(id, value);
    UserPrefs::Save();
}

std::optional<std::string> LoginData::token() {
    return getData(HMConfig::tokenKey);
}
void LoginData::setToken(std::string_view value) {
    setData(HMConfig::tokenKey, value);
}
std::optional<std::string> LoginData::userId() {
    return getData(USER_ID);
}
void LoginData::setUserId(std::string_view value) {
    setData(USER_ID, value);
}
std::optional<std::string> LoginData::guestId() {
    return getData(GUEST_SPACE_ID);
}
void LoginData::setGuestId(std::string_view value) {
    setData(GUEST_SPACE_ID, value);
}
std::optional<std::string> LoginData::guestProvider() {
    return getData(GUEST_PROVIDER);
}
void LoginData::setGuestProvider(std::string_view value) {
    setData(GUEST_PROVIDER, value);
}
std::optional<std::string> LoginData::lastUserName() {
    return getData(Last_USER_NAME);
}
void LoginData::setLastUserName(std::string_view value) {
    setData(Last_USER_NAME, value);
}

void LoginData::setGuest(std::string_view uid, std::string_view provider) {
    setGuestId(uid);
    setGuestProvider(provider);
}

void LoginData::deleteGuestData() {
    UserPrefs::DeleteKey(GUEST_PROVIDER);
    UserPrefs::DeleteKey(GUEST_SPACE_ID);
    UserPrefs::Save();
}

void LoginData::clearData() {
    UserPrefs::DeleteKey(TOKEN);
    UserPrefs::DeleteKey(HMConfig::tokenKey);
    UserPrefs::DeleteKey(Last_USER_NAME);
    UserPrefs::Save();
}

void LoginData::setLogin(std::string_view nickname, std::string_view token) {
    setLastUserName(nickname);
    setToken(token);
}

}  // namespace qm
