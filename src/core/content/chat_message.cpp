/*
 * Builds the local player's emote messages, decodes chat text on first request and tells whether a
 * message came from the current user.
 */
#include "core/content/chat_message.h"

#include <charconv>

#include "core/services/text_utils.h"
#include "core/user/user.h"

namespace qm {

ChatMessage ChatMessage::localPlayerEmote(std::int64_t id, const std::string& emoteKey) {
    ChatMessage chat;
    chat.userId = std::to_string(id);
    chat.emote = emoteKey;
    chat.context = ChatContext::CHATROOM;
    return chat;
}

const std::string& ChatMessage::getDecodedText() {
    // Once filled, the cache is not compared with text again, so a later change of text has no
    // effect here.
    if (!_decodedText)
        _decodedText = TextUtils::Base64Decode(text);
    return *_decodedText;
}

bool ChatMessage::isFromPlayer() const {
    std::int64_t id = 0;
    const char* end = userId.data() + userId.size();
    const auto [ptr, error] = std::from_chars(userId.data(), end, id);
    // from_chars stops at the first character that is no digit, so the end check turns down an id
    // like 12ab.
    return error == std::errc() && ptr == end && !userId.empty() &&
           id == User::getCurrentUserId();
}

}  // namespace qm
