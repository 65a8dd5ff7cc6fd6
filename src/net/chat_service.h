#pragma once
// Battle chat and emotes: "sendChat" goes out as a direct frame without id or reply handler, its
// text in Base64 of the UTF-8 bytes. The push "chat" posts a chat room line on the bus; a system
// notice titled "Signing You Out" signs the user out through the login manager. Other titles and
// contexts, and pushes that do not read, are logged and dropped. Main thread only.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/content/chat_message.h"
#include "net/message_handler.h"

namespace qm {

class NodeConnector;

class ChatService : public WebsocketServiceBase {
  public:
    static constexpr std::string_view SYSTEM_CHAT_RECEIVED_NOTIFICATION =
        "SYSTEM_CHAT_RECEIVED_NOTIFICATION";
    // Its argument is the std::shared_ptr<ChatMessage>.
    static constexpr std::string_view CHATROOM_CHAT_RECEIVED_NOTIFICATION =
        "CHATROOM_CHAT_RECEIVED_NOTIFICATION";
    static constexpr std::string_view CHAT_PUSH = "chat";
    static constexpr std::string_view SIGNING_OUT_TITLE = "Signing You Out";

    static void init(NodeConnector& connector);
    static void sendChat(const std::string& text, ChatContext context);
    static void sendEmote(const std::string& emoteKey);
    static void onChatReceived(const nlohmann::json& json, const std::string& message);
};

}  // namespace qm
