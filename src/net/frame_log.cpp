/*
 * Writes a log line for a frame crossing the socket, leaving pings out and cutting the text at the
 * first secret.
 */
#include "net/frame_log.h"

#include "core/services/logger.h"
#include "core/services/secret_masker.h"
#include "core/services/utf8.h"
#include "net/ws_message.h"

namespace qm {

void FrameLog::logOutgoing(std::string_view prefix, const WSMessage& message) {
    // The bare word matches anywhere in the frame, so "pingResult" answers are left out too.
    if (message.message.find("ping") != std::string::npos)
        return;
    Logger::info(prefix, "<color=orange>send >></color> '{0}'",
                 cutAtFirstSecret(message.toString()));
}

void FrameLog::logIncoming(std::string_view prefix, std::string_view frame) {
    if (frame.find("\"message\":\"ping\"") != std::string_view::npos)
        return;
    const std::string masked = cutAtFirstSecret(frame);
    Logger::info(prefix, "<color=orange>recv << </color>'{0}'",
                 std::string(utf8::head(masked, MAX_LOGGED_INCOMING)));
}

}  // namespace qm
