#pragma once
// The login preferences kept on the device, over UserPrefs (every key gets the environment's
// suffix). Every write is saved at once. Absent keys read as no value, not as an empty text.
//
// The session token and the guest identity are credentials: they live only in the preference
// store (readable by its owner only) and are never written to a log.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class LoginData {
  public:
    static constexpr std::string_view TOKEN = "token";
    static constexpr std::string_view USER_ID = "uid";
    static constexpr std::string_view GUEST_SPACE_ID = "guest_space_uid";
    static constexpr std::string_view GUEST_PROVIDER = "guest_provider";
    static constexpr std::string_view Last_USER_NAME = "lastUserName";

    // Under the environment's token key (HMConfig::tokenKey).
    static std::optional<std::string> token();
    static void setToken(std::string_view value);
    static std::optional<std::string> userId();
    static void setUserId(std::string_view value);
    static std::optional<std::string> guestId();
    static void setGuestId(std::string_view value);
    static std::optional<std::string> guestProvider();
    static void setGuestProvider(std::string_view value);
    static std::optional<std::string> lastUserName();
    static void setLastUserName(std::string_view value);

    static void setGuest(std::string_view uid, std::string_view provider);
    static void deleteGuestData();
    // Deletes "token", the environment's token key and "lastUserName"; "uid" and the guest keys
    // stay.
    static void clearData();
    static void setLogin(std::string_view nickname, std::string_view token);

    static std::optional<std::string> getData(std::string_view id,
                                              std::optional<std::string> fallback = std::nullopt);
    static void setData(std::string_view id, std::string_view value);
};

}  // namespace qm
