/*
 * Checks an address against a fixed list of schemes and records it in the call log when it passes;
 * a refused one leaves a warning that does not quote it.
 */
#include "platform/url_opener.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log_console.h"
#include "platform/call_log.h"

namespace qm::platform {

bool UrlOpener::allowed(std::string_view url) {
    static constexpr std::array<std::string_view, 4> kSchemes{"http://", "https://", "market://",
                                                              "mailto:"};
    std::string lower(url.substr(0, 16));
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto scheme : kSchemes)
        if (lower.starts_with(scheme))
            return url.size() > scheme.size();
    return false;
}

bool UrlOpener::open(std::string_view url) {
    if (!allowed(url)) {
        engine::writeLog(engine::LogSeverity::Warning,
                         "UrlOpener: refused an address that is not a web address");
        return false;
    }
    CallLog::record("url", "open", {{"url", url}});
    return true;
}

}  // namespace qm::platform
