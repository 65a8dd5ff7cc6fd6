#pragma once
// The one websocket to the game server's controller. It opens the socket (retrying a failed
// opening every second, six attempts in all), reads one incoming frame per engine frame, closes
// after more than 60 s without an incoming frame, writes the queue when the connection and the
// permission level allow, and posts every change of the connection on the event bus.
//
// A connection the peer ends (a close, a drop, a frame the socket refuses) is opened again after
// a wait in state WAITING_FOR_RETRY: 1 s, doubling with each such end since the last connection
// that held (one that stayed open WS_STABLE_DURATION), up to WS_RECONNECT_MAX_DELAY, each wait
// stretched by up to half again at random so that clients dropped together do not come back
// together. A server that accepts and then closes is thus retried ever more slowly instead of in
// a tight loop. A fresh start (initFresh, resetReconnections) begins the series again at 1 s. A
// close this client asks for itself (a session reset, a sign-out, 60 s of silence) is no fault of
// the peer and reconnects at once.
//
// Its connect and receive loops are resumable tasks of a host component (the session object's);
// the host calls Update() once per frame. Waits and time-outs run on the engine's game time, so
// a manual clock drives them in tests. Every written frame is also noted on the engine's
// recorder as "frame sent" (secrets masked). The host must outlive the connector.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/task.h"
#include "net/node_connector.h"
#include "platform/websocket_client.h"

namespace qm {

class WSConnector : public NodeConnector {
  public:
    static constexpr std::string_view WS_ON_INIT_CONNECTION = "WS_ON_INIT_CONNECTION";
    static constexpr std::string_view WS_ON_CONNECT = "WS_ON_CONNECT";
    static constexpr std::string_view WS_CONNECT_FAILED = "WS_CONNECT_FAILED";
    static constexpr std::string_view WS_ON_CLOSE = "WS_ON_CLOSE";
    static constexpr std::string_view WS_ON_FAILED_TO_SEND_MESSAGE = "WS_ON_FAILED_TO_SEND_MESSAGE";
    static constexpr double WS_TIMEOUT_DURATION = 60.0;
    static constexpr double WS_RECONNECT_DELAY = 1.0;
    static constexpr double WS_RECONNECT_MAX_DELAY = 30.0;
    static constexpr double WS_STABLE_DURATION = 30.0;
    static constexpr int MAXIMUM_CONNECTION_ATTEMPTS = 5;

    // Hooks other areas wire; the defaults suit a desktop build without a session.
    struct Hooks {
        // The controller address, read at every attempt (default: HMConfig::wsControllerUrl).
        std::function<std::string()> controllerUrl;
        // The build's platform text handed to the socket (default "ANDROID").
        std::function<std::string()> platformText;
        // Whether the device reports some network as reachable (default: the engine's device
        // state).
        std::function<bool()> isNetworkReachable;
        // Removes the session's WSUser record when a close is handled (default: nothing).
        std::function<void()> removeSessionUser;
        // Posts a connection event (default: NotificationManager::post).
        std::function<void(std::string_view)> postEvent;
        // A number from 0 (inclusive) to 1 (exclusive) that stretches each retry wait (default:
        // a source of the connector's own, seeded apart in every process).
        std::function<double()> jitter;
    };

    explicit WSConnector(engine::Component& host, Hooks hooks = {});
    ~WSConnector() override;

    void initFresh() override;
    void init() override;
    void logStatus() override;
    bool isAlive() override;
    bool isConnected() override { return isConnected(true); }
    bool isConnected(bool verifyReachability);
    void Update() override;
    void onMessageReceived(const std::string& text) override;
    bool processMessageQueue() override;
    engine::Task connect() override;
    void close() override { close(false); }
    void close(bool verifyReachability);
    void shutdown() override;
    void resetReconnections() override;
    void stopConecting() override;
    bool isBackingOff() const override { return backoffStep_ > 1; }

    void tryConnectionAgain(bool freshAttempt);
    bool shouldRetryConnection() const { return connectionAttempts <= MAXIMUM_CONNECTION_ATTEMPTS; }
    void resetActivityTimer() { timeWithoutActivity = 0; }
    void onClose(int code, const std::string& reason);
    void handleConnectionClosed();
    static void webSocketLog(std::string_view text, WebSocketLogLevel level);

    int attempts() const { return connectionAttempts; }
    double inactivity() const { return timeWithoutActivity; }
    bool isShuttingDown() const { return shuttingDown; }
    bool receiving() const { return receiveMessagesTask.running(); }
    // The wait before the next attempt: the one under way in WAITING_FOR_RETRY, else the last.
    double retryDelay() const { return retryDelay_; }

    static constexpr int SocketCrossdomainPort = 843;
    // When set, no connection attempt starts (until resetReconnections()).
    static inline bool _disableConnections = false;

  protected:
    std::string logPrefix() const override { return "WSConnector"; }

  private:
    void onConnect();
    // A close this client asked for reconnects at once; one the peer caused waits its turn.
    void handleConnectionClosed(bool askedByClient);
    engine::Task receiveMessages(std::uint64_t generation);
    void post(std::string_view event);
    // The next wait of the series, counting it.
    double nextRetryDelay();
    // WAITING_FOR_RETRY for `delay` game seconds, then the next attempt; a later wait, a close
    // or a fresh start replaces it.
    void waitThenConnect(double delay, bool afterFailedOpening);

    engine::Component& host_;
    Hooks hooks_;
    int connectionAttempts = 0;
    bool closingConnection = false;
    bool shuttingDown = false;
    double timeWithoutActivity = 0;
    std::shared_ptr<WebSocketClient> ws;
    engine::TaskHandle receiveMessagesTask;
    std::vector<engine::TaskHandle> connectTasks_;
    engine::TaskHandle retryWait_;
    // Waits after a drop since the last connection that held; the next is 2^step seconds.
    int backoffStep_ = 0;
    double retryDelay_ = 0;
    // Game time the current connection has been open.
    double connectedFor_ = 0;
    // A receive loop runs while its generation is current; a handled close moves it on.
    std::uint64_t receiveGeneration_ = 0;
};

}  // namespace qm
