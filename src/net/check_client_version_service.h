#pragma once
// The client-version check: on every connection ("WS_ON_CONNECT") the client asks the server,
// at GUEST level, whether its version is current, and the answer decides how the start goes on:
// straight on to the login, an offered update (continue or go to the store), a forced update
// (only the store and quitting), or, for a client newer than production, a move to the staging
// environment followed by a check there. A failed check reports through the global error
// handling (except ClientTooOld, which forces the update) and still runs the version action, so
// a passing fault never blocks the start.
//
// All static; main thread only. `hasFinishCheckingNewVersion()` is what the start-up flow waits
// for.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "net/message_handler.h"

namespace qm {

enum class ClientVersionStatus {
    NONE = 0,
    CURRENT = 1,
    UPDATE_AVAILABLE = 2,
    UPDATE_MANDATORY = 3,
    ABOVE_CURRENT = 4,
    SPECIAL = 5,
    REDIRECT = 6
};
std::string_view statusName(ClientVersionStatus status);
// By name, case ignored, the text after the last "."; none for anything else.
std::optional<ClientVersionStatus> parseClientVersionStatus(const nlohmann::json& value);

class CheckClientVersionService : public WebsocketServiceBase {
  public:
    static constexpr std::string_view MESSAGE = "checkClientVersion";
    static constexpr std::string_view ANDROID_STORE_LINK =
        "market://details?id=com.ostravel.quillmoor";
    static constexpr std::string_view IOS_REVIEW_LINK =
        "itms-apps://itunes.apple.com/app/id1457200314?action=write-review";

    // A remote-configuration value by key (default: none, so the built-in links serve).
    static inline std::function<std::optional<std::string>(std::string_view key)> remoteValue;

    static void init();
    static void sendCheck();
    static bool hasFinishCheckingNewVersion() { return _hasFinishCheckingNewVersion; }
    static ClientVersionStatus versionStatus() { return _versionStatus; }

    static void onClientVersionChecked(const nlohmann::json& reply, const std::string& text);
    static bool onClientVersionError(const std::string& error, int code);
    static void doVersionAction();
    static void onFinishAction();
    static void checkSetStageMode();
    static void setStageMode();

    static void goToAppStoreAndExit();
    static void openAppStore();
    static void goRateGame();

    // NONE, no version, not finished; no remote values.
    static void restoreDefaults();

    static inline std::string currentVersion;

  private:
    static void onWSConnect();
    static void showUpdateAvailable();
    static void showUpdateRequired();

    static inline ClientVersionStatus _versionStatus = ClientVersionStatus::NONE;
    static inline bool _hasFinishCheckingNewVersion = false;
};

}  // namespace qm
