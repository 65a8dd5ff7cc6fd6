#pragma once
// One chat line or emote as the server pushes it: a battle's chat room, a system notice or the
// global channel.
#include <string>

#include "core/content/json_enum.h"
#include "core/content/record_mapping.h"

namespace qm {

QM_ENUM(ChatContext, SYSTEM = 0, CHATROOM = 1, GLOBAL = 2)

class ChatMessage {
  public:
    std::string userId;
    std::string playerId;
    std::string text;
    std::string title;
    std::string emote;
    ChatContext context = ChatContext::SYSTEM;

    template <class V>
    void fields(V& v) {
        v("userId", userId);
        v("playerId", playerId);
        v("text", text);
        v("title", title);
        v("emote", emote);
        v("context", context);
    }
};

}  // namespace qm
