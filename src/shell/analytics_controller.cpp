/*
 * Builds analytics events for tutorial steps, the review prompt and special offers, and passes
 * them to the platform's analytics client. awake() sets the client up and makes this the current
 * controller, and onDestroy() undoes both. Most senders follow one path: guarded() runs the body,
 * requireUser() fetches the session's user, uiInteraction() builds the parameters and record()
 * hands them over. A missing user therefore ends as a log entry rather than an exception in the
 * caller, and a missing client as an event quietly dropped.
 */
#include "shell/analytics_controller.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/content/app_config.h"
#include "core/content/experiment_manager.h"
#include "core/content/json_tools.h"
#include "core/content/meta_services.h"
#include "core/content/monetization_pack.h"
#include "core/user/user_resources.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "engine/screen.h"
#include "net/hm_config.h"
#include "platform/analytics_client.h"
#include "platform/attribution_client.h"
#include "shell/current_app_version.h"
#include "shell/shell_settings.h"

namespace qm {
namespace {

using platform::AnalyticsClient;
constexpr std::string_view kPrefix = "AnalyticsController";

// The controller that woke last, or null. onDestroy() clears it only if it still names the one
// being destroyed.
AnalyticsController* live = nullptr;

struct TutorialStep {
    std::string_view operation, name, type, location;
};

// The first column is both the key that sendTutorialStep() searches for and the name under which a
// failure is logged. Step 00b is absent because it is sent before there is a user, which
// tutorialStep() requires.
constexpr std::array<TutorialStep, 8> kTutorialSteps{{
    {"sendTutorialStep01a", "Ostravel Loading Page", "Loading Page", "Loading Page"},
    {"sendTutorialStep01b", "Show Crystal", "Pre-Campaign", "Campaign Map"},
    {"sendTutorialStep02a", "Fight Pixie Queen", "Pre-Battle Popup", "Campaign Map"},
    {"sendTutorialStep02b", "Mission Complete - Pixie Queen", "Post-Battle Popup", "Campaign Map"},
    {"sendTutorialStep03", "Mission Complete - Highwayman", "Post-Battle Popup", "Campaign Map"},
    {"sendTutorialStep04", "Campaign Map - Deranged Servant", "Highlighted Campaign",
     "Campaign Map"},
    {"sendTutorialStep05", "Mission Complete - Deranged Servant", "Post-Battle Popup",
     "Campaign Map"},
    {"sendTutorialStep06", "Unlocked Home Screen", "Home Screen", "Home Screen"},
}};

// The order is name, action, type, location. All four are strings, so a swapped pair compiles and
// only shows up as wrong data in the event.
AnalyticsController::Parameters uiInteraction(const std::string& name, const std::string& action,
                                              const std::string& type,
                                              const std::string& location, int userLevel,
                                              bool testAccount) {
    return {{"platform", AppConfig::getPlatform()},
            {"UIName", name},
            {"UIAction", action},
            {"UIType", type},
            {"UILocation", location},
            {"userLevel", userLevel},
            {"testAccount", testAccount}};
}

bool isSpecialOffer(std::string_view id) {
    return id == AnalyticsController::SPECIAL_OFFER_1 || id == AnalyticsController::SPECIAL_OFFER_2;
}

}  // namespace

// The body runs before this returns, so callers may capture their arguments by reference. Only
// exceptions derived from std::exception are caught; others pass through to the caller.
void AnalyticsController::guarded(std::string_view operation, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "{0} failed: {1}", std::string(operation), std::string(e.what()));
    }
}

// Throws instead of returning null, so it belongs inside a guarded() body, where the exception
// becomes a log entry.
std::shared_ptr<User> AnalyticsController::requireUser() {
    auto user = DataStore::session().GetData<User>();
    if (!user)
        throw std::runtime_error("no user record in the session");
    return user;
}

AnalyticsController* AnalyticsController::current() {
    return live;
}

void AnalyticsController::awake() {
    live = this;
    // A handler set before awake() is kept. The default one looks up the experiment manager's slot
    // at each call, so a slot filled later still works, and an empty one is ignored.
    if (!experimentHandler)
        experimentHandler = [](const std::string& name, const std::string& variant) {
            if (const auto& slot = ExperimentManager::analyticsExperimentHandler())
                slot(name, variant);
        };
    AnalyticsClient* client = AnalyticsClient::instance();
    if (!client)
        return;
    client->setLogLevel("INFO");
    client->setPlatform(AppConfig::getPlatform());
    // This handler and the session listener below capture this controller, so onDestroy() has to
    // take them off the client before the object goes.
    client->setDefaultGameParameterHandler(
        [this](const Parameters& parameters) { gameParameterHandler(parameters); });
    sessionListener_ = client->addSessionConfiguredListener([this](bool) { onSessionConfig(); });
    AnalyticsClient::Settings settings;
    settings.multipleActionsPerTrigger = true;
    // The session timeout is given in seconds: 86400 is 24 hours.
    settings.sessionTimeoutSeconds = 86400;
    settings.automaticNewPlayer = false;
    settings.automaticGameStarted = false;
    settings.automaticClientDevice = false;
    client->applySettings(settings);
    client->registerForPushNotifications();
    AnalyticsClient::PushHandlers push;
    push.received = [](const std::string& text) {
        Logger::info(kPrefix, "Push notification received: {0}", text);
    };
    push.launched = [](const std::string& text) {
        Logger::info(kPrefix, "Launched from a push notification: {0}", text);
    };
    // The token is a credential of the device: its value stays out of the log.
    push.tokenRegistered = [](const std::string&) {
        Logger::info(kPrefix, "Push registration token received");
    };
    client->setPushHandlers(std::move(push));
}

void AnalyticsController::start() {
    if (auto* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::SET_STAGE_MODE,
                         NotificationCallback::bind<&AnalyticsController::onStageMode>(this));
}

void AnalyticsController::onDestroy() {
    // The same method and object must be bound here as in start(), since that pair is what
    // identifies the observer.
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::SET_STAGE_MODE,
                            NotificationCallback::bind<&AnalyticsController::onStageMode>(this));
    if (AnalyticsClient* client = AnalyticsClient::instance()) {
        // The listener belongs to this controller and goes in any case. The default handler and
        // the push handlers are single settings on the client: if controller B woke before A is
        // destroyed, they are B's by now, and A must leave them alone.
        client->removeSessionConfiguredListener(sessionListener_);
        if (live == this) {
            client->setDefaultGameParameterHandler({});
            client->setPushHandlers({});
        }
    }
    if (live == this)
        live = nullptr;
}

void AnalyticsController::onStageMode() {
    if (AnalyticsClient* client = AnalyticsClient::instance())
        client->startWithoutConfiguration();
}

// Without a client the event is dropped with no log entry. runTriggers selects the client call
// that also runs triggers; of the senders here, only sendUiInteraction() asks for it.
void AnalyticsController::record(std::string_view event, const Parameters& parameters,
                                 bool runTriggers) {
    AnalyticsClient* client = AnalyticsClient::instance();
    if (!client)
        return;
    if (runTriggers)
        client->recordEventWithTriggers(event, parameters);
    else
        client->recordEvent(event, parameters);
}

// The user's own flag decides first, and only then the mail. A null user or an empty mail without
// the flag is not a test account.
bool AnalyticsController::isTestAccount(const User* user) {
    if (!user)
        return false;
    if (user->testAccount)
        return true;
    if (user->mail.empty())
        return false;
    std::string mail = user->mail;
    // tolower() is undefined for negative values, hence the unsigned char. Only the mail is
    // lowered, so the domains in the settings have to be in lower case to match.
    std::transform(mail.begin(), mail.end(), mail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& domain : ShellSettings::get().testAccountMailDomains)
        if (mail.find(domain) != std::string::npos)
            return true;
    return false;
}

// Portuguese maps to the Brazilian locale. English, and a value outside the listed ones, ends at
// en_US. Leaving out a default case lets the compiler warn when a language is added to the enum
// but not here.
std::string AnalyticsController::translateLangToAnalyticsPrefix() {
    switch (TextManager::getSelectedLanguage()) {
        case Languages::French:
            return "fr_FR";
        case Languages::German:
            return "de_DE";
        case Languages::Korean:
            return "ko_KR";
        case Languages::Portuguese:
            return "pt_BR";
        case Languages::Russian:
            return "ru_RU";
        case Languages::Spanish:
            return "es_ES";
        case Languages::English:
            break;
    }
    return "en_US";
}

// --- Tutorial steps -------------------------------------------------------------------------

void AnalyticsController::sendTutorialStep00b() {
    guarded("sendTutorialStep00b", [&] {
        // Loading begins before any login: no user yet.
        record("uiInteraction",
               uiInteraction("Start Loading Asset", "Follow Loading Game", "Loading Page",
                             "Loading Page", 0, false),
               false);
    });
}

void AnalyticsController::tutorialStep(std::string_view operation, std::string_view name,
                                       std::string_view type, std::string_view location) {
    // Level and test flag are read from the user at the time of sending, so the same step can
    // carry different values on different calls.
    guarded(operation, [&] {
        const auto user = requireUser();
        record("uiInteraction",
               uiInteraction(std::string(name), "Follow Tutorial", std::string(type),
                             std::string(location), user->level,
                             isTestAccount(user.get())),
               false);
    });
}

// True means that the operation is known, not that an event went out: with no user in the session,
// tutorialStep() logs the failure and this still returns true. An unknown name logs a warning and
// returns false.
bool AnalyticsController::sendTutorialStep(std::string_view operation) {
    if (operation == "sendTutorialStep00b") {
        sendTutorialStep00b();
        return true;
    }
    for (const auto& step : kTutorialSteps)
        if (step.operation == operation) {
            tutorialStep(step.operation, step.name, step.type, step.location);
            return true;
        }
    Logger::warn(kPrefix, "No tutorial step {0}", std::string(operation));
    return false;
}

// These wrappers find their row by text, so a name changed here or in the table must be changed in
// both. A mismatch compiles and only logs a warning when the step is sent.
void AnalyticsController::sendTutorialStep01a() { sendTutorialStep("sendTutorialStep01a"); }
void AnalyticsController::sendTutorialStep01b() { sendTutorialStep("sendTutorialStep01b"); }
void AnalyticsController::sendTutorialStep02a() { sendTutorialStep("sendTutorialStep02a"); }
void AnalyticsController::sendTutorialStep02b() { sendTutorialStep("sendTutorialStep02b"); }
void AnalyticsController::sendTutorialStep03() { sendTutorialStep("sendTutorialStep03"); }
void AnalyticsController::sendTutorialStep04() { sendTutorialStep("sendTutorialStep04"); }
void AnalyticsController::sendTutorialStep05() { sendTutorialStep("sendTutorialStep05"); }
void AnalyticsController::sendTutorialStep06() { sendTutorialStep("sendTutorialStep06"); }

// Only the realm details widget stands for a tutorial step; other values are ignored.
void AnalyticsController::handleTutorialStepEvent(int widget) {
    if (widget == REALM_DETAILS_WIDGET)
        sendTutorialStep04();
}

// --- Review prompt and special offers --------------------------------------------------------

void AnalyticsController::sendUiIteration(const std::string& uiName, const std::string& uiAction,
                                          const std::string& uiType,
                                          const std::string& uiLocation) {
    // There is no guard in this method, so a missing user throws to the caller. The three review
    // methods below wrap it in guarded(), which also logs the failure under their own name.
    const auto user = requireUser();
    record("uiInteraction",
           uiInteraction(uiName, uiAction, uiType, uiLocation, user->level,
                         isTestAccount(user.get())),
           false);
}

void AnalyticsController::reviewDeclined() {
    guarded("reviewDeclined", [&] {
        sendUiIteration("Viewed Review Popup", "Review Declined", "Review Popup", "Review Popup");
    });
}

void AnalyticsController::reviewLater() {
    guarded("reviewLater", [&] {
        sendUiIteration("Viewed Review Popup", "Review Later", "Review Popup", "Review Popup");
    });
}

void AnalyticsController::agreeToReview() {
    guarded("agreeToReview", [&] {
        sendUiIteration("Viewed Review Popup", "Agreed", "Review Popup", "Review Popup");
    });
}

// Type comes before action here, the reverse of sendUiIteration() and uiInteraction(). The call
// below puts them back in order, and callers must keep to this one.
void AnalyticsController::sendUiInteraction(const std::string& uiName, const std::string& uiType,
                                            const std::string& uiAction,
                                            const std::string& uiLocation) {
    guarded("sendUiInteraction", [&] {
        const auto user = requireUser();
        record("uiInteraction",
               uiInteraction(uiName, uiAction, uiType, uiLocation, user->level,
                             isTestAccount(user.get())),
               true);
    });
}

void AnalyticsController::sendUiInteractionSpecialOffer(const UserMonetizationPack& offer,
                                                        const std::string& uiAction) {
    guarded("sendUiInteractionSpecialOffer", [&] {
        // Other offers leave before the lookup, so one without a definition is logged as an error
        // only if it is one of the two special offers. The return leaves just the guarded body.
        if (!isSpecialOffer(offer.monetizationPackId))
            return;
        const auto definition = MetaServices::offers().getMonetizationPack(offer.monetizationPackId);
        if (!definition)
            throw std::runtime_error("no offer " + offer.monetizationPackId);
        // The offer's id travels as the UI type and its name key as the UI name.
        // sendUiInteraction() has its own guard, so a missing user is logged under that name and
        // not under this one.
        sendUiInteraction(definition->nameKey, offer.monetizationPackId, uiAction, "Market place");
    });
}

void AnalyticsController::sendSeenInTabUIevent(
    const std::vector<std::shared_ptr<UserMonetizationPack>>& offers) {
    // Null entries are skipped. Each offer is guarded separately, so if the first of three fails,
    // the other two are still sent.
    for (const auto& offer : offers)
        if (offer)
            sendUiInteractionSpecialOffer(*offer, "Special Offer Seen - Featured Tab");
}

void AnalyticsController::sendSeenSpecialOfferDescription(const UserMonetizationPack& offer) {
    sendUiInteractionSpecialOffer(offer, "Special Offer Seen - Description");
}

}  // namespace qm
