#pragma once
// Log lines of the frames that cross the socket. Secrets never reach the log: from the first
// secret key on (core/services/secret_masker.h), a logged frame is cut and ends in "*"; the frame
// itself is not changed.
#include <string>
#include <string_view>

namespace qm {

class WSMessage;

struct FrameLog {
    static constexpr std::size_t MAX_LOGGED_INCOMING = 3000;

    // "<color=orange>send >></color> 'LEVEL: frame'", unless the frame contains "ping".
    static void logOutgoing(std::string_view prefix, const WSMessage& message);
    // "<color=orange>recv << </color>'frame'" cut to its first 3,000 characters, unless it is a
    // "ping" push.
    static void logIncoming(std::string_view prefix, std::string_view frame);
};

}  // namespace qm
