/*
 * Each setMetadata call is logged first and then applied to one process-wide map, which metadata()
 * reads and reset() empties without logging.
 */
#include "platform/crash_report.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/call_log.h"

namespace qm::platform {
namespace {
// std::less<> lets find() take a string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& table() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}
}  // namespace

void CrashReport::setMetadata(std::string_view key, const std::optional<std::string>& value) {
    nlohmann::ordered_json args{{"key", key}};
    // A cleared key is logged as an explicit null, so the log tells it from an empty string.
    args["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    CallLog::record("crashReport", "setMetadata", args);
    if (value)
        table()[std::string(key)] = *value;
    else if (auto it = table().find(key); it != table().end())
        table().erase(it);
}

std::optional<std::string> CrashReport::metadata(std::string_view key) {
    const auto it = table().find(key);
    return it == table().end() ? std::nullopt : std::optional<std::string>(it->second);
}

void CrashReport::reset() {
    table().clear();
}

}  // namespace qm::platform
