#pragma once
// The analytics service's client, as a stand-in that keeps what it is asked: every recorded event
// is appended as {"event": name, "params": {...}} to "analytics.jsonl" in the data folder (and
// given to the engine's recorder as "analytics event"); set-up calls (settings, starts, push
// registration) go to the platform call log. Events recorded before any start are kept as well.
//
// Triggers: an event recorded with its triggers run takes the game parameters queued with
// queueTriggerParameters (oldest first) and hands each to the default game-parameter handler;
// a handler's exception is caught and logged here. The session-configured listeners run when
// the client is started (with or without a user).
//
// One client per process (instance()), absent after setAvailable(false). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qm::platform {

class AnalyticsClient {
  public:
    static constexpr std::string_view FILE = "analytics.jsonl";

    using Parameters = nlohmann::ordered_json;
    using GameParameterHandler = std::function<void(const Parameters& parameters)>;
    using SessionConfiguredListener = std::function<void(bool fromCache)>;

    struct Settings {
        bool multipleActionsPerTrigger = false;
        int sessionTimeoutSeconds = 300;
        bool automaticNewPlayer = true;
        bool automaticGameStarted = true;
        bool automaticClientDevice = true;
    };

    // What the client knows of the device, as texts ("manufacturer" only when known).
    struct DeviceInformation {
        std::string deviceName, deviceType, hardwareVersion, operatingSystem,
            operatingSystemVersion, timezoneOffset, userLanguage;
        std::optional<std::string> manufacturer;
    };

    // The client, or null when the platform has none.
    static AnalyticsClient* instance();
    static void setAvailable(bool available);
    // A fresh client (tests).
    static void reset();

    void setLogLevel(std::string_view level);
    void setPlatform(std::string_view platform);
    void setDefaultGameParameterHandler(GameParameterHandler handler);
    // A token for removeSessionConfiguredListener.
    int addSessionConfiguredListener(SessionConfiguredListener listener);
    void removeSessionConfiguredListener(int token);
    void applySettings(const Settings& settings);
    const Settings& settings() const { return settings_; }
    void registerForPushNotifications();

    // Starts a session: with a configuration document and a user id, or bare (no user yet).
    void start(std::string_view configuration, std::string_view userId);
    void startWithoutConfiguration();
    bool started() const { return started_; }
    const std::string& userId() const { return userId_; }

    void recordEvent(std::string_view name, const Parameters& parameters);
    void recordEventWithTriggers(std::string_view name, const Parameters& parameters);

    // The push registration id ("" until one is set) and the device information.
    const std::string& androidRegistrationId() const { return registrationId_; }
    void setAndroidRegistrationId(std::string id) { registrationId_ = std::move(id); }
    DeviceInformation deviceInformation() const;

    // Push notifications: the handlers of a received notification, of a launch from one, and of
    // a registration token (which also becomes the Android registration id).
    struct PushHandlers {
        std::function<void(const std::string& text)> received;
        std::function<void(const std::string& text)> launched;
        std::function<void(const std::string& token)> tokenRegistered;
    };
    void setPushHandlers(PushHandlers handlers) { push_ = std::move(handlers); }
    // What the platform feeds (or a test).
    void deliverPush(const std::string& text, bool launchedFromIt);
    void registerPushToken(const std::string& token);

    // The game parameters the next event with triggers delivers.
    void queueTriggerParameters(const Parameters& parameters);

  private:
    AnalyticsClient();
    void call(std::string_view name, const Parameters& args);
    void record(std::string_view name, const Parameters& parameters);
    void notifySessionConfigured();

    Settings settings_;
    GameParameterHandler gameParameterHandler_;
    std::vector<std::pair<int, SessionConfiguredListener>> sessionListeners_;
    int nextListenerToken_ = 1;
    std::vector<Parameters> queued_;
    PushHandlers push_;
    std::string userId_;
    std::string registrationId_;
    bool started_ = false;
};

}  // namespace qm::platform
