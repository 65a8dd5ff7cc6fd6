#pragma once
// The transport-independent half of the server connection: the queue of requests waiting to be
// written (filtered by the permission level the login enabled), the list of written requests
// waiting for a reply, the table of reply and push handlers by name, and the frame reader.
//
// Replies are matched to their waiting request by "id" first, so two requests of one name in
// flight each get their own reply's callbacks; the table by name serves pushes and replies
// without a known id. A handler's exception is caught here and logged; the next frame is read
// as usual. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/task.h"
#include "net/json_builder.h"
#include "net/message_handler.h"
#include "net/ws_message.h"

namespace qm {

enum class ConnectorState {
    NOT_CONNECTED = 0,
    VERIFYING_HOST = 1,
    CONNECTING = 2,
    CONNECTED = 3,
    WAITING_FOR_RETRY = 4,
    ERROR = 5
};
std::string_view stateName(ConnectorState state);

class NodeConnector {
  public:
    static constexpr std::string_view BODY_SEPARATOR = JsonBuilder::BODY_SEPARATOR;
    static constexpr std::string_view BACKEND_MESSAGE_PREFIX_PATH = "backend/";

    // (the frame's "body" value, absent when it has none; the body text).
    using BodyHandler =
        std::function<void(const std::optional<std::string>& bodyType, const std::string& body)>;

    NodeConnector() = default;
    virtual ~NodeConnector() = default;
    NodeConnector(const NodeConnector&) = delete;
    NodeConnector& operator=(const NodeConnector&) = delete;

    virtual void initFresh() {}
    virtual void init() {}
    virtual void logStatus();
    virtual bool isAlive() { return isConnected(); }
    virtual bool isConnected() { return _state == ConnectorState::CONNECTED; }
    // Reply time-outs.
    virtual void Update();
    // The frame reader.
    virtual void onMessageReceived(const std::string& text);
    virtual bool processMessageQueue() { return false; }
    virtual engine::Task connect() { return {}; }
    virtual void close() {}
    virtual void shutdown() {}
    virtual void resetReconnections() {}
    virtual void stopConecting() {}
    // The connection has failed again since the last one that held: reconnects are backing off.
    virtual bool isBackingOff() const { return false; }

    // Sending. A request whose builder had a key twice is refused (logged, nothing queued, null).
    bool send(const WSMessagePtr& msg);
    WSMessagePtr send(JsonBuilder& builder, WSMessageLevel level, bool usesGlobalHandler);
    WSMessagePtr send(JsonBuilder& builder, ServiceSuccessCallback callback,
                      ServiceErrorCallback errorCallback, WSMessageLevel level);
    // The backend envelope; always USER.
    WSMessagePtr sendToBackend(JsonBuilder& content, ServiceSuccessCallback callback,
                               ServiceErrorCallback errorCallback);
    void debugSendDirect(const std::string& text);

    void setCallbackForMessage(const std::string& name, MessageHandlerPtr handler);
    void setCallbackForBackendMessage(const std::string& name, MessageHandlerPtr handler);
    void setCallbackForBackendMessage(MessageHandlerPtr handler);

    void setMessageLevel(WSMessageLevel level);
    WSMessageLevel messageLevel() const { return enabledLevel; }
    bool hasQueuedMessages() const { return !queuedMessages.empty(); }
    void clearMessageQueue() { queuedMessages.clear(); }
    void beforeSendMessage(const WSMessagePtr& msg);

    // Receiving.
    void setBodyHandler(BodyHandler handler) { messageBodyHandler = std::move(handler); }
    bool callHandler(const std::string& messageName, const std::string& message,
                     const nlohmann::json& vJSONMsg);
    void afterMessageProcessed(const nlohmann::json& json, bool success);
    static int getMessageId(const nlohmann::json& json);
    WSMessagePtr getWaitingWSMessage(int id) const;
    WSMessagePtr getWaitingWSMessage(const nlohmann::json& json) const {
        return getWaitingWSMessage(getMessageId(json));
    }
    void onErrorReceived(const std::string& error);

    ConnectorState state() const { return _state; }
    bool isConnecting() const {
        return _state == ConnectorState::VERIFYING_HOST || _state == ConnectorState::CONNECTING;
    }
    void setState(ConnectorState newState);
    static std::string coloredState(ConnectorState state);
    std::string coloredState() const { return coloredState(_state); }
    void onDestroy() { close(); }

    const std::vector<WSMessagePtr>& queued() const { return queuedMessages; }
    const std::vector<WSMessagePtr>& waiting() const { return waitingForResponse; }
    MessageHandlerPtr handlerFor(const std::string& name) const;

  protected:
    // The engine's frame time, the clock of send times and reply time-outs.
    virtual double now() const;
    // Name of this connector in its log lines.
    virtual std::string logPrefix() const { return "NodeConnector"; }

    ConnectorState _state = ConnectorState::NOT_CONNECTED;
    std::map<std::string, MessageHandlerPtr, std::less<>> messageHandlers;
    std::vector<WSMessagePtr> queuedMessages;
    std::vector<WSMessagePtr> waitingForResponse;
    std::vector<WSMessagePtr> failedMessages;
    WSMessageLevel enabledLevel = WSMessageLevel::GUEST;
    BodyHandler messageBodyHandler;
};

}  // namespace qm
