#include "net/session_hooks.h"

#include <ctime>

#include "core/services/logger.h"
#include "core/user/user_services.h"

namespace qm {

namespace {
SessionHooks defaults() {
    SessionHooks h;
    h.isOnLoginScreen = [] { return false; };
    h.showConnectivityPopup = [] {
        Logger::info("SessionHooks", "The connectivity popup would open now");
    };
    h.checkMaintenance = [] {
        Logger::info("SessionHooks", "The maintenance check would run now");
    };
    h.onGlobalError = [](GameErrors::ErrorCodes code, const std::string& error,
                         const WSMessagePtr& request) {
        Logger::error("SessionHooks", "Request failed ({0}): {1} {2}",
                      static_cast<std::uint32_t>(code), error,
                      request ? request->toString() : std::string());
    };
    h.hideLoadingPopup = [] {};
    h.showMessagePopup = [](const std::string& title, const std::string& message,
                            const std::string&, std::function<void()>) {
        Logger::info("SessionHooks", "Popup '{0}': {1}", title, message);
    };
    h.getText = [](std::string_view key) { return std::string(key); };
    h.loadMainScene = [] { Logger::info("SessionHooks", "The main scene would load again now"); };
    h.goToMainAndRemoveAll = [] {};
    h.stopMusic = [] {};
    h.configId = [] { return std::optional<std::string>(); };
    h.reversedDecks = [] { return false; };
    h.calculateSoloFinishDate = [] { ManagerCallLog::record("SoloManager.calculateFinishDate()"); };
    h.configureAnalyticsUser = [](const std::string&) {};
    h.isInLocalGame = [] { return false; };
    h.clientVersion = [] { return std::string("1.0.20.4"); };
    h.platform = [] { return std::string("ANDROID"); };
    h.language = [] { return std::string("English"); };
    h.utcOffsetSeconds = [] { return standardUtcOffsetSeconds(); };
    h.attachSessionComponents = [](engine::GameObject&) {};
    h.setupSeekManager = [](NodeConnector&) {};
    h.clearQuests = [] {};
    h.isConsoleShown = [] { return false; };
    h.openConsole = [] {};
    return h;
}
}  // namespace

SessionHooks& SessionHooks::current() {
    static SessionHooks hooks = defaults();
    return hooks;
}

void SessionHooks::restoreDefaults() {
    current() = defaults();
}

long standardUtcOffsetSeconds() {
    // `timezone` is the zone's standard offset west of UTC, whatever the season.
    tzset();
    return -static_cast<long>(timezone);
}

}  // namespace qm
