/*
 * Holds one process-wide table of replaceable functions and fills it with defaults that let the
 * network code run without a user interface. The table is built on first use, and the same object
 * is handed out afterwards; a reset assigns fresh defaults into it. Some defaults do nothing or
 * return a fixed value, while others leave a trace in the logger, AnalyticsLog or ManagerCallLog
 * that can be inspected later. During static initialisation the table is also registered by name,
 * so that its hooks can be listed.
 */
#include "net/session_hooks.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "core/content/app_config.h"
#include "core/services/logger.h"
#include "core/user/user_services.h"

namespace qm {

namespace {
// The list is created on the first call, so recording works even from another file's static
// initialiser. record(), entries() and clear() share it: a reference from entries() shows later
// events too, but a reference to a single entry may dangle after the next record().
std::vector<AnalyticsLog::Entry>& analyticsEntries() {
    static std::vector<AnalyticsLog::Entry> entries;
    return entries;
}

SessionHooks defaults() {
    // Stays alive until the function returns, so its lifetime spans every assignment below.
    HookDefaults asDefaults;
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
        // The request may be null, in which case an empty text takes its place in the line.
        Logger::error("SessionHooks", "Request failed ({0}): {1} {2}",
                      static_cast<std::uint32_t>(code), error,
                      request ? request->toString() : std::string());
    };
    h.hideLoadingPopup = [] {};
    h.showMessagePopup = [](const std::string& title, const std::string& message,
                            const std::string&, std::function<void()>) {
        Logger::info("SessionHooks", "Popup '{0}': {1}", title, message);
    };
    // Echoing the key lets callers run without text tables, and the result shows which text was
    // asked for.
    h.getText = [](std::string_view key) { return std::string(key); };
    h.loadMainScene = [] { Logger::info("SessionHooks", "The main scene would load again now"); };
    h.goToMainAndRemoveAll = [] {};
    h.stopMusic = [] {};
    h.configId = [] { return std::optional<std::string>(); };
    h.reversedDecks = [] { return false; };
    h.calculateSoloFinishDate = [] { ManagerCallLog::record("SoloManager.calculateFinishDate()"); };
    h.configureAnalyticsUser = [](const std::string&) {};
    h.sendIngamePurchase = [](const std::string& itemType, const std::string& itemName,
                              double price, const std::string& currency) {
        // nlohmann::json sorts object keys, so the recorded text runs currency, itemName,
        // itemType, price, whatever the order written here. Comparisons with the text must use
        // that order.
        AnalyticsLog::record("sendIngamePurchase", nlohmann::json{{"itemType", itemType},
                                                                  {"itemName", itemName},
                                                                  {"price", price},
                                                                  {"currency", currency}}
                                                       .dump());
    };
    h.buyChangeUsernameInGamePuchase = [](const AppConfig& config) {
        nlohmann::json parameters{{"idString", config.idString}};
        // A configuration without monetization is still recorded, with price 0.0 and an empty
        // currency, for example {"currency":"","idString":"x","price":0.0}.
        parameters["price"] = config.monetization ? config.monetization->price : 0.0;
        parameters["currency"] =
            config.monetization ? std::string(enumName(config.monetization->type)) : "";
        AnalyticsLog::record("buyChangeUsernameInGamePuchase", parameters.dump());
    };
    h.isInLocalGame = [] { return false; };
    h.clientVersion = [] { return std::string("1.0.20.4"); };
    h.platform = [] { return std::string("ANDROID"); };
    h.platform.keep("the server knows this client by the platform word it was built for");
    h.language = [] { return std::string("English"); };
    // Works the offset out at each call instead of storing the value found when the table was
    // built.
    h.utcOffsetSeconds = [] { return standardUtcOffsetSeconds(); };
    h.utcOffsetSeconds.keep(kDefaultIsReal);
    h.attachSessionComponents = [](engine::GameObject&) {};
    h.setupSeekManager = [](NodeConnector&) {};
    h.clearQuests = [] {};
    h.isConsoleShown = [] { return false; };
    h.openConsole = [] {};
    return h;
}
}  // namespace

void AnalyticsLog::record(std::string name, std::string parameters) {
    analyticsEntries().push_back({std::move(name), std::move(parameters)});
}

const std::vector<AnalyticsLog::Entry>& AnalyticsLog::entries() {
    return analyticsEntries();
}

void AnalyticsLog::clear() {
    analyticsEntries().clear();
}

SessionHooks& SessionHooks::current() {
    static SessionHooks hooks = defaults();
    return hooks;
}

void SessionHooks::restoreDefaults() {
    // Assigns into the existing object, so references from current() stay valid while every hook
    // installed earlier is replaced.
    current() = defaults();
}

// tzset() loads `timezone` from the environment's zone setting at each call. The sign is then
// flipped: UTC+05:30 has `timezone` -19800 and gives 19800.
long standardUtcOffsetSeconds() {
    // `timezone` is the zone's standard offset west of UTC, whatever the season.
    tzset();
    return -static_cast<long>(timezone);
}

// Nothing ties this list to the struct, so a new hook must be added here as well or the visitor
// never sees it.
void SessionHooks::members(HookVisitor& v) {
    v.member("isOnLoginScreen", isOnLoginScreen);
    v.member("showConnectivityPopup", showConnectivityPopup);
    v.member("checkMaintenance", checkMaintenance);
    v.member("onGlobalError", onGlobalError);
    v.member("hideLoadingPopup", hideLoadingPopup);
    v.member("showMessagePopup", showMessagePopup);
    v.member("getText", getText);
    v.member("loadMainScene", loadMainScene);
    v.member("goToMainAndRemoveAll", goToMainAndRemoveAll);
    v.member("stopMusic", stopMusic);
    v.member("configId", configId);
    v.member("reversedDecks", reversedDecks);
    v.member("calculateSoloFinishDate", calculateSoloFinishDate);
    v.member("configureAnalyticsUser", configureAnalyticsUser);
    v.member("sendIngamePurchase", sendIngamePurchase);
    v.member("buyChangeUsernameInGamePuchase", buyChangeUsernameInGamePuchase);
    v.member("isInLocalGame", isInLocalGame);
    v.member("clientVersion", clientVersion);
    v.member("platform", platform);
    v.member("language", language);
    v.member("utcOffsetSeconds", utcOffsetSeconds);
    v.member("attachSessionComponents", attachSessionComponents);
    v.member("setupSeekManager", setupSeekManager);
    v.member("clearQuests", clearQuests);
    v.member("isConsoleShown", isConsoleShown);
    v.member("openConsole", openConsole);
}

namespace {
// Initialised only for the side effect of registering. The lambda calls current() when it runs, so
// it visits the hooks installed at that moment.
[[maybe_unused]] const bool kListed = HookTables::add(
    "SessionHooks", [](HookVisitor& v) { SessionHooks::current().members(v); }, sizeof(SessionHooks));
}  // namespace

}  // namespace qm
