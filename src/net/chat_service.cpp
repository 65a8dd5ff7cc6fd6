/*
 * Outgoing chat lines and emotes share one frame name and one send helper, while incoming pushes
 * reach a single handler that routes them by context and then by title. init has to run first,
 * because it ties that handler to the connector. The class keeps no state: the request controller
 * and the login manager are looked up at the moment of use, and a missing one is logged.
 */
#include "net/chat_service.h"

#include <memory>

#include "core/content/record_json.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/text_utils.h"
#include "net/json_builder.h"
#include "net/login_manager.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "ChatService";

// Without a controller the frame is dropped after the log entry; nothing holds it back for a later
// connection.
void sendUnanswered(JsonBuilder& frame) {
    if (WSController* controller = WSController::Instance())
        controller->sendMessage(frame, WSMessageLevel::USER, false);
    else
        Logger::error(kPrefix, "No request controller: sendChat is not sent");
}
}  // namespace

void ChatService::init(NodeConnector& connector) {
    connector.setCallbackForMessage(
        std::string(CHAT_PUSH),
        std::make_shared<MessageHandler>(
            [](const nlohmann::json& json, const std::string& message) {
                onChatReceived(json, message);
            },
            true));
}

void ChatService::sendChat(const std::string& text, ChatContext context) {
    JsonBuilder frame("sendChat");
    // Encoding leaves plain ASCII in the field: "gg" travels as "Z2c=".
    frame.addStringField("text", TextUtils::Base64Encode(text));
    frame.addStringField("context", enumName(context));
    sendUnanswered(frame);
}

void ChatService::sendEmote(const std::string& emoteKey) {
    JsonBuilder frame("sendChat");
    // The key goes out unencoded, and the "emote" field in place of "text" is what sets this frame
    // apart from a chat line.
    frame.addStringField("emote", emoteKey);
    frame.addStringField("context", enumName(ChatContext::CHATROOM));
    sendUnanswered(frame);
}

void ChatService::onChatReceived(const nlohmann::json&, const std::string& message) {
    std::shared_ptr<ChatMessage> chat;
    // Parsing throws on an unknown context or a field of the wrong type; catching it here keeps
    // the exception from reaching the connector's dispatch.
    try {
        chat = std::make_shared<ChatMessage>(fromJsonText<ChatMessage>(message));
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "A chat push that does not read is ignored: {0}",
                      std::string(e.what()));
        return;
    }
    switch (chat->context) {
        case ChatContext::CHATROOM:
            NotificationManager::post(CHATROOM_CHAT_RECEIVED_NOTIFICATION, chat);
            return;
        case ChatContext::SYSTEM:
            // The match is exact, so a notice with no title or another spelling falls through to
            // the log line below. On a match the chat text is handed on as the sign-out reason.
            if (chat->title == SIGNING_OUT_TITLE) {
                if (LoginManager* login = LoginManager::Instance())
                    login->onSignedOutByController(chat->text);
                else
                    Logger::error(kPrefix, "No login manager to sign the user out");
                return;
            }
            Logger::info(kPrefix, "System chat titled '{0}' ignored", chat->title);
            return;
        case ChatContext::GLOBAL:
            // The one case that leaves the switch and reaches the shared log line; the others
            // return by themselves.
            break;
    }
    Logger::info(kPrefix, "Chat of context {0} ignored", std::string(enumName(chat->context)));
}

}  // namespace qm
