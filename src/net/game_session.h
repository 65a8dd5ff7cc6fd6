#pragma once
// The one session object: created on first use (Singleton) and kept across scene loads. It owns
// the server connection (the connector and the request controller), the login manager, the
// event bus and the store of the current user's data, builds them at creation in a fixed order,
// hosts the connector's tasks, advances it every frame, and decides when a return to the
// application must reset the session.
//
// Creation (awake): environment setup, keep across loads, record importers, the session's
// components, the login manager's setup, the connector and its first connection attempt, the
// request controller, the seek manager, then the request services' start-up registrations in
// the order of services() (later areas fill in their entries there).
//
// Wiring notes for the areas around it:
// - Whoever starts the client calls HMConfig::applySettings(argc, argv) before the first
//   Instance(); creation runs HMConfig::setup().
// - From creation on, NotificationManager::Instance(), NotificationListenerBehaviour's bus,
//   LoginManager::Instance() and WSController::Instance() read this session's parts; once it is
//   destroyed they fall back to the process-wide bus and none, and to no bus at all while the
//   application quits.
// - The start-up flow, popups, views, analytics and the battle screens reach in through
//   SessionHooks (session_hooks.h) and BattleBridge (battle_bridge.h); the account requests
//   through AccountRequests (login_manager.h). The login starts when the client-version check
//   of a connection has finished (check_client_version_service.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/singleton.h"
#include "core/user/user_services.h"
#include "net/login_manager.h"
#include "net/ws_connector.h"
#include "net/ws_controller.h"

namespace qm {

// The account hooks of the user records while a session runs: the login is cleared through the
// login manager. Areas above add their own answers by deriving.
class SessionAccountHooks : public AccountHooks {
  public:
    void clearAccountDataFromGamePrefs() override;
};

class GameSession : public Singleton<GameSession> {
  public:
    static constexpr std::int64_t SHORT_INACTIVITY_THRESHOLD_SECONDS = 30;
    static constexpr std::int64_t LONG_INACTIVITY_THRESHOLD_SECONDS = 3600;
    static constexpr double MEMORY_STATS_LOG_INTERVAL = 5.0;
    static inline std::int64_t frameCounter = 0;

    // The connector's hooks at creation; an empty controller address reads HMConfig's.
    static inline WSConnector::Hooks connectorHooks;

    // One request service's start-up registration.
    struct ServiceInit {
        std::string name;
        std::function<void(NodeConnector&)> init;
    };
    // The registrations initServices() runs, in order: "CheckClientVersionService",
    // "LoginService", "FriendsService", "ChallengeService", "VerifyEmailService",
    // "GameServerMessagesService", "GameServerDisconnectedService", "GameMessageService",
    // "BattleService", "MarkCardSeenService", "ChatService", "PingService",
    // "ChangeUsernameService", "UserReviewService". An area replaces its entry's init by name.
    static std::vector<ServiceInit>& services();
    static bool setServiceInit(std::string_view name, std::function<void(NodeConnector&)> init);
    static void restoreServiceDefaults();

    GameSession();
    ~GameSession() override;

    void awake() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationQuit() override;
    void onDestroy() override;

    // Data store: the type argument names the slot.
    template <class T>
    bool AddData(std::shared_ptr<T> record) {
        return dataDictionary().AddData<T>(std::move(record));
    }
    template <class T>
    bool ExistData() const {
        return dataDictionary().ExistData<T>();
    }
    template <class T>
    std::shared_ptr<T> GetData() const {
        return dataDictionary().GetData<T>();
    }
    template <class T>
    bool RemoveData() {
        const bool held = dataDictionary().ExistData<T>();
        dataDictionary().RemoveData<T>();
        return held;
    }
    template <class T>
    void UpdateOrAddData(std::shared_ptr<T> record) {
        dataDictionary().UpdateOrAddData<T>(std::move(record));
    }
    void clearGameSesssion();
    DataStore& dataDictionary() const { return DataStore::session(); }

    void initConnection();
    bool isConnected() const;
    void resetSession();
    void resetGame(bool hardReset);
    static void goToLogin();
    bool shouldResetGame();
    void initServices();

    LoginManager& loginManager() { return *loginManager_; }
    NotificationManager& notificationManager() { return *notificationManager_; }
    WSConnector* ws() const { return ws_.get(); }
    WSController* wsController() const { return wsController_.get(); }
    // Local time in ticks of 100 ns when focus was last lost; -1 before.
    std::int64_t lostFocusTime = -1;

    // Local time in ticks of 100 ns (the clock of focus changes).
    static std::int64_t nowTicks();

  private:
    void shutdownConnection();
    void installSources();
    void releaseSources();
    // The session whose parts the static sources hand out.
    static inline GameSession* sourceOwner_ = nullptr;

    // Declared first so that it goes last: the other parts unregister from it.
    std::unique_ptr<NotificationManager> notificationManager_;
    std::unique_ptr<LoginManager> loginManager_;
    std::unique_ptr<WSConnector> ws_;
    std::unique_ptr<WSController> wsController_;
    bool created_ = false;
    MessageHandler::GlobalErrorToken globalErrors_ = 0;
};

}  // namespace qm
