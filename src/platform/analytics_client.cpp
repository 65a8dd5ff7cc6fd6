/*
 * Carries out the client's calls by logging them and running the callbacks it was given. Set-up
 * calls pass through call() and events through record(), and both end in CallLog::writeLine.
 * Handlers, listeners, push deliveries and queued parameters stay in memory and leave no line of
 * their own. Starting runs the session listeners, and an event with triggers empties the parameter
 * queue after its own line is written.
 */
#include "platform/analytics_client.h"

#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/log_console.h"
#include "platform/call_log.h"
#include "platform/device_info.h"

namespace qm::platform {
namespace {

constexpr std::string_view kService = "analytics";

struct Slot {
    // Owned here and destroyed by reset(), so a pointer from instance() must not be kept across a
    // reset.
    std::unique_ptr<AnalyticsClient> client;
    // Kept apart from the pointer: switching availability off hides the client, and switching it
    // on again brings back the same one with its listeners, queue and user.
    bool available = true;
};

Slot& slot() {
    static Slot s;
    return s;
}

// An offset of -12600 seconds is -210 minutes; the sign is split off first because / and % would
// give negative parts, and 210 then prints as "-0330".
std::string timezoneOffsetText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // "+0530", "-0500": the zone's offset now, as the device reports it.
    const int minutes = static_cast<int>(local.tm_gmtoff / 60) % (24 * 60);
    const int magnitude = minutes < 0 ? -minutes : minutes;
    char text[32];
    std::snprintf(text, sizeof text, "%c%02d%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}

}  // namespace

AnalyticsClient::AnalyticsClient() = default;

AnalyticsClient* AnalyticsClient::instance() {
    Slot& s = slot();
    if (!s.available)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it; this member function can.
    if (!s.client)
        s.client.reset(new AnalyticsClient());
    return s.client.get();
}

void AnalyticsClient::setAvailable(bool available) {
    slot().available = available;
}

void AnalyticsClient::reset() {
    // The next instance() builds a new client, with no user, an empty queue and listener tokens
    // starting at 1 again.
    slot().client.reset();
    slot().available = true;
}

void AnalyticsClient::call(std::string_view name, const Parameters& args) {
    CallLog::record(kService, name, args);
}

void AnalyticsClient::setLogLevel(std::string_view level) {
    call("setLogLevel", {{"level", level}});
}

void AnalyticsClient::setPlatform(std::string_view platform) {
    call("setPlatform", {{"platform", platform}});
}

void AnalyticsClient::setDefaultGameParameterHandler(GameParameterHandler handler) {
    gameParameterHandler_ = std::move(handler);
}

int AnalyticsClient::addSessionConfiguredListener(SessionConfiguredListener listener) {
    // Tokens only count up within one client, so an old token cannot remove a listener added
    // later.
    const int token = nextListenerToken_++;
    sessionListeners_.emplace_back(token, std::move(listener));
    return token;
}

void AnalyticsClient::removeSessionConfiguredListener(int token) {
    std::erase_if(sessionListeners_, [token](const auto& entry) { return entry.first == token; });
}

void AnalyticsClient::notifySessionConfigured() {
    // Loops over a copy, so a listener may add or remove listeners while it runs; such a change
    // takes effect from the next start.
    for (const auto& [token, listener] : decltype(sessionListeners_)(sessionListeners_))
        if (listener)
            listener(false);
}

// Replaces every field at once: one the caller left alone returns to its default in Settings, not
// to the value applied before.
void AnalyticsClient::applySettings(const Settings& settings) {
    settings_ = settings;
    call("applySettings", {{"multipleActionsPerTrigger", settings.multipleActionsPerTrigger},
                           {"sessionTimeoutSeconds", settings.sessionTimeoutSeconds},
                           {"automaticNewPlayer", settings.automaticNewPlayer},
                           {"automaticGameStarted", settings.automaticGameStarted},
                           {"automaticClientDevice", settings.automaticClientDevice}});
}

void AnalyticsClient::registerForPushNotifications() {
    call("registerForPushNotifications", Parameters::object());
}

void AnalyticsClient::start(std::string_view configuration, std::string_view userId) {
    // Both fields are set before the listeners run, so a listener already sees the client as
    // started and can read the user id.
    started_ = true;
    userId_ = std::string(userId);
    // The configuration document is the deployment's; only its size is worth keeping.
    call("start", {{"userId", userId}, {"configurationBytes", configuration.size()}});
    notifySessionConfigured();
}

// Leaves userId_ alone, so a user from an earlier start() remains.
void AnalyticsClient::startWithoutConfiguration() {
    started_ = true;
    call("startWithoutConfiguration", Parameters::object());
    notifySessionConfigured();
}

void AnalyticsClient::record(std::string_view name, const Parameters& parameters) {
    Parameters line;
    line["event"] = name;
    // Anything but an object, null included, becomes {}, so "params" is an object in each line.
    line["params"] = parameters.is_object() ? parameters : Parameters::object();
    CallLog::writeLine(FILE, "analytics event", line);
}

void AnalyticsClient::recordEvent(std::string_view name, const Parameters& parameters) {
    record(name, parameters);
}

void AnalyticsClient::recordEventWithTriggers(std::string_view name, const Parameters& parameters) {
    record(name, parameters);
    std::vector<Parameters> due;
    // The queue is emptied before the first handler call, so parameters queued by a handler wait
    // for the next event with triggers instead of extending this loop.
    due.swap(queued_);
    for (const auto& p : due) {
        // Without a handler the parameters are dropped, not put back in the queue.
        if (!gameParameterHandler_)
            continue;
        // Caught per entry, so one failing delivery does not stop those after it.
        try {
            gameParameterHandler_(p);
        } catch (const std::exception& e) {
            engine::writeLog(engine::LogSeverity::Error,
                             std::string("AnalyticsClient: game parameter handler failed: ") +
                                 e.what());
        }
    }
}

AnalyticsClient::DeviceInformation AnalyticsClient::deviceInformation() const {
    const DeviceInfo& device = Device::info();
    DeviceInformation out;
    out.deviceName = device.model;
    out.deviceType = device.isMobile() ? (device.handheld ? "MOBILE_PHONE" : "TABLET") : "PC";
    out.hardwareVersion = device.model;
    const std::string& os = device.operatingSystem;
    const auto space = os.find(' ');
    out.operatingSystem = std::string(runtimePlatformName(device.platform));
    // Cuts at the first space: "Windows 11" gives "11", and a text without a space is used whole.
    out.operatingSystemVersion = space == std::string::npos ? os : os.substr(space + 1);
    out.timezoneOffset = timezoneOffsetText();
    out.userLanguage = std::string(languageCode(device.language));
    return out;
}

void AnalyticsClient::deliverPush(const std::string& text, bool launchedFromIt) {
    const auto& handler = launchedFromIt ? push_.launched : push_.received;
    if (handler)
        handler(text);
}

void AnalyticsClient::registerPushToken(const std::string& token) {
    // Stored before the handler runs, so the handler can already read the new id from
    // androidRegistrationId().
    registrationId_ = token;
    if (push_.tokenRegistered)
        push_.tokenRegistered(token);
}

void AnalyticsClient::queueTriggerParameters(const Parameters& parameters) {
    queued_.push_back(parameters);
}

}  // namespace qm::platform
