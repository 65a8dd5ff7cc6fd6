#include "net/frame_log.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/services/logger.h"
#include "net/ws_message.h"

namespace qm {

namespace {
// Whether `word` found at `at` is (the end of) a JSON key: a quote, possibly escaped inside a
// nested JSON text, then blanks and a colon.
bool endsAKey(std::string_view text, std::size_t end) {
    std::size_t i = end;
    if (i < text.size() && text[i] == '\\')
        ++i;
    if (i >= text.size() || text[i] != '"')
        return false;
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i < text.size() && text[i] == ':';
}
}  // namespace

std::string FrameLog::maskSecrets(std::string_view frame) {
    static constexpr std::array<std::string_view, 4> words{"password", "secret", "token", "uid"};
    std::string lower(frame);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::size_t cut = std::string::npos;
    for (const auto word : words) {
        for (std::size_t at = lower.find(word); at != std::string::npos && at < cut;
             at = lower.find(word, at + 1)) {
            if (endsAKey(lower, at + word.size())) {
                cut = at;
                break;
            }
        }
    }
    if (cut == std::string::npos)
        return std::string(frame);
    // Start at the key's opening quote's content: cover the whole key name, not just its end.
    std::size_t start = cut;
    while (start > 0 && lower[start - 1] != '"')
        --start;
    return std::string(frame.substr(0, start)) + "*";
}

void FrameLog::logOutgoing(std::string_view prefix, const WSMessage& message) {
    if (message.message.find("ping") != std::string::npos)
        return;
    Logger::info(prefix, "<color=orange>send >></color> '{0}'", maskSecrets(message.toString()));
}

void FrameLog::logIncoming(std::string_view prefix, std::string_view frame) {
    if (frame.find("\"message\":\"ping\"") != std::string_view::npos)
        return;
    std::string masked = maskSecrets(frame);
    if (masked.size() > MAX_LOGGED_INCOMING)
        masked.resize(MAX_LOGGED_INCOMING);
    Logger::info(prefix, "<color=orange>recv << </color>'{0}'", masked);
}

}  // namespace qm
