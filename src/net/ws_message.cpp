/*
 * Holds the text of one request together with its level, its id and the state of its response. The
 * building constructors add the id where one is wanted, then take the validity and the text from
 * the builder. After onSend, Update watches the clock and turns an overdue wait into a timeout for
 * the handler.
 */
#include "net/ws_message.h"

#include "core/services/logger.h"
#include "net/json_builder.h"
#include "net/message_handler.h"

namespace qm {

std::string_view levelName(WSMessageLevel level) {
    switch (level) {
        case WSMessageLevel::GUEST:
            return "GUEST";
        case WSMessageLevel::USER:
            return "USER";
    }
    // Reached only by a value outside the enumeration.
    return "UNKNOWN";
}

WSMessage::WSMessage(std::string text) : message(std::move(text)) {}

std::shared_ptr<WSMessage> WSMessage::createCommandLineDebugMessage(std::string text) {
    return std::make_shared<WSMessage>(std::move(text));
}

WSMessage::WSMessage(JsonBuilder& builder, WSMessageLevel lvl) : level(lvl) {
    // Must come before the two lines below, or the id would be missing from the text.
    AddId(builder);
    valid = builder.isValid();
    message = builder.build();
}

WSMessage::WSMessage(JsonBuilder& builder, WSMessageLevel lvl, bool global)
    : level(lvl), usesGlobalHandler(global) {
    valid = builder.isValid();
    message = builder.build();
}

WSMessage::WSMessage(JsonBuilder& builder, WSMessageLevel lvl, std::shared_ptr<MessageHandler> h)
    : level(lvl) {
    // Without a handler the message gets no id.
    if (h) {
        handler = std::move(h);
        AddId(builder);
    }
    valid = builder.isValid();
    message = builder.build();
}

void WSMessage::init(std::string text, WSMessageLevel lvl) {
    message = std::move(text);
    level = lvl;
}

void WSMessage::AddId(JsonBuilder& builder) {
    if (id >= 0)
        return;
    if (builder.hasField("id")) {
        // Rejected by the builder below; no id is spent on it.
        builder.insertField("id", idAutoincrement, 1);
        return;
    }
    id = idAutoincrement++;
    builder.insertField("id", id, 1);
}

void WSMessage::Update(double now) {
    // Sent at 5 with a timeout of 10, a message expires at 15 exactly.
    if (state == State::WAITING_FOR_RESPONSE && now - startTime >= timeout)
        onTimeout();
}

void WSMessage::onSend(double now) {
    Logger::debug("WSMessage", "onSend");
    startTime = now;
    state = State::WAITING_FOR_RESPONSE;
}

void WSMessage::onSuccess() {
    Logger::debug("WSMessage", "onSuccess");
    state = State::SUCCESS;
}

void WSMessage::onError() {
    Logger::debug("WSMessage", "onError");
    state = State::ERROR;
}

void WSMessage::onTimeout() {
    Logger::debug("WSMessage", "onTimeout");
    // Set before the handler runs, so later updates do not report the timeout again.
    state = State::TIMEOUT;
    // The pointer is null when no shared pointer owns the message, so the reference is passed too.
    if (handler)
        handler->onTimeout(weak_from_this().lock(), *this);
}

std::string WSMessage::toString() const {
    return std::string(levelName(level)) + ": " + message;
}

}  // namespace qm
