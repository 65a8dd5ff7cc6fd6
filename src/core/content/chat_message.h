#pragma once
// One chat line or emote as the server pushes it: a battle's chat room, a system notice or the
// global channel.
#include <cstdint>
#include <optional>
#include <string>

#include "core/content/json_enum.h"
#include "core/content/record_mapping.h"

namespace qm {

QM_ENUM(ChatContext, SYSTEM = 0, CHATROOM = 1, GLOBAL = 2)

class ChatMessage {
  public:
    std::string userId;
    std::string playerId;
    std::string text;  // Base64 of the UTF-8 text
    std::string title;
    std::string emote;
    ChatContext context = ChatContext::SYSTEM;

    // The local player's emote as a local battle shows it at once.
    static ChatMessage localPlayerEmote(std::int64_t userId, const std::string& emote);
    // The text decoded once; text that is not Base64 is kept as it came (and logged).
    const std::string& getDecodedText();
    bool isEmote() const { return !emote.empty(); }
    // A sender id that is no 64-bit number is not the player's.
    bool isFromPlayer() const;

    template <class V>
    void fields(V& v) {
        v("userId", userId);
        v("playerId", playerId);
        v("text", text);
        v("title", title);
        v("emote", emote);
        v("context", context);
    }

  private:
    std::optional<std::string> _decodedText;
};

}  // namespace qm
