/*
 * Carries one websocket through connecting, reading, closing and waiting to try again. Update acts
 * as the clock: it calls init() when the connector is idle and close() when the peer has been
 * silent too long, while connect() and receiveMessages() run as tasks between frames. Closes meet
 * in handleConnectionClosed, which clears the socket and plans the next attempt. Two counters stay
 * separate: connectionAttempts bounds a run of failed openings, backoffStep_ spaces the reconnects
 * after drops. Listeners run in the middle of these steps and may call back in, so code after a
 * post or a co_await checks ws, the state or the receive generation again.
 */
#include "net/ws_connector.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/secret_masker.h"
#include "engine/device_state.h"
#include "engine/random.h"
#include "engine/recorder.h"
#include "engine/time.h"
#include "net/frame_log.h"
#include "net/guarded.h"
#include "net/hm_config.h"

namespace qm {

WSConnector::WSConnector(engine::Component& host, Hooks hooks)
    : host_(host), hooks_(std::move(hooks)) {
    if (!hooks_.controllerUrl)
        hooks_.controllerUrl = [] { return HMConfig::wsControllerUrl; };
    if (!hooks_.platformText)
        hooks_.platformText = [] { return std::string("ANDROID"); };
    if (!hooks_.isNetworkReachable)
        hooks_.isNetworkReachable = [] {
            return engine::DeviceState::internetReachability() !=
                   engine::NetworkReachability::NotReachable;
        };
    if (!hooks_.postEvent)
        hooks_.postEvent = [](std::string_view e) { NotificationManager::post(e); };
    if (!hooks_.jitter) {
        // Not the engine's source: the computer player draws from that one, and a battle must
        // play the same whatever the connection did.
        auto source = std::make_shared<engine::RandomSource>(std::random_device{}());
        hooks_.jitter = [source] {
            return static_cast<double>(source->range(0, 1 << 20)) / (1 << 20);
        };
    }
}

// The tasks hold a pointer to this object, so they are stopped before its members go. The flag
// comes first because init() then refuses to start another attempt. No event is posted on this
// path.
WSConnector::~WSConnector() {
    shuttingDown = true;
    receiveMessagesTask.stop();
    retryWait_.stop();
    for (auto& t : connectTasks_)
        t.stop();
}

// The cap applies before the jitter. Step 2 gives 4 s nominal, step 5 gives 32 s cut to 30 s, and
// a jitter of 0.99 then stretches that to 30 * 1.495 = 44.85 s.
double WSConnector::nextRetryDelay() {
    const double nominal =
        std::min(WS_RECONNECT_MAX_DELAY, WS_RECONNECT_DELAY * std::ldexp(1.0, backoffStep_));
    double jitter = 0;
    guarded(
        logPrefix(), [&] { jitter = hooks_.jitter(); }, "The retry jitter failed");
    // Written as a negated range test so that NaN, which fails both comparisons, also becomes 0.
    if (!(jitter >= 0 && jitter < 1))
        jitter = 0;
    // The delay already reaches its cap at step 5; this limit only keeps the counter from growing
    // without end.
    backoffStep_ = std::min(backoffStep_ + 1, 30);
    retryDelay_ = nominal * (1.0 + jitter / 2);
    return retryDelay_;
}

void WSConnector::waitThenConnect(double delay, bool afterFailedOpening) {
    // Only one wait may be pending, or two of them could each start an attempt.
    retryWait_.stop();
    setState(ConnectorState::WAITING_FOR_RETRY);
    retryWait_ = host_.startTask([this, delay, afterFailedOpening]() -> engine::Task {
        co_await engine::seconds(delay);
        // A close or a fresh start while waiting has taken over.
        if (ws || _state != ConnectorState::WAITING_FOR_RETRY)
            co_return;
        retryWait_ = {};  // this wait ends here; a close from init() must not stop it mid-step
        // Idle, should init() start nothing: Update then retries once connections are allowed.
        setState(ConnectorState::NOT_CONNECTED);
        // After a failed opening the attempt limit has to be checked first. After a drop it does
        // not, since onConnect set the count to 0.
        if (afterFailedOpening)
            tryConnectionAgain(false);
        else
            init();
    });
}

// An exception from a listener is logged and goes no further, so the steps that follow a post in
// the caller still run.
void WSConnector::post(std::string_view event) {
    guarded(
        logPrefix(), [&] { hooks_.postEvent(event); }, "A listener of {0} failed",
        std::string(event));
}

void WSConnector::initFresh() {
    tryConnectionAgain(true);
}

// The count is raised in connect(), so it is 1 here after the first failure. Values up to 5 go on
// and 6 stops, which makes six openings in a series.
void WSConnector::tryConnectionAgain(bool freshAttempt) {
    if (freshAttempt) {
        connectionAttempts = 0;
        backoffStep_ = 0;
        retryWait_.stop();
    }
    Logger::info(logPrefix(), "Trying to connect again - {0} attempts.", connectionAttempts);
    if (shouldRetryConnection()) {
        init();
        return;
    }
    Logger::info(logPrefix(), "Stopping autoconnection.");
    // With the count at 6, Update's own check fails too. The connector then stays idle until
    // initFresh() or resetReconnections() sets the count back to 0.
    ws.reset();
    setState(ConnectorState::NOT_CONNECTED);
    post(WS_CONNECT_FAILED);
}

void WSConnector::init() {
    if (_disableConnections || shuttingDown)
        return;
    // Handles of finished attempts are dropped here, so the list does not grow with each
    // reconnect.
    std::erase_if(connectTasks_, [](const engine::TaskHandle& h) { return !h.running(); });
    auto handle = host_.startTask(connect());
    // startTask runs connect() up to its first wait, so an attempt that returned at one of its
    // early checks is already over and needs no handle.
    if (handle.running())
        connectTasks_.push_back(handle);
}

engine::Task WSConnector::connect() {
    if (ws) {
        Logger::info(logPrefix(),
                     "Skipping setting up new connection because a connection already exists. "
                     "Current state is {0}",
                     std::string(stateName(_state)));
        co_return;
    }
    const std::string url = hooks_.controllerUrl();
    Logger::info(logPrefix(), "started connecting to WebSocket at '{0}'", url);
    setState(ConnectorState::CONNECTING);
    post(WS_ON_INIT_CONNECTION);
    // The post above handed control to listeners; going on with a socket in place would replace
    // theirs.
    if (ws)
        co_return;  // a listener connected meanwhile
    auto client =
        std::make_shared<WebSocketClient>(url, &WSConnector::webSocketLog, hooks_.platformText());
    ws = client;
    // Update counts silence in CONNECTING as well, so idle time from before this attempt would
    // otherwise time it out at once.
    resetActivityTimer();
    connectionAttempts += 1;
    client->connect();
    // A named awaiter holding only a raw pointer: temporaries with owning captures inside a
    // co_await expression are destroyed twice by this compiler.
    WebSocketClient* raw = client.get();
    auto finished = engine::until([raw] { return raw->connectFinished(); });
    co_await finished;
    // Compares identity, not null: a close and a new attempt during the wait may have put another
    // socket in ws. The local client keeps this attempt's socket alive for the raw pointer until
    // here.
    if (ws != client)
        co_return;  // dropped while connecting
    const std::string error = client->getError();
    if (error.empty())
        Logger::debug(logPrefix(), "ws.Connect finished");
    else
        Logger::debug(logPrefix(), "ws.Connect finished. Error = '{0}'", error);
    // A socket that opened without an error but has died since counts as a failed opening.
    if (error.empty() && client->isAlive()) {
        Logger::info(logPrefix(), "Websocket connected to the controller");
        onConnect();
        co_return;
    }
    Logger::info(
        logPrefix(),
        "Websocket failed to connect. Will try connection again in {0} seconds. Error is '{1}'",
        WS_RECONNECT_DELAY, error);
    // Must be empty before the wait: both the wait's end and connect() give up when a socket is
    // present.
    ws.reset();
    // The six attempts of a failed opening keep their second apart: the attempt limit already
    // bounds them, and the series after a drop has waited before the first of them.
    waitThenConnect(WS_RECONNECT_DELAY, true);
}

void WSConnector::onConnect() {
    timeWithoutActivity = 0;
    connectedFor_ = 0;
    // Set before the receive loop starts, because the loop's first check ends it in other states
    // such as CONNECTING.
    setState(ConnectorState::CONNECTED);
    // Messages above GUEST stay queued on a new connection until setMessageLevel raises the level
    // again.
    setMessageLevel(WSMessageLevel::GUEST);
    // backoffStep_ is left alone here. Clearing it on connect would let a server that accepts and
    // then closes be retried every second.
    connectionAttempts = 0;
    receiveMessagesTask.stop();
    receiveMessagesTask = host_.startTask(receiveMessages(++receiveGeneration_));
    post(WS_ON_CONNECT);
}

engine::Task WSConnector::receiveMessages(std::uint64_t generation) {
    Logger::info(logPrefix(), "Starting to receive messages");
    while (generation == receiveGeneration_) {
        // In ERROR the loop keeps running without reading, and leaves through the check below once
        // the socket is no longer connected.
        if (_state != ConnectorState::CONNECTED && _state != ConnectorState::ERROR) {
            Logger::info(logPrefix(), "Stopped receiving messages");
            co_return;
        }
        if (!ws || !ws->isConnected()) {
            Logger::info(logPrefix(),
                         "Stopped receiving messages because the connection was lost.");
            // 1006 is the websocket standard's code for a connection that ended without a close
            // frame.
            const int code = ws ? ws->closeCode() : 1006;
            const std::string reason = ws ? ws->closeReason() : std::string();
            receiveMessagesTask = {};  // this loop ends here; the close must not stop it mid-step
            onClose(code, reason);
            co_return;
        }
        if (_state == ConnectorState::CONNECTED) {
            if (const std::string error = ws->getError(); !error.empty()) {
                Logger::warn(logPrefix(), "Stopped receiving messages because there was an error.");
                receiveMessagesTask = {};
                onErrorReceived(error);
                co_return;
            }
            if (auto frame = ws->receive()) {
                // The handlers may close the connection; the generation tells this loop.
                const engine::TaskHandle self = receiveMessagesTask;
                // While the handler runs the member is empty, so a close from inside it finds no
                // running task to stop and this coroutine is not destroyed under its own feet.
                // receiving() is false during that time.
                receiveMessagesTask = {};
                onMessageReceived(*frame);
                if (generation != receiveGeneration_)
                    co_return;
                // Reached only with the generation unchanged; after a close this would overwrite
                // the state of a newer loop.
                receiveMessagesTask = self;
            }
        }
        co_await engine::nextFrame();
    }
}

void WSConnector::onMessageReceived(const std::string& text) {
    FrameLog::logIncoming(logPrefix(), text);
    timeWithoutActivity = 0;
    NodeConnector::onMessageReceived(text);
}

void WSConnector::onClose(int code, const std::string& reason) {
    Logger::info(logPrefix(), "Connection Closed. Code: {0}, Reason: '{1}'", code, reason);
    handleConnectionClosed();
}

// Passed by value, since the overload clears closingConnection before it branches on the answer.
void WSConnector::handleConnectionClosed() {
    handleConnectionClosed(closingConnection);
}

void WSConnector::handleConnectionClosed(bool askedByClient) {
    Logger::debug(logPrefix(), "handleConnectionClosed");
    // Moved on before anything else, so a loop that is inside a handler sees on return that it is
    // out of date.
    ++receiveGeneration_;
    if (receiveMessagesTask.running()) {
        Logger::debug(logPrefix(), "stopping the receive task");
        receiveMessagesTask.stop();
    }
    receiveMessagesTask = {};
    closingConnection = false;
    ws.reset();
    if (hooks_.removeSessionUser)
        guarded(logPrefix(), hooks_.removeSessionUser, "Removing the session user failed");
    // Taken before the timer is cleared; it decides below whether the series of waits starts over.
    const bool held = connectedFor_ >= WS_STABLE_DURATION;
    connectedFor_ = 0;
    setState(ConnectorState::NOT_CONNECTED);
    // Requests already sent are forgotten without calling their callbacks. queuedMessages is not
    // touched, so unsent ones survive the reconnect.
    waitingForResponse.clear();
    if (shuttingDown)
        return;
    if (held)
        backoffStep_ = 0;
    if (_disableConnections) {
        post(WS_ON_CLOSE);
        return;
    }
    if (askedByClient) {
        // A close of our own (a session reset, a sign-out, silence) is no failure of the peer:
        // the new connection starts at once and the series of waits is left as it was.
        retryWait_.stop();
        // Listeners see NOT_CONNECTED here. If one of them connects, the init() below finds its
        // socket and does nothing.
        post(WS_ON_CLOSE);
        init();
        return;
    }
    const double delay = nextRetryDelay();
    Logger::info(logPrefix(), "Will try connection again in {0} seconds.", delay);
    // Waiting, not idle: Update must not start an attempt meanwhile.
    waitThenConnect(delay, false);
    post(WS_ON_CLOSE);
}

bool WSConnector::isConnected(bool verifyReachability) {
    if (_state != ConnectorState::CONNECTED)
        return false;
    if (!verifyReachability)
        return true;
    // Fails only when the network is unreachable and the socket is dead as well.
    return hooks_.isNetworkReachable() || (ws && ws->isAlive());
}

bool WSConnector::isAlive() {
    return ws && ws->isAlive();
}

void WSConnector::close(bool verifyReachability) {
    Logger::info(logPrefix(), "Closing websocket connection");
    // The error state is the reader's: the peer sent what the socket refused.
    const bool asked = _state != ConnectorState::ERROR;
    // With no open connection, or on a second call while closing, the close is handled on the
    // spot. Otherwise the socket is asked to close and the receive loop reports the end through
    // onClose.
    if (closingConnection || !ws || !isConnected(verifyReachability)) {
        handleConnectionClosed(asked);
        return;
    }
    closingConnection = true;
    ws->close();
}

void WSConnector::shutdown() {
    if (shuttingDown)
        return;
    Logger::info(logPrefix(), "Shutting down...");
    // Set before close(), so the handler returns before posting or reconnecting.
    shuttingDown = true;
    close(false);
}

void WSConnector::stopConecting() {
    _disableConnections = true;
    // One above the limit, so Update's check fails as well as the one in init().
    connectionAttempts = MAXIMUM_CONNECTION_ATTEMPTS + 1;
    close();
}

// Starts nothing itself: the next Update finds NOT_CONNECTED with a count of 0 and calls init().
void WSConnector::resetReconnections() {
    _disableConnections = false;
    connectionAttempts = 0;
    backoffStep_ = 0;
}

void WSConnector::logStatus() {
    if (Logger::isDebugEnabled()) {
        Logger::debug(logPrefix(), "is {0}", coloredState());
        if (_state == ConnectorState::CONNECTING)
            Logger::debug(logPrefix(), "current connection attempt: {0}", connectionAttempts);
    }
    NodeConnector::logStatus();
}

void WSConnector::Update() {
    NodeConnector::Update();
    timeWithoutActivity += engine::Time::deltaTime();
    if (_state == ConnectorState::CONNECTED)
        connectedFor_ += engine::Time::deltaTime();
    if (_state == ConnectorState::NOT_CONNECTED && shouldRetryConnection()) {
        init();
    } else if ((_state == ConnectorState::VERIFYING_HOST || _state == ConnectorState::CONNECTING ||
                _state == ConnectorState::CONNECTED) &&
               timeWithoutActivity > WS_TIMEOUT_DURATION) {
        Logger::info(logPrefix(), "Connection timeout! Inactive for {0}", timeWithoutActivity);
        // The timer keeps running, so if the peer does not answer, the next frame's call finds
        // closingConnection set and handles the close without it.
        close(true);
    }
}

bool WSConnector::processMessageQueue() {
    if (!isConnected()) {
        // A retry wait is an attempt under way too: forcing a close would only start it over.
        if (isConnecting() || _state == ConnectorState::WAITING_FOR_RETRY) {
            Logger::info(
                logPrefix(),
                "<color=red>Could not send message.</color> waiting on WebSocket to connect.");
            post(WS_ON_FAILED_TO_SEND_MESSAGE);
        } else {
            Logger::info(logPrefix(),
                         "<color=red>Could not send message.</color> WebSocket is not connected. "
                         "Initializing connection.");
            post(WS_ON_FAILED_TO_SEND_MESSAGE);
            // From idle this goes straight to the close handler, which starts a connection at once
            // unless connections are disabled.
            close();
        }
        return false;
    }
    // A copy, because queuedMessages may change while listeners run during the loop.
    std::vector<WSMessagePtr> sendable;
    for (const auto& m : queuedMessages)
        if (m->level <= enabledLevel)
            sendable.push_back(m);
    for (const auto& msg : sendable) {
        if (!ws)
            break;  // closed by a listener meanwhile; the rest stays queued
        FrameLog::logOutgoing(logPrefix(), *msg);
        beforeSendMessage(msg);
        if (msg->sendAsBytes)
            ws->sendBinary(std::vector<std::uint8_t>(msg->message.begin(), msg->message.end()));
        else
            ws->send(msg->message);
        engine::Recorder::current().record("frame sent", maskSecrets(msg->message));
        if (const std::string error = ws->getError(); !error.empty())
            Logger::error(logPrefix(), "Send error {0}", error);
    }
    return true;
}

void WSConnector::webSocketLog(std::string_view text, WebSocketLogLevel level) {
    const std::string line(text);
    switch (level) {
        case WebSocketLogLevel::Info:
            Logger::info("WebSocket", line);
            break;
        case WebSocketLogLevel::Warn:
            Logger::warn("WebSocket", line);
            break;
        case WebSocketLogLevel::Error:
            Logger::warn("WebSocket ERROR", line, LogColor::RED);
            break;
        case WebSocketLogLevel::Fatal:
            Logger::warn("WebSocket FATAL", line, LogColor::RED);
            break;
        case WebSocketLogLevel::Trace:
        case WebSocketLogLevel::Debug:
            // Pong lines are left out of the debug log.
            if (line.find("Pong") == std::string::npos)
                Logger::debug("WebSocket", line);
            break;
    }
}

}  // namespace qm
