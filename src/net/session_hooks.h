#pragma once
// What the login, the request controller and the session ask of the areas built above them: the
// start-up flow, the error manager, popups, views, audio, analytics, the battle screens and the
// application's settings. Each hook has a default that suits a headless build (a desktop tool, a
// test); those areas install their own at start-up. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/game_errors.h"
#include "net/ws_message.h"

namespace qm {

namespace engine {
class GameObject;
}
class AppConfig;
class NodeConnector;

// The analytics events the recording defaults took, oldest first: the operation's name and its
// arguments as a JSON object text.
class AnalyticsLog {
  public:
    struct Entry {
        std::string name;
        std::string parameters;
    };
    static void record(std::string name, std::string parameters);
    static const std::vector<Entry>& entries();
    static void clear();
};

struct SessionHooks {
    // Start-up flow: whether it shows its login screen now (default: false).
    std::function<bool()> isOnLoginScreen;
    // Error manager: the connectivity popup, and the maintenance check after the connection
    // attempts ran out (defaults: a log line).
    std::function<void()> showConnectivityPopup;
    std::function<void()> checkMaintenance;
    // Error manager: a request failure its own error callback left to the global handling
    // (default: an error line, secrets masked).
    std::function<void(GameErrors::ErrorCodes code, const std::string& error,
                       const WSMessagePtr& request)>
        onGlobalError;
    // Popups: hide the topmost loading popup (default: nothing); a message popup without a
    // close button whose one button runs `onButton` (default: a log line).
    std::function<void()> hideLoadingPopup;
    std::function<void(const std::string& title, const std::string& message,
                       const std::string& button, std::function<void()> onButton)>
        showMessagePopup;
    // Localised text of a key (default: the key).
    std::function<std::string(std::string_view key)> getText;
    // Views: load the main scene again, keeping the session (default: a log line); back to the
    // main menu dropping every other view (default: nothing).
    std::function<void()> loadMainScene;
    std::function<void()> goToMainAndRemoveAll;
    // Audio: stop the music (default: nothing).
    std::function<void()> stopMusic;
    // Developer console: the computer opponent's configuration id chosen there (default: none).
    std::function<std::optional<std::string>()> configId;
    // Developer console: the reversed-decks switch (default: off).
    std::function<bool()> reversedDecks;
    // Solo arena manager: the session's end date from the status just received (default: a
    // manager-call line).
    std::function<void()> calculateSoloFinishDate;
    // Analytics: start the session of a user (decimal id) (default: nothing).
    std::function<void(const std::string& userId)> configureAnalyticsUser;
    // Analytics: a purchase with an in-game currency (item type, item name, price, currency
    // name), and the user-name change bought with its configuration record (defaults: recorded
    // in AnalyticsLog).
    std::function<void(const std::string& itemType, const std::string& itemName, double price,
                       const std::string& currency)>
        sendIngamePurchase;
    std::function<void(const AppConfig& usernamePurchaseConfig)> buyChangeUsernameInGamePuchase;
    // Battle view: a local battle is running (default: false).
    std::function<bool()> isInLocalGame;
    // Application: version text, platform word, interface language name (defaults "1.0.20.4",
    // "ANDROID", "English") and the local zone's standard-time offset from UTC in seconds
    // (default: standardUtcOffsetSeconds()).
    std::function<std::string()> clientVersion;
    std::function<std::string()> platform;
    std::function<std::string()> language;
    std::function<long()> utcOffsetSeconds;
    // Session object: attach the memory-statistics logger (every 5 s), the analytics and the
    // attribution components to its object; set up the seek manager with the connector; empty
    // the quest manager's list; the developer console: whether it shows, and open it
    // (defaults: nothing, and no console).
    std::function<void(engine::GameObject& sessionObject)> attachSessionComponents;
    std::function<void(NodeConnector& connector)> setupSeekManager;
    std::function<void()> clearQuests;
    std::function<bool()> isConsoleShown;
    std::function<void()> openConsole;

    static SessionHooks& current();
    // Every hook back to its default.
    static void restoreDefaults();
};

// The local time zone's base offset from UTC in seconds, daylight saving ignored (east positive:
// 19800 for UTC+05:30 all year, -18000 for five hours west).
long standardUtcOffsetSeconds();

}  // namespace qm
