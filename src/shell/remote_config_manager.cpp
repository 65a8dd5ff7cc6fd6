/*
 * Fetches remote settings and answers questions about them. A login success leads to
 * fetchConfig(), which gives the client the environment and user id and sends the request; the
 * client's listener then runs onFetchCompleted() during a poll. The values themselves stay in the
 * client, while this class keeps the number of open fetches, the state, the forced server and the
 * assignment id. That bookkeeping is static, so it outlives the component, whose own part is to
 * listen for logins and to poll.
 */
#include "shell/remote_config_manager.h"

#include <nlohmann/json.hpp>

#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "core/user/user.h"
#include "net/login_manager.h"
#include "platform/remote_config_client.h"
#include "shell/shell_settings.h"

namespace qm {
namespace {
using platform::RemoteConfigClient;
}  // namespace

std::string RemoteConfigManager::DEV_ENVIRONMENT() {
    return ShellSettings::get().remoteConfigEnvironments.dev;
}
std::string RemoteConfigManager::TEST_ENVIRONMENT() {
    return ShellSettings::get().remoteConfigEnvironments.test;
}
std::string RemoteConfigManager::STAGE_ENVIRONMENT() {
    return ShellSettings::get().remoteConfigEnvironments.stage;
}
std::string RemoteConfigManager::PROD_ENVIRONMENT() {
    return ShellSettings::get().remoteConfigEnvironments.prod;
}

void RemoteConfigManager::log(std::string_view message) {
    Logger::info("RemoteConfig", "<color=green> LOADING GAME RemoteConfig {0}</color>",
                 std::string(message));
}

void RemoteConfigManager::awake() {
    if (auto* bus = NotificationManager::Instance()) {
        const auto callback = NotificationCallback::bind<&RemoteConfigManager::onLoginSuccess>(this);
        // Removing first keeps a repeated awake() from registering twice, which would start two
        // fetches for one login.
        bus->removeObserver(LoginManager::LOGIN_SUCCESS, callback);
        bus->addObserver(LoginManager::LOGIN_SUCCESS, callback);
    }
}

void RemoteConfigManager::update() {
    poll();
}

void RemoteConfigManager::onDestroy() {
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(LoginManager::LOGIN_SUCCESS,
                            NotificationCallback::bind<&RemoteConfigManager::onLoginSuccess>(this));
}

void RemoteConfigManager::onLoginSuccess() {
    fetchConfig();
}

void RemoteConfigManager::poll() {
    RemoteConfigClient::instance().poll();
}

void RemoteConfigManager::fetchConfig() {
    auto& client = RemoteConfigClient::instance();
    // Runs on the first fetch and again after reset(). The listener captures nothing and calls a
    // static method, so it stays valid when the component is destroyed.
    if (_state == State::ToInit) {
        _state = State::Idle;
        client.removeListener(listenerToken_);
        listenerToken_ = client.addListener(
            [](const RemoteConfigClient::Response& response) { onFetchCompleted(response.origin); });
    }
    // Counted before the request goes out, so that its answer finds it in the count.
    ++fetchCalls_;
    _state = State::Fetching;
    const std::string environment = getEnvironment();
    log("Environment:" + environment);
    client.setEnvironmentId(environment);
    // Without a user in the session the fetch still goes out, with no user id set by this call.
    if (const auto user = DataStore::session().GetData<User>())
        client.setCustomUserId(std::to_string(user->id));
    log("FetchConfig");
    // The user's name and the app's last mission: both sent empty.
    client.fetch({{"name", ""}}, {{"lastMission", 0}});
}

void RemoteConfigManager::onFetchCompleted(int origin) {
    // With two fetches open the first answer takes the count from 2 to 1 and the state stays
    // Fetching; the second brings 0 and Fetched. A surplus answer would give -1 and is set back to
    // 0, so later fetches count correctly.
    if (--fetchCalls_ <= 0) {
        fetchCalls_ = 0;
        _state = State::Fetched;
    }
    log("DoneConfig");
    switch (origin) {
        case 2: {
            log("New settings loaded this session; update values accordingly.");
            log(std::string("EnableRate:") + (remoteBool("EnableRateUs").value_or(false) ? "True"
                                                                                        : "False"));
            log("Message:" + getString("TestMessage", ""));
            assignmentId_ = RemoteConfigClient::instance().assignmentId();
            break;
        }
        case 1:
            log("No settings loaded this session; using cached values from a previous session.");
            break;
        case 0:
            log("No settings loaded this session; using default values.");
            break;
        default:
            break;
    }
}

std::optional<bool> RemoteConfigManager::remoteBool(std::string_view key) {
    const auto v = RemoteConfigClient::instance().getBool(key);
    if (v.wrongType) {
        Logger::warn("RemoteConfig", "Remote value '{0}' is not a bool; using the default",
                     std::string(key));
        return std::nullopt;
    }
    return v.found ? std::optional<bool>(v.value) : std::nullopt;
}

bool RemoteConfigManager::isEnableFlag(std::string_view key) {
    return remoteBool(key).value_or(false);
}

std::string RemoteConfigManager::getString(std::string_view key, std::string_view aDefault) {
    const auto v = RemoteConfigClient::instance().getString(key);
    if (v.wrongType)
        Logger::warn("RemoteConfig", "Remote value '{0}' is not a text; using the default",
                     std::string(key));
    // An empty text is treated like a missing one, without a log line.
    if (!v.found || v.wrongType || v.value.empty())
        return std::string(aDefault);
    return v.value;
}

bool RemoteConfigManager::hasKey(std::string_view key) {
    return RemoteConfigClient::instance().hasKey(key);
}

std::string RemoteConfigManager::getEnvironment() {
    // The server in use is tested here, not the forced one: with setForceServer(TEST) on
    // production, the stored environment is still ignored and the switch below gives the test id.
    if (HMConfig::server != HMConfig::eServer::PROD) {
        const std::string forced = UserPrefs::GetString(PREF_FORCE, "");
        if (!forced.empty()) {
            log("Loaded Forced Environments");
            return forced;
        }
    }
    using E = HMConfig::eServer;
    switch (_forceServerEnable ? _forceServer : HMConfig::server) {
        case E::DEV:
            return DEV_ENVIRONMENT();
        case E::TEST:
            return TEST_ENVIRONMENT();
        case E::STAGE:
            return STAGE_ENVIRONMENT();
        // Servers without an id of their own, such as DEV2 and LOCAL, use production's.
        default:
            return PROD_ENVIRONMENT();
    }
}

void RemoteConfigManager::setForceEnvironment(std::string_view id) {
    UserPrefs::SetString(PREF_FORCE, id);
    UserPrefs::Save();
}

void RemoteConfigManager::setForceServer(HMConfig::eServer server) {
    _forceServer = server;
    _forceServerEnable = true;
}

void RemoteConfigManager::reset() {
    // The token is needed to remove the listener, so this comes before it is cleared. The stored
    // forced environment is a preference and survives the reset.
    RemoteConfigClient::instance().removeListener(listenerToken_);
    listenerToken_ = 0;
    fetchCalls_ = 0;
    _forceServer = HMConfig::eServer::PROD;
    _forceServerEnable = false;
    assignmentId_.clear();
    _state = State::ToInit;
}

}  // namespace qm
