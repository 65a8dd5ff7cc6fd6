/*
 * Each connect event sends a check, and its reply or error settles a status that doVersionAction
 * turns into the next step. Paths that let the start go on end in onFinishAction, which posts the
 * finish event and then initialises the login; an offered update gets there through its continue
 * button, and a forced update does not get there. The move to staging posts the finish event
 * itself and leaves the login to the check on the new connection. Status, version text, finished
 * flag and remote lookup are static, so they outlive a session until restoreDefaults clears them.
 */
#include "net/check_client_version_service.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user_services.h"
#include "net/error_manager.h"
#include "net/game_session.h"
#include "net/hm_config.h"
#include "net/json_builder.h"
#include "net/login_manager.h"
#include "net/net_popups.h"
#include "net/session_hooks.h"
#include "net/ws_connector.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "CheckClientVersionService";

// Parsing walks this table, so a new enum value has to be added here as well as in statusName;
// otherwise its name reads as unknown.
constexpr std::array<ClientVersionStatus, 7> kStatuses{ClientVersionStatus::NONE,
                                                       ClientVersionStatus::CURRENT,
                                                       ClientVersionStatus::UPDATE_AVAILABLE,
                                                       ClientVersionStatus::UPDATE_MANDATORY,
                                                       ClientVersionStatus::ABOVE_CURRENT,
                                                       ClientVersionStatus::SPECIAL,
                                                       ClientVersionStatus::REDIRECT};

// The lookup itself is tested first because calling an empty std::function throws. A key without a
// value, or with an empty one, yields the fallback, so the result is empty only if the fallback
// is.
std::string storeLink(std::string_view key, std::string_view fallback) {
    const auto& remote = CheckClientVersionService::remoteValue;
    if (remote)
        if (auto value = remote(key); value && !value->empty())
            return *value;
    return std::string(fallback);
}

// Upper case lets callers compare against one spelling: "iPhone" becomes "IPHONE". The unsigned
// char parameter matters because toupper is undefined for negative char values.
std::string platformWord() {
    std::string word = SessionHooks::current().platform();
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return word;
}
}  // namespace

std::string_view statusName(ClientVersionStatus status) {
    switch (status) {
        case ClientVersionStatus::NONE:
            return "NONE";
        case ClientVersionStatus::CURRENT:
            return "CURRENT";
        case ClientVersionStatus::UPDATE_AVAILABLE:
            return "UPDATE_AVAILABLE";
        case ClientVersionStatus::UPDATE_MANDATORY:
            return "UPDATE_MANDATORY";
        case ClientVersionStatus::ABOVE_CURRENT:
            return "ABOVE_CURRENT";
        case ClientVersionStatus::SPECIAL:
            return "SPECIAL";
        case ClientVersionStatus::REDIRECT:
            return "REDIRECT";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "NONE";
}

// Returns nullopt, not NONE, for unreadable input, so a caller can tell a server that said "NONE"
// from one that said something unknown.
std::optional<ClientVersionStatus> parseClientVersionStatus(const nlohmann::json& value) {
    if (!value.is_string())
        return std::nullopt;
    std::string name = value.get<std::string>();
    // Cuts a qualified name down to its last part: "ClientVersionStatus.ABOVE_CURRENT" becomes
    // "ABOVE_CURRENT". A name ending in a dot becomes empty and matches nothing.
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name = name.substr(dot + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const auto status : kStatuses)
        if (statusName(status) == name)
            return status;
    return std::nullopt;
}

void CheckClientVersionService::restoreDefaults() {
    _versionStatus = ClientVersionStatus::NONE;
    _hasFinishCheckingNewVersion = false;
    currentVersion.clear();
    remoteValue = {};
}

void CheckClientVersionService::init() {
    // One callback for the process, so that a second session's init replaces, not adds.
    static const NotificationCallback onConnect([] { onWSConnect(); });
    if (auto* bus = NotificationManager::Instance()) {
        // Removal comes first so that repeated calls leave one registration; with two, a single
        // connection would send two checks.
        bus->removeObserver(WSConnector::WS_ON_CONNECT, onConnect);
        bus->addObserver(WSConnector::WS_ON_CONNECT, onConnect);
    }
}

void CheckClientVersionService::onWSConnect() {
    sendCheck();
}

void CheckClientVersionService::sendCheck() {
    // Lowered before the request goes out, so that after a reconnection the start-up flow waits
    // for the new answer and does not act on the previous one.
    _hasFinishCheckingNewVersion = false;
    WSController* controller = WSController::Instance();
    if (!controller) {
        Logger::warn(kPrefix, "No request controller to check the client version with");
        return;
    }
    const auto& hooks = SessionHooks::current();
    JsonBuilder builder(MESSAGE);
    builder.addStringField("clientVersion", hooks.clientVersion());
    builder.addStringField("platform", hooks.platform());
    // Exactly one path leads on from here per answer: the first handler for a reply, the second
    // for an error. Both end in doVersionAction.
    controller->sendMessage(builder, &CheckClientVersionService::onClientVersionChecked,
                            &CheckClientVersionService::onClientVersionError,
                            WSMessageLevel::GUEST);
}

void CheckClientVersionService::onClientVersionChecked(const nlohmann::json& reply,
                                                       const std::string&) {
    // A reply that is not an object is treated like one without the field. Both give NONE, as does
    // an unknown name, and NONE lets the start go on.
    const auto it = reply.is_object() ? reply.find("versionStatus") : reply.end();
    _versionStatus = it == reply.end()
                         ? ClientVersionStatus::NONE
                         : parseClientVersionStatus(*it).value_or(ClientVersionStatus::NONE);
    // Set before the version action runs, because the update popups quote it in their text.
    currentVersion = jsonText(reply, "currentVersion").value_or("");
    Logger::info(kPrefix, "Client version status {0}, current version {1}",
                 std::string(statusName(_versionStatus)), currentVersion);
    doVersionAction();
}

bool CheckClientVersionService::onClientVersionError(const std::string& error, int code) {
    Logger::warn(kPrefix, "The client version check failed ({0}): {1}", code, error);
    // Other codes leave the status as it was, which on a first check is NONE and so leads on to
    // the login.
    if (code == WSErrorCode::ClientTooOld)
        _versionStatus = ClientVersionStatus::UPDATE_MANDATORY;
    doVersionAction();
    // False marks the error as dealt with here, so the general error popup does not appear on top
    // of the forced update; true passes the other errors on.
    return code != WSErrorCode::ClientTooOld;
}

void CheckClientVersionService::doVersionAction() {
    // Raised before the switch so that whoever reacts to the finish event already reads true. The
    // branches that still wait for something lower it again.
    _hasFinishCheckingNewVersion = true;
    switch (_versionStatus) {
        case ClientVersionStatus::UPDATE_AVAILABLE:
            // The user has yet to choose, so the check counts as unfinished until the continue
            // button raises the flag.
            _hasFinishCheckingNewVersion = false;
            showUpdateAvailable();
            break;
        case ClientVersionStatus::UPDATE_MANDATORY:
            showUpdateRequired();
            break;
        case ClientVersionStatus::ABOVE_CURRENT:
            checkSetStageMode();
            break;
        case ClientVersionStatus::NONE:
        case ClientVersionStatus::CURRENT:
        case ClientVersionStatus::SPECIAL:
        case ClientVersionStatus::REDIRECT:
            onFinishAction();
            break;
    }
}

void CheckClientVersionService::onFinishAction() {
    // The event is posted ahead of the login's initialisation. Without a login manager the event
    // still goes out and nothing else happens.
    NotificationManager::post(NotificationManager::FINISH_CHECKING_NEW_UPDATE_ACTION);
    if (LoginManager* manager = LoginManager::Instance())
        manager->init();
}

void CheckClientVersionService::showUpdateAvailable() {
    ErrorManager::removeConnectivityPopup();
    auto& popups = NetPopups::current();
    popups.hideTopmostLoading();
    const std::string version = SessionHooks::current().clientVersion();
    popups.showYesNo(PopupText::key("new_update_title"),
                     PopupText::key("new_update_body", {version, currentVersion}),
                     {PopupText::key("button_continue"),
                      [] {
                          // Must come before onFinishAction, which does not touch the flag itself.
                          _hasFinishCheckingNewVersion = true;
                          onFinishAction();
                      }},
                     {PopupText::key("button_update"), &goToAppStoreAndExit});
}

// Offers a single button and no way to close the popup, so onFinishAction is not called from here
// and the login does not start.
void CheckClientVersionService::showUpdateRequired() {
    ErrorManager::removeConnectivityPopup();
    const std::string version = SessionHooks::current().clientVersion();
    NetPopups::current().showMessageNoClose(
        PopupText::key("new_update_required_title"),
        PopupText::key("new_update_required_body", {version, currentVersion}),
        {PopupText::key("button_update"), &goToAppStoreAndExit});
}

void CheckClientVersionService::checkSetStageMode() {
    // The server test is what ends the move: once on staging, another ABOVE_CURRENT goes straight
    // to onFinishAction instead of resetting the session again.
    if (HMConfig::server == HMConfig::eServer::PROD &&
        _versionStatus == ClientVersionStatus::ABOVE_CURRENT) {
        setStageMode();
        return;
    }
    onFinishAction();
}

void CheckClientVersionService::setStageMode() {
    Logger::info(kPrefix, "This client is newer than production: moving to staging");
    // The order matters: the preference and setup select staging, the token key is then copied
    // from the new configuration, and the session is reset last so that it reconnects with all of
    // that in place.
    HMConfig::enableServerPref(HMConfig::eServer::STAGE, true);
    HMConfig::setup();
    AccountHooks::tokenKey = HMConfig::tokenKey;
    // Exists is asked first so that Instance is not called when there is no session to reset.
    if (GameSession::Exists())
        if (GameSession* session = GameSession::Instance())
            session->resetSession();
    NotificationManager::post(NotificationManager::SET_STAGE_MODE);
    NotificationManager::post(NotificationManager::FINISH_CHECKING_NEW_UPDATE_ACTION);
    // doVersionAction raised this for the production answer, but a second check follows on the
    // staging connection, so waiting code must keep waiting.
    _hasFinishCheckingNewVersion = false;
}

void CheckClientVersionService::goToAppStoreAndExit() {
    // The link is opened before quitting, while the application is still running to hand it over.
    openAppStore();
    NetPopups::current().quit();
}

void CheckClientVersionService::openAppStore() {
    const std::string link = storeLink("UrlStoreAndroid", ANDROID_STORE_LINK);
    Logger::info(kPrefix, "OpeningAppStore:{0}", link);
    NetPopups::current().openUrl(link);
}

void CheckClientVersionService::goRateGame() {
    const std::string platform = platformWord();
    std::string link;
    if (platform == "ANDROID") {
        link = storeLink("UrlReviewAndroid", ANDROID_STORE_LINK);
    } else if (platform == "IOS" || platform == "IPHONE") {
        link = storeLink("UrlReviewIOS", IOS_REVIEW_LINK);
    } else {
        // Other platforms end here with an error in the log and without opening a link.
        Logger::error("goRateGame", "No store to rate");
        return;
    }
    Logger::info(kPrefix, "OpeningAppRateStore:{0}", link);
    NetPopups::current().openUrl(link);
}

}  // namespace qm
