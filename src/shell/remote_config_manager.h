#pragma once
// Named values from the remote-configuration service, fetched after every login for the service
// environment that matches the game server and for the user's id.
//
// Order: the component registers for "LOGIN_SUCCESS" when it wakes (and leaves when destroyed);
// each login success starts a fetch; each answer of the client (polled every frame by the
// component) counts one fetch done, and hasFinishedFetch() turns true once every started fetch
// has answered, whatever the answer's origin. Values are read from the client's last answer; a
// value of the wrong type counts as missing, with one logged line.
//
// Environment: the preference "RemoteConfigForceEnvironment" wins on every game server but
// production; otherwise the server in use (setForceServer's when set) picks one of the four ids
// of the shell's settings. Static state; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "net/hm_config.h"

namespace qm {

class RemoteConfigManager : public engine::Component {
  public:
    enum class State { ToInit = 0, Idle = 1, Fetching = 2, Fetched = 3 };
    static constexpr std::string_view PREF_FORCE = "RemoteConfigForceEnvironment";

    static std::string DEV_ENVIRONMENT();
    static std::string TEST_ENVIRONMENT();
    static std::string STAGE_ENVIRONMENT();
    static std::string PROD_ENVIRONMENT();

    void awake() override;
    void update() override;
    void onDestroy() override;

    static void fetchConfig();
    static bool hasFinishedFetch() { return _state == State::Fetched; }
    static bool isEnableFlag(std::string_view key);
    static std::string getString(std::string_view key, std::string_view aDefault);
    static bool hasKey(std::string_view key);
    static std::string getEnvironment();
    static void setForceEnvironment(std::string_view id);
    static void setForceServer(HMConfig::eServer server);
    // The remote bool, or none when missing or of another type (the latter logged).
    static std::optional<bool> remoteBool(std::string_view key);
    // Delivers the client's answers that are due (the component does it every frame).
    static void poll();

    static State state() { return _state; }
    static int fetchCalls() { return fetchCalls_; }
    static const std::string& assignmentId() { return assignmentId_; }
    // Back to the start of the process (tests).
    static void reset();

  private:
    void onLoginSuccess();
    static void onFetchCompleted(int origin);
    static void log(std::string_view message);

    static inline int fetchCalls_ = 0;
    static inline HMConfig::eServer _forceServer = HMConfig::eServer::PROD;
    static inline bool _forceServerEnable = false;
    static inline std::string assignmentId_;
    static inline State _state = State::ToInit;
    static inline int listenerToken_ = 0;
};

}  // namespace qm
