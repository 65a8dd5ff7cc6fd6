/*
 * Queues requests, tracks those that await a reply, and routes each incoming frame to its handler.
 * A request enters queuedMessages in send, moves to waitingForResponse in beforeSendMessage if it
 * expects a reply, and leaves that list when a reply with its id arrives or Update finds it no
 * longer waiting. Replies are matched by name through messageHandlers and by id through the
 * waiting list, the id taking precedence. Callbacks may send or close while a list is being worked
 * on, so the loops and the order of steps allow for that.
 */
#include "net/node_connector.h"

#include <algorithm>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/services/logger.h"
#include "core/services/secret_masker.h"
#include "core/services/utf8.h"
#include "engine/time.h"
#include "net/frame_log.h"
#include "net/guarded.h"
#include "platform/json_reader.h"

namespace qm {

std::string_view stateName(ConnectorState state) {
    switch (state) {
        case ConnectorState::NOT_CONNECTED:
            return "NOT_CONNECTED";
        case ConnectorState::VERIFYING_HOST:
            return "VERIFYING_HOST";
        case ConnectorState::CONNECTING:
            return "CONNECTING";
        case ConnectorState::CONNECTED:
            return "CONNECTED";
        case ConnectorState::WAITING_FOR_RETRY:
            return "WAITING_FOR_RETRY";
        case ConnectorState::ERROR:
            return "ERROR";
    }
    return "UNKNOWN";
}

// Both the sending time and the time-out check use this clock, so the two can be compared.
double NodeConnector::now() const {
    return engine::Time::time();
}

void NodeConnector::logStatus() {
    if (!queuedMessages.empty())
        Logger::debug(logPrefix(), "{0} messages in queue.", queuedMessages.size());
}

std::string NodeConnector::coloredState(ConnectorState state) {
    const char* color = "white";
    switch (state) {
        case ConnectorState::NOT_CONNECTED:
        case ConnectorState::ERROR:
            color = "red";
            break;
        case ConnectorState::VERIFYING_HOST:
        case ConnectorState::CONNECTING:
            color = "orange";
            break;
        case ConnectorState::CONNECTED:
            color = "green";
            break;
        case ConnectorState::WAITING_FOR_RETRY:
            color = "white";
            break;
    }
    return formatText("<color={0}>{1}</color>", color, std::string(stateName(state)));
}

void NodeConnector::setState(ConnectorState newState) {
    // Saved before the overwrite, because the log line names both states.
    const ConnectorState old = _state;
    _state = newState;
    Logger::info(logPrefix(), "Changed state from {0} to {1}", coloredState(old),
                 coloredState(newState));
}

MessageHandlerPtr NodeConnector::handlerFor(const std::string& name) const {
    const auto it = messageHandlers.find(name);
    return it == messageHandlers.end() ? nullptr : it->second;
}

bool NodeConnector::send(const WSMessagePtr& msg) {
    if (!msg || !msg->isValid()) {
        Logger::error(logPrefix(), "Refusing to send a malformed request: {0}",
                      msg ? msg->toString() : std::string("null"));
        return false;
    }
    // Queued whatever its level: a message above the enabled level only causes a warning and stays
    // for a later pass over the queue.
    queuedMessages.push_back(msg);
    if (enabledLevel < msg->level)
        Logger::warn(logPrefix(),
                     "Could not send message because permission level is not enough. Message is "
                     "stored for later. "
                     "Message level: {0}, Enabled level: {1}",
                     std::string(levelName(msg->level)), std::string(levelName(enabledLevel)));
    return processMessageQueue();
}

WSMessagePtr NodeConnector::send(JsonBuilder& builder, WSMessageLevel level,
                                 bool usesGlobalHandler) {
    auto msg = std::make_shared<WSMessage>(builder, level, usesGlobalHandler);
    // An invalid message still goes through send, which logs and refuses it, and the caller gets
    // null. A returned message is accepted, but may still be sitting in the queue.
    if (!msg->isValid())
        return send(msg), nullptr;
    send(msg);
    return msg;
}

WSMessagePtr NodeConnector::send(JsonBuilder& builder, ServiceSuccessCallback callback,
                                 ServiceErrorCallback errorCallback, WSMessageLevel level) {
    // Refused before a handler exists, so the callbacks of a broken request are never registered.
    if (!builder.isValid())
        return send(std::make_shared<WSMessage>(builder, level, false)), nullptr;
    MessageHandlerPtr handler;
    std::string replyName;
    // The error callback takes effect only together with a success callback; without one no
    // handler is made and the reply name stays empty.
    if (callback) {
        if (auto name = builder.getMessage()) {
            handler = std::make_shared<MessageHandler>(*name, std::move(callback),
                                                       std::move(errorCallback));
            // A request "SaveDeck" is answered by "SaveDeckResult".
            replyName = *name + "Result";
        }
    }
    auto msg = std::make_shared<WSMessage>(builder, level, handler);
    // Checked again before the handler is registered, so a refused request does not displace the
    // table entry of an earlier one.
    if (!msg->isValid())
        return send(msg), nullptr;
    if (handler) {
        setCallbackForMessage(replyName, handler);
        // callHandler compares this name with the reply's, so it must be set before the message
        // can go out.
        msg->replyName = replyName;
    }
    send(msg);
    return msg;
}

WSMessagePtr NodeConnector::sendToBackend(JsonBuilder& content, ServiceSuccessCallback callback,
                                          ServiceErrorCallback errorCallback) {
    JsonBuilder outer("backendMessage");
    // The body moves to the outer message before the content is built, so it travels once, beside
    // the wrapper, and not inside the "content" field. The clear is needed because a moved-from
    // string has no specified value.
    if (!content.body.empty()) {
        outer.body = std::move(content.body);
        content.body.clear();
    }
    outer.addField("content", content.build());
    if (!content.isValid())
        return send(std::make_shared<WSMessage>(content, WSMessageLevel::USER, false)), nullptr;
    MessageHandlerPtr handler;
    std::string replyName;
    if (callback) {
        if (auto name = content.getMessage()) {
            handler = std::make_shared<MessageHandler>(*name, std::move(callback),
                                                       std::move(errorCallback));
            // The key has the same form as in setCallbackForBackendMessage, prefix, name and
            // "Result", so a request and a standing handler for one name share a table entry and
            // the later one replaces the earlier.
            replyName = std::string(BACKEND_MESSAGE_PREFIX_PATH) + *name + "Result";
            setCallbackForMessage(replyName, handler);
        }
    }
    auto msg = std::make_shared<WSMessage>(outer, WSMessageLevel::USER, handler);
    msg->replyName = replyName;
    send(msg);
    return msg;
}

void NodeConnector::debugSendDirect(const std::string& text) {
    send(WSMessage::createCommandLineDebugMessage(text));
}

void NodeConnector::setCallbackForMessage(const std::string& name, MessageHandlerPtr handler) {
    // Ignoring a null handler keeps an existing entry in place; passing null does not unregister
    // it.
    if (!handler || name.empty())
        return;
    messageHandlers.insert_or_assign(name, std::move(handler));
}

void NodeConnector::setCallbackForBackendMessage(const std::string& name,
                                                 MessageHandlerPtr handler) {
    setCallbackForMessage(std::string(BACKEND_MESSAGE_PREFIX_PATH) + name + "Result",
                          std::move(handler));
}

void NodeConnector::setCallbackForBackendMessage(MessageHandlerPtr handler) {
    if (!handler || !handler->wsMessage)
        return;
    // Copied first, because the handler that owns the name is moved away in the next call.
    const std::string name = *handler->wsMessage;
    setCallbackForBackendMessage(name, std::move(handler));
}

void NodeConnector::setMessageLevel(WSMessageLevel level) {
    enabledLevel = level;
    // Only the USER level flushes the queue at once; after a change to another level, queued
    // messages wait until the queue is next processed.
    if (level == WSMessageLevel::USER)
        processMessageQueue();
}

void NodeConnector::beforeSendMessage(const WSMessagePtr& msg) {
    std::erase(queuedMessages, msg);
    // Messages that expect no reply are not tracked, so they can neither time out nor be matched
    // by id.
    if (msg->expectsReply()) {
        msg->onSend(now());
        waitingForResponse.push_back(msg);
    }
}

void NodeConnector::Update() {
    const double t = now();
    // Indexes, not iterators: a time-out's callback may send (growing the list) or close
    // (emptying it).
    for (std::size_t i = 0; i < waitingForResponse.size(); ++i) {
        // A copy of the pointer, not a reference: the callback may reallocate or empty the list,
        // and the message must outlive the call.
        const WSMessagePtr msg = waitingForResponse[i];
        guarded(
            logPrefix(), [&] { msg->Update(t); }, "Time-out handling of {0} failed",
            msg->toString());
    }
    // Removed only after the loop, so that no index shifts while messages are still being visited.
    std::erase_if(waitingForResponse, [](const WSMessagePtr& m) {
        return m->state != WSMessage::State::WAITING_FOR_RESPONSE;
    });
}

int NodeConnector::getMessageId(const nlohmann::json& json) {
    const auto id = jsonInt(json, "id", -1);
    // An id outside int counts as none. Cast blindly, 4294967303 would become 7 and settle an
    // unrelated request.
    if (id > std::numeric_limits<int>::max() || id < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(id);
}

WSMessagePtr NodeConnector::getWaitingWSMessage(int id) const {
    // Zero and negative ids mean that the frame names no request, which includes the -1 from
    // getMessageId.
    if (id <= 0)
        return nullptr;
    for (const auto& m : waitingForResponse)
        if (m->id == id)
            return m;
    return nullptr;
}

bool NodeConnector::callHandler(const std::string& messageName, const std::string& message,
                                const nlohmann::json& vJSONMsg) {
    if (messageName.empty())
        return false;
    // With two "SaveDeck" requests under ids 4 and 5, the table holds the handler of 5. A
    // "SaveDeckResult" with id 4 starts from that entry and is then switched to the handler of 4.
    MessageHandlerPtr handler = handlerFor(messageName);
    const WSMessagePtr waiting = getWaitingWSMessage(vJSONMsg);
    // The request this reply names by id keeps its own callbacks, even when a newer request of
    // the same name replaced the table's entry.
    if (waiting && waiting->handler && waiting->replyName == messageName)
        handler = waiting->handler;
    if (!handler)
        return false;
    const auto result = vJSONMsg.is_object() ? vJSONMsg.find("result") : vJSONMsg.end();
    const bool ok =
        vJSONMsg.is_object() && result != vJSONMsg.end() && result->is_string() && *result == "OK";
    if (!ok) {
        // The result is false even when the handler has errors disabled and passes the frame to
        // its success callback.
        handler->onError(vJSONMsg, message, waiting);
        return false;
    }
    handler->onSuccess(vJSONMsg, message);
    return true;
}

void NodeConnector::afterMessageProcessed(const nlohmann::json& json, bool success) {
    const int id = getMessageId(json);
    // Pushed messages carry no usable id and have nothing to settle.
    if (id <= 0)
        return;
    const WSMessagePtr waiting = getWaitingWSMessage(id);
    // Possible for a late reply, whose request has already timed out and been dropped by Update.
    if (!waiting) {
        Logger::warn(logPrefix(), "Message with id {0} not found", id);
        return;
    }
    if (success)
        waiting->onSuccess();
    else
        waiting->onError();
    // Erases by value, so it does nothing if a callback has already emptied the list; the local
    // pointer keeps the message alive until here.
    std::erase(waitingForResponse, waiting);
}

void NodeConnector::onMessageReceived(const std::string& text) {
    std::string jsonPart = text;
    std::string body;
    // The first separator splits the frame, so the body itself may contain more of them. Text that
    // starts with the separator is not split and is read as JSON whole.
    if (const auto at = text.find(BODY_SEPARATOR); at != std::string::npos && at > 0) {
        jsonPart = text.substr(0, at);
        body = text.substr(at + BODY_SEPARATOR.size());
    }
    const nlohmann::json parsed = platform::readJsonOrDiscarded(jsonPart);
    if (parsed.is_discarded()) {
        // Masked before it is shortened, since a secret cut in half might no longer be recognised.
        std::string shown = maskSecrets(jsonPart);
        if (const auto head = utf8::head(shown, 200); head.size() < shown.size())
            shown = std::string(head) + "...";
        Logger::error(logPrefix(), "Dropping a frame that is not JSON: '{0}'", shown);
        return;
    }
    const std::string name = jsonText(parsed, "message").value_or("");
    // The body is handled before the named handler runs, so that handler can already use what the
    // body produced.
    if (!body.empty() && messageBodyHandler) {
        guarded(
            logPrefix(), [&] { messageBodyHandler(jsonText(parsed, "body"), body); },
            "Body of '{0}' failed", name);
    }
    // Stays false if the handler throws, because the assignment below is then never reached.
    bool success = false;
    // The waiting request is cleared whatever the handler did; a fault counts as a failure.
    guarded(
        logPrefix(), [&] { success = callHandler(name, jsonPart, parsed); },
        "Handler of '{0}' failed", name);
    afterMessageProcessed(parsed, success);
}

void NodeConnector::onErrorReceived(const std::string& error) {
    Logger::info(logPrefix(), "onErrorReceived: {0}", LogColor::RED, error);
    // Set before close, so the log shows the move to ERROR ahead of whatever closing changes.
    setState(ConnectorState::ERROR);
    close();
}

}  // namespace qm
