/*
 * Builds the client session's parts in awake(), points the static Instance() lookups at them, and
 * takes both down again in the destructor. Each frame, update() drives the connector, while the
 * focus handlers measure how long the application was away and close the connection when it can no
 * longer be trusted. Resets come in layers: stored data, then the login, then the socket, then the
 * scene. The list of service registrations is shared by the whole process and must be edited
 * before awake() runs it against the new connector.
 */
#include "net/game_session.h"

#include <algorithm>

#include "core/content/json_tools.h"
#include "core/services/is_quiting_app.h"
#include "core/services/logger.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/user/user_login_status.h"
#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "net/challenge_service.h"
#include "net/chat_service.h"
#include "net/check_client_version_service.h"
#include "net/friends_service.h"
#include "net/game_message_service.h"
#include "net/game_server_messages_service.h"
#include "net/hm_config.h"
#include "net/login_service.h"
#include "net/ping_service.h"
#include "net/requests/account_requests.h"
#include "net/requests/collection_requests.h"
#include "net/requests/data_requests.h"
#include "net/session_hooks.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "GameSession";

// Returns a fresh list on each call, so edits to an earlier list never leak into it. Its order is
// the order in which initServices() runs the entries.
std::vector<GameSession::ServiceInit> defaultServices() {
    return {
        {"CheckClientVersionService", [](NodeConnector&) { CheckClientVersionService::init(); }},
        {"LoginService", [](NodeConnector& c) { LoginService::init(c); }},
        {"FriendsService", [](NodeConnector& c) { FriendsService::init(c); }},
        {"ChallengeService", [](NodeConnector& c) { ChallengeService::init(c); }},
        {"VerifyEmailService", [](NodeConnector& c) { VerifyEmailService::init(c); }},
        {"GameServerMessagesService", [](NodeConnector& c) { GameServerMessagesService::init(c); }},
        {"GameServerDisconnectedService",
         [](NodeConnector& c) { GameServerDisconnectedService::init(c); }},
        {"GameMessageService", [](NodeConnector& c) { GameMessageService::init(c); }},
        {"BattleService", [](NodeConnector& c) { BattleService::init(c); }},
        {"MarkCardSeenService", [](NodeConnector& c) { MarkCardSeenService::init(c); }},
        {"ChatService", [](NodeConnector& c) { ChatService::init(c); }},
        {"PingService", [](NodeConnector& c) { PingService::init(c); }},
        {"ChangeUsernameService", [](NodeConnector& c) { ChangeUsernameService::init(c); }},
        {"UserReviewService", [](NodeConnector& c) { UserReviewService::init(c); }},
    };
}

}  // namespace

// Falls back to the base behaviour when no login manager is reachable, for example after the
// session has released its sources.
void SessionAccountHooks::clearAccountDataFromGamePrefs() {
    if (LoginManager* manager = LoginManager::Instance())
        manager->clearAccountDataFromGamePrefs();
    else
        AccountHooks::clearAccountDataFromGamePrefs();
}

// The list is built on the first call and handed out by reference, so replacements outlive any one
// session until restoreServiceDefaults() overwrites them.
std::vector<GameSession::ServiceInit>& GameSession::services() {
    static std::vector<ServiceInit> list = defaultServices();
    return list;
}

// Changes the list only. A connector that initServices() has already served keeps its old
// registration. An unknown name returns false and adds nothing.
bool GameSession::setServiceInit(std::string_view name, std::function<void(NodeConnector&)> init) {
    for (auto& service : services())
        if (service.name == name) {
            service.init = std::move(init);
            return true;
        }
    return false;
}

void GameSession::restoreServiceDefaults() {
    services() = defaultServices();
    // The challenge pushes register once per process; a fresh set of services registers anew.
    ChallengeService::reset();
}

// One millisecond is 10,000 ticks of 100 ns, so a difference of 1,000 ms gives 10,000,000 ticks,
// which shouldResetGame() divides by 1e7 to get 1.0 second.
std::int64_t GameSession::nowTicks() {
    return engine::Time::utcNowMilliseconds() * 10'000;
}

GameSession::GameSession()
    : notificationManager_(std::make_unique<NotificationManager>()),
      loginManager_(std::make_unique<LoginManager>()) {
    dataDictionary();
    lostFocusTime = -1;
}

GameSession::~GameSession() {
    // Normally done at destruction of the object; an engine torn down without it lands here.
    shutdownConnection();
    // The controller was set up on the connector, so it goes first and never outlives it.
    wsController_.reset();
    ws_.reset();
    loginManager_.reset();
    // The token stays 0 if awake() never ran, and then there is nothing to unregister.
    if (globalErrors_)
        MessageHandler::removeGlobalErrorCallback(globalErrors_);
    releaseSources();
}

// The lambdas capture this and read the members at call time, so a part that is not built yet, or
// is already reset, comes back as null. Because they hold a raw pointer, releaseSources() must run
// before the object is gone.
void GameSession::installSources() {
    // The session's bus and parts serve every caller from now on.
    sourceOwner_ = this;
    NotificationManager::setInstanceSource([this] { return notificationManager_.get(); });
    NotificationListenerBehaviour::setExistingBusSource(
        [this] { return notificationManager_.get(); });
    LoginManager::setInstanceSource([this] { return loginManager_.get(); });
    WSController::setInstanceSource([this] { return wsController_.get(); });
}

void GameSession::releaseSources() {
    // If another session has installed its sources since, they stay in place; only the current
    // owner may clear them.
    if (sourceOwner_ != this)
        return;
    sourceOwner_ = nullptr;
    LoginManager::setInstanceSource({});
    WSController::setInstanceSource({});
    if (engine::Application::isQuitting() || IsQuitingApp::QuittingApplication) {
        // Nothing may reach a bus while the application goes down.
        NotificationManager::setInstanceSource(
            [] { return static_cast<NotificationManager*>(nullptr); });
        NotificationListenerBehaviour::setExistingBusSource(
            [] { return static_cast<NotificationManager*>(nullptr); });
    } else {
        NotificationManager::setInstanceSource({});
        NotificationListenerBehaviour::setExistingBusSource({});
    }
}

void GameSession::awake() {
    // A repeated call would install a second error callback and register the services again.
    if (created_)
        return;
    created_ = true;
    // Comes before the setup steps below so that code they run finds this session's parts through
    // Instance().
    installSources();
    HMConfig::setup();
    // Has to follow HMConfig::setup(), since the key is copied here rather than looked up later.
    AccountHooks::tokenKey = HMConfig::tokenKey;
    engine::Engine::current().dontDestroyOnLoad(*this);
    JsonTools::RegisterJsonImporters();
    JsonTools::RegisterJsonExporters();
    JsonTools::setUnescape(&WSController::unescape);
    UserServices::installCardServices();
    UserServices::setAccount(std::make_shared<SessionAccountHooks>());
    SessionHooks::current().attachSessionComponents(gameObject());

    loginManager_->setup();
    globalErrors_ = MessageHandler::addGlobalErrorCallback(
        [](GameErrors::ErrorCodes code, const std::string&, const std::string& error,
           const WSMessagePtr& request) {
            SessionHooks::current().onGlobalError(code, error, request);
        });

    // Works on a copy: the default user removal is filled in for this connector only, and the
    // static connectorHooks stays as the caller left it.
    WSConnector::Hooks hooks = connectorHooks;
    if (!hooks.removeSessionUser)
        hooks.removeSessionUser = [] { DataStore::session().RemoveData<WSUser>(); };
    ws_ = std::make_unique<WSConnector>(*this, hooks);
    ws_->initFresh();

    wsController_ = std::make_unique<WSController>();
    wsController_->setup(*ws_);

    SessionHooks::current().setupSeekManager(*ws_);
    initServices();
}

// Does nothing without a connector. An entry whose init is empty is skipped, so setServiceInit()
// with an empty function switches that service off.
void GameSession::initServices() {
    if (!ws_)
        return;
    for (const auto& service : services())
        if (service.init)
            service.init(*ws_);
}

void GameSession::update() {
    frameCounter += 1;
    const auto& hooks = SessionHooks::current();
    // The shown check keeps the console from being opened again on every frame while both keys are
    // held.
    if (engine::Input::getKey(engine::KeyCode::LeftControl) &&
        engine::Input::getKey(engine::KeyCode::K) && !hooks.isConsoleShown())
        hooks.openConsole();
    if (ws_)
        ws_->Update();
}

void GameSession::clearGameSesssion() {
    dataDictionary().clear();
    SessionHooks::current().clearQuests();
}

void GameSession::initConnection() {
    if (ws_)
        ws_->initFresh();
}

bool GameSession::isConnected() const {
    return ws_ && ws_->isConnected();
}

// The connector is closed but kept, so initConnection() can start a fresh attempt on the same
// object.
void GameSession::resetSession() {
    clearGameSesssion();
    loginManager_->reset();
    if (ws_)
        ws_->close();
}

// A soft reset keeps the stored data, the login and the connection, and only reloads the heavy
// JSONs, if they were loaded, and the main scene.
void GameSession::resetGame(bool hardReset) {
    const auto& hooks = SessionHooks::current();
    hooks.stopMusic();
    if (JsonTools::heavyJsonsLoaded())
        JsonTools::loadHeavyJsons(true);
    if (hardReset)
        resetSession();
    goToLogin();
}

void GameSession::goToLogin() {
    SessionHooks::current().loadMainScene();
}

// Answers whether the session is beyond use after a return to the application. The checks run from
// missing parts, through login and user data, to the connection's state, and the first that
// decides ends the search. The caller acts on the answer.
bool GameSession::shouldResetGame() {
    if (!wsController_ || !WSController::Instance())
        return true;
    // On the login screen a missing login or user record is normal, so neither counts as a reason
    // to reset.
    if (!SessionHooks::current().isOnLoginScreen()) {
        if (!loginManager_->isLoggedIn(true)) {
            Logger::info(kPrefix, "OnApplicationFocus - Not logged in, resetting game");
            return true;
        }
        if (!ExistData<UserLoginStatus>()) {
            Logger::info(kPrefix, "OnApplicationFocus - User data not available, resetting game");
            return true;
        }
    }
    if (!ws_) {
        Logger::info(kPrefix, "OnApplicationFocus - Connection not found, resetting game");
        return true;
    }
    // An attempt in progress is left to finish, however long the absence was.
    if (ws_->isConnecting())
        return false;
    if (ws_->isConnected()) {
        const std::int64_t awayTicks = nowTicks() - lostFocusTime;
        const double awaySeconds = static_cast<double>(awayTicks) / 1e7;
        Logger::debug(kPrefix, "OnApplicationFocus - Inactive for {0} seconds.", awaySeconds);
        // With the limits at 30 and 3600 seconds, 10 seconds away passes without a liveness check,
        // 45 seconds resets only if the connection is not alive, and 3600 seconds or more resets
        // even if it is.
        if (awaySeconds >= static_cast<double>(LONG_INACTIVITY_THRESHOLD_SECONDS)) {
            Logger::info(kPrefix, "OnApplicationFocus - Inactive for too long, resetting game");
            return true;
        }
        if (awaySeconds >= static_cast<double>(SHORT_INACTIVITY_THRESHOLD_SECONDS) &&
            !ws_->isAlive()) {
            Logger::info(kPrefix, "OnApplicationFocus - Connection not alive, resetting game");
            return true;
        }
        return false;
    }
    Logger::info(kPrefix, "OnApplicationFocus - Connection not found, resetting game");
    return true;
}

// Losing focus only stamps the time. Regaining it may close the connection, but it does not call
// resetGame() itself; the popup is shown only to a user who was logged in.
void GameSession::onApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        lostFocusTime = nowTicks();
        return;
    }
    // Read before the checks and the close, so the popup depends on the login state at the moment
    // of return.
    const bool wasLoggedIn = loginManager_->isLoggedIn(false);
    if (!shouldResetGame())
        return;
    if (ws_)
        ws_->close();
    if (wasLoggedIn)
        SessionHooks::current().showConnectivityPopup();
}

void GameSession::onApplicationQuit() {
    if (ws_)
        ws_->shutdown();
}

void GameSession::onDestroy() {
    Singleton<GameSession>::onDestroy();
    // Leaving the game needs an open connection, so it has to come before the shutdown.
    if (wsController_ && ws_ && ws_->isConnected())
        wsController_->leaveGame();
    shutdownConnection();
}

// Reached from both onDestroy() and the destructor, and onApplicationQuit() shuts the connector
// down too, so its shutdown() has to tolerate repeated calls.
void GameSession::shutdownConnection() {
    if (ws_)
        ws_->shutdown();
}

}  // namespace qm
