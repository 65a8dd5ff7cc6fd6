#pragma once
// What the login, the request controller and the session ask of the areas built above them: the
// start-up flow, the error manager, popups, views, audio, analytics, the battle screens and the
// application's settings. Each hook has a default that suits a headless build (a desktop tool, a
// test); those areas install their own at start-up. Main thread only.
#include "core/services/hook.h"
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
    Hook<bool()> isOnLoginScreen;
    // Error manager: the connectivity popup, and the maintenance check after the connection
    // attempts ran out (defaults: a log line).
    Hook<void()> showConnectivityPopup;
    Hook<void()> checkMaintenance;
    // Error manager: a request failure its own error callback left to the global handling
    // (default: an error line, secrets masked).
    Hook<void(GameErrors::ErrorCodes code, const std::string& error,
                       const WSMessagePtr& request)>
        onGlobalError;
    // Popups: hide the topmost loading popup (default: nothing); a message popup without a
    // close button whose one button runs `onButton` (default: a log line).
    Hook<void()> hideLoadingPopup;
    Hook<void(const std::string& title, const std::string& message,
                       const std::string& button, std::function<void()> onButton)>
        showMessagePopup;
    // Localised text of a key (default: the key).
    Hook<std::string(std::string_view key)> getText;
    // Views: load the main scene again, keeping the session (default: a log line); back to the
    // main menu dropping every other view (default: nothing).
    Hook<void()> loadMainScene;
    Hook<void()> goToMainAndRemoveAll;
    // Audio: stop the music (default: nothing).
    Hook<void()> stopMusic;
    // Developer console: the computer opponent's configuration id chosen there (default: none).
    Hook<std::optional<std::string>()> configId;
    // Developer console: the reversed-decks switch (default: off).
    Hook<bool()> reversedDecks;
    // Solo arena manager: the session's end date from the status just received (default: a
    // manager-call line).
    Hook<void()> calculateSoloFinishDate;
    // Analytics: start the session of a user (decimal id) (default: nothing).
    Hook<void(const std::string& userId)> configureAnalyticsUser;
    // Analytics: a purchase with an in-game currency (item type, item name, price, currency
    // name), and the user-name change bought with its configuration record (defaults: recorded
    // in AnalyticsLog).
    Hook<void(const std::string& itemType, const std::string& itemName, double price,
                       const std::string& currency)>
        sendIngamePurchase;
    Hook<void(const AppConfig& usernamePurchaseConfig)> buyChangeUsernameInGamePuchase;
    // Battle view: a local battle is running (default: false).
    Hook<bool()> isInLocalGame;
    // Application: version text, platform word, interface language name (defaults "1.0.20.4",
    // "ANDROID", "English") and the local zone's standard-time offset from UTC in seconds
    // (default: standardUtcOffsetSeconds()).
    Hook<std::string()> clientVersion;
    Hook<std::string()> platform;
    Hook<std::string()> language;
    Hook<long()> utcOffsetSeconds;
    // Session object: attach the memory-statistics logger (every 5 s), the analytics and the
    // attribution components to its object; set up the seek manager with the connector; empty
    // the quest manager's list; the developer console: whether it shows, and open it
    // (defaults: nothing, and no console).
    Hook<void(engine::GameObject& sessionObject)> attachSessionComponents;
    Hook<void(NodeConnector& connector)> setupSeekManager;
    Hook<void()> clearQuests;
    Hook<bool()> isConsoleShown;
    Hook<void()> openConsole;

    static SessionHooks& current();
    // Every hook back to its default.
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

// The local time zone's base offset from UTC in seconds, daylight saving ignored (east positive:
// 19800 for UTC+05:30 all year, -18000 for five hours west).
long standardUtcOffsetSeconds();

}  // namespace qm
